// Element records of a chart: polylines, link branches, links, actions,
// steps, transitions, declarations and the parser's raw transitions.
// Records refer to one another by array index, never by pointer.
#ifndef QOR_GT_RECORDS_H
#define QOR_GT_RECORDS_H

#include <fstream>
#include <list>
#include <ostream>
#include <set>
#include <string>

class tpen_fichier;
class tpen_etape;
class tpen_transition;

// A polyline: x1, y1, x2, y2, ... in link units (20 per grid cell).
class tpe_graphique {
public:
  std::list<long> coords;

  tpe_graphique();
  tpe_graphique(std::list<long>* values);
  tpe_graphique(const tpe_graphique& p);
  tpe_graphique(tpe_graphique&& p) noexcept;
  ~tpe_graphique();
  tpe_graphique& operator=(tpe_graphique& p);
  tpe_graphique& operator=(const tpe_graphique& p);
  tpe_graphique& operator=(tpe_graphique&& p) noexcept;

  bool operator==(const tpe_graphique& p) const;
  bool operator!=(const tpe_graphique& p) const;

  const std::list<long>& my_coords() const;
  int nb_coords() const;
  void add(long v);
  long first_x() const;
  long first_y() const;
  long last_x() const;
  long last_y() const;

  // routing
  void update_last_x_and_co(long x);
  void update_first_x_and_co(long x);
  void update_last_y_and_co(long y, int direction);
  void update_first_y_and_co(long y, int direction);
  int update_segment(int seg, long x, long y, long element_y, int element_kind, int direction);

  // .gt writer
  void put_gt(std::ostream& out);

  // PDF export
  void put_pdf(std::fstream& out, int nb_branches, int kind, int direction);
};

// One branch of a link: kind (0 step, 1 transition), direction (2, 3),
// index of the element reached, and its polyline.
class lien_graphique_elem {
public:
  int type_souslien;
  int sens_souslien;
  int ident;
  tpe_graphique line;

  lien_graphique_elem();
  lien_graphique_elem(int kind, int direction, int element, tpe_graphique* polyline);
  lien_graphique_elem(const lien_graphique_elem& e);
  lien_graphique_elem(lien_graphique_elem&& e) noexcept;
  ~lien_graphique_elem();
  lien_graphique_elem& operator=(lien_graphique_elem& e);
  lien_graphique_elem& operator=(const lien_graphique_elem& e);
  lien_graphique_elem& operator=(lien_graphique_elem&& e) noexcept;

  bool operator==(const lien_graphique_elem& e) const;
  bool operator!=(const lien_graphique_elem& e) const;

  int type_of_link() const;
  int sens_of_link() const;
  void change_sens(int s);
  tpe_graphique& my_line();
  void change_line(const tpe_graphique& p);
  int line_nb_coords() const;
  long first_x() const;
  long first_y() const;
  long last_x() const;
  long last_y() const;
  // forwards to the polyline's end rules
  void update_first_x(long x);
  void update_last_x(long x);
  void update_first_y(long y);
  void decrement_identification(int kind, int removed);

  // routing
  int update_deplacements(int seg, long x, long y);
  void update_last_y(long y, int single);
  int update_deplacements(long x, long y, int single);
  int update_deplacements(tpen_etape* steps, int nb_steps, tpen_transition* transitions,
                          int nb_transitions, int single);

  // .gt writer
  void put_gt(std::ostream& out);

  // PDF export
  void put_pdf(std::fstream& out, int nb_branches);
};

// A graphic link: kind (1 convergence, 0 divergence) and its branches.
class lien_graphique {
public:
  int type_lien;
  std::list<lien_graphique_elem> liste_liens_elem;

  lien_graphique();
  lien_graphique(int kind, std::list<lien_graphique_elem>* branches);
  // the same, taking the branches over
  lien_graphique(int kind, std::list<lien_graphique_elem>&& branches);
  lien_graphique(const lien_graphique& l);
  lien_graphique(lien_graphique&& l) noexcept;
  ~lien_graphique();
  lien_graphique& operator=(lien_graphique& l);
  lien_graphique& operator=(const lien_graphique& l);
  lien_graphique& operator=(lien_graphique&& l) noexcept;

  bool operator==(const lien_graphique& l) const;
  bool operator!=(const lien_graphique& l) const;

  int suisje_convergence() const;
  int nombre_sousliens() const;
  std::list<lien_graphique_elem>& ma_liste_liens_elem();
  int trans_aval() const;
  int trans_amont() const;
  std::set<int> etapes_amont() const;
  std::set<int> etapes_aval() const;
  lien_graphique_elem liens_elem(int k) const;  // 1-based; default branch out of range
  long ma_largeur() const;
  long mon_x() const;
  long mon_y() const;
  // forwards to the polylines' end rules
  void update_mon_y(long y);
  void lissage_simple_trait();
  void sup_etape_transition_sublink(int s, int t);
  void sup_transition_etape_sublink(int t, int s);
  void decrement_identification(int kind, int removed);

  // routing
  void add_etape_transition_sublink(int s, int sx, int sy, int t, int tx, int ty);
  void add_transition_etape_sublink(int t, int tx, int ty, int s, int sx, int sy);
  void update_deplacements(long x, long y);
  int update_deplacements(tpen_etape* steps, int nb_steps, tpen_transition* transitions,
                          int nb_transitions);
  void update_deplacements_souslien(int k, int seg, long x, long y);

  // .gt writer
  void put_gt(std::ostream& out);

  // PDF export
  void put_pdf(std::fstream& out);

private:
  void set_directions();
};

// An action of a step: qualifier code, output index, condition.
class tpen_action {
public:
  int qualificatif;
  int output;
  std::string condition;

  tpen_action();
  // the output index comes first, then the qualifier
  tpen_action(int output, int qualificatif, std::string* condition);
  tpen_action(int output, int qualificatif, const std::string& condition);
  tpen_action(const tpen_action& a);
  tpen_action(tpen_action&& a) noexcept;
  ~tpen_action();
  tpen_action& operator=(tpen_action& a);
  tpen_action& operator=(const tpen_action& a);
  tpen_action& operator=(tpen_action&& a) noexcept;

  bool operator==(const tpen_action& a) const;
  bool operator!=(const tpen_action& a) const;

  std::string convert_qualificatif() const;

  // .gt writer
  void put_gt(std::ostream& out, const tpen_fichier& chart);

  // PDF export
  int put_pdf(std::fstream& out, const tpen_fichier& chart, int column, int row);
};

// A step: type code, grid cell, name (its number as text), actions, and the
// indices of the transitions upstream (ens_pre) and downstream (ens_post).
class tpen_etape {
public:
  int type_etape;
  int x;
  int y;
  std::string nom;
  std::list<tpen_action> actions;
  std::set<int> ens_pre;
  std::set<int> ens_post;

  tpen_etape();
  tpen_etape(int type, int numero, int x, int y, std::list<tpen_action>* actions);
  tpen_etape(const tpen_etape& e);
  tpen_etape(tpen_etape&& e) noexcept;
  ~tpen_etape();
  tpen_etape& operator=(tpen_etape& e);
  tpen_etape& operator=(const tpen_etape& e);
  tpen_etape& operator=(tpen_etape&& e) noexcept;

  bool operator!=(const tpen_etape& e) const;

  std::string convert_type() const;

  // editing: map holds the new output index by old index, nb_map entries
  void update_outputs_ident(const int* map, int nb_map);

  // .gt writer
  void put_gt(std::ostream& out, tpen_fichier& chart);

  // PDF export
  void put_pdf(std::fstream& out, tpen_fichier& chart);
};

// A transition: condition, grid cell, number, and the indices of the steps
// upstream (ens_pre, "FR:") and downstream (ens_post, "TO:").
class tpen_transition {
public:
  std::string receptivite;
  int x;
  int y;
  int numero;
  std::set<int> ens_pre;
  std::set<int> ens_post;

  tpen_transition();
  tpen_transition(int x, int y, int numero);
  tpen_transition(const tpen_transition& t);
  tpen_transition(tpen_transition&& t) noexcept;
  ~tpen_transition();
  tpen_transition& operator=(tpen_transition& t);
  tpen_transition& operator=(const tpen_transition& t);
  tpen_transition& operator=(tpen_transition&& t) noexcept;

  bool unconnected() const;

  // .gt writer
  static int renum_conserv_step(int s, int nb_steps, const int* keep);
  void put_gt_with_supp_steps(std::ostream& out, const int* keep, tpen_fichier& chart);
  void put_gt(std::ostream& out, tpen_fichier& chart);

  // PDF export
  void put_pdf(std::fstream& out);
};

// An input or output declaration: type ("bool" or "event") and name.
class gt_declaration_variables {
public:
  std::string type_variable;
  std::string nom_variable;

  gt_declaration_variables();
  gt_declaration_variables(std::string* type, std::string* name);
  gt_declaration_variables(const std::string& type, std::string* name);
  gt_declaration_variables(const gt_declaration_variables& d);
  gt_declaration_variables(gt_declaration_variables&& d) noexcept;
  ~gt_declaration_variables();
  gt_declaration_variables& operator=(gt_declaration_variables& d);
  gt_declaration_variables& operator=(const gt_declaration_variables& d);
  gt_declaration_variables& operator=(gt_declaration_variables&& d) noexcept;

  bool operator==(const gt_declaration_variables& d) const;
  bool operator!=(const gt_declaration_variables& d) const;

  std::string nom() const;
  std::string typev() const;

  // .gt writer
  void put_gt(std::ostream& out);
};

// A transition as the parser reads it, before the chart normalises it.
class tpe_transition {
public:
  int numero;
  int x;
  int y;
  std::string receptivite;
  std::list<int> liste_pre;   // after "FR:"
  std::list<int> liste_post;  // after "TO:"

  tpe_transition();
  tpe_transition(int numero, int x, int y, std::list<int>* pre, std::list<int>* post,
                 std::string* condition);
  tpe_transition(const tpe_transition& t);
  tpe_transition(tpe_transition&& t) noexcept;
  ~tpe_transition();
  tpe_transition& operator=(tpe_transition& t);
  tpe_transition& operator=(const tpe_transition& t);
  tpe_transition& operator=(tpe_transition&& t) noexcept;

  bool operator!=(const tpe_transition& t) const;
};

// Debug text of a declaration (name " : " type) and of an action
// (output, qualifier code, condition); no line end.
std::ostream& operator<<(std::ostream& os, const gt_declaration_variables& d);
std::ostream& operator<<(std::ostream& os, const tpen_action& a);

// text dump
std::ostream& operator<<(std::ostream& os, const tpe_graphique& p);
std::ostream& operator<<(std::ostream& os, const lien_graphique_elem& e);
std::ostream& operator<<(std::ostream& os, const lien_graphique& l);
std::ostream& operator<<(std::ostream& os, const tpe_transition& t);
std::ostream& operator<<(std::ostream& os, const tpen_etape& e);

#endif
