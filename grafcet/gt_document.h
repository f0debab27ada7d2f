// The chart document: module name, declarations, assertions, steps,
// transitions and links, each in an owned array with its count.
// Arrays may be longer than their counts: only the first count elements
// are meaningful.
#ifndef QOR_GT_DOCUMENT_H
#define QOR_GT_DOCUMENT_H

#include <list>
#include <ostream>
#include <set>
#include <string>

#include "gt_records.h"

class tpen_fichier {
public:
  int nb_assertions;
  std::string* table_assertions;
  int nb_etapes;
  int nb_transitions;
  int nb_inputs;
  int nb_outputs;
  int nb_liens;
  gt_declaration_variables* table_inputs;
  gt_declaration_variables* table_outputs;
  std::string nom_module;
  std::set<int> ens_conditions_externes;
  std::set<int> ens_evenements_externes;
  std::set<int> ens_conditions_internes;
  std::set<int> ens_evenements_internes;
  tpen_etape* table_etapes;
  tpen_transition* table_transitions;
  lien_graphique* table_liens;

  tpen_fichier();
  tpen_fichier(std::string* name, std::list<gt_declaration_variables>* inputs,
               std::list<gt_declaration_variables>* outputs);
  tpen_fichier(const tpen_fichier& f);
  tpen_fichier(tpen_fichier&& f) noexcept;
  ~tpen_fichier();
  tpen_fichier& operator=(tpen_fichier& f);
  tpen_fichier& operator=(const tpen_fichier& f);
  tpen_fichier& operator=(tpen_fichier&& f) noexcept;

  // Takes over the arrays, counts, name and sets of src, which is left
  // empty (every count 0, every array null).
  void take_over(tpen_fichier& src);

  // construction from the parser's lists
  void parse_etapes(std::list<tpen_etape>* steps);
  // the same, taking the elements over (the parser's lists)
  void parse_etapes(std::list<tpen_etape>&& steps);
  void parse_body(std::list<tpe_transition>&& transitions, std::list<lien_graphique>&& links,
                  std::list<std::string>&& assertions);
  void parse_body(std::list<tpe_transition>* transitions, std::list<lien_graphique>* links,
                  std::list<std::string>* assertions);
  void normalise_table_transitions(std::list<tpe_transition>* transitions);
  void normalise_liens_etape_transition(std::list<tpe_transition>* transitions);

  // growth
  void add_fin_etape(tpen_etape& step);
  void add_fin_transition(tpen_transition& transition);
  void add_fin_action(tpen_action& action);
  void sup_action(int num);

  // counts, arrays and name
  int nbr_assertions() const;
  int nbr_etapes() const;
  int nbr_inputs() const;
  int nbr_outputs() const;
  int nbr_liens() const;
  std::string* ma_table_assertions_textuelle();
  gt_declaration_variables* ma_table_inputs();
  gt_declaration_variables* ma_table_outputs() const;
  std::string mon_nom_module() const;
  std::set<int> ens_ident_etapes() const;
  std::set<int> ens_ident_transitions() const;

  // accessors with a range test
  std::string nom_input(int i) const;
  std::string type_input(int i) const;
  std::string nom_output(int i) const;
  std::string type_output(int i) const;
  std::string nom_etape(int i) const;
  int num_grafcet_transition(int i) const;
  std::string receptivite_transition(int i) const;
  std::string assertion_textuelle(int i) const;
  bool etape_initiale(int i) const;

  // searches, counts and maxima
  int ident_etape(const std::string& name) const;
  int ident_output(char* name) const;
  int nombre_input_bool() const;
  int nombre_input_ev() const;
  int identification_numero_etape_max() const;
  int identification_numero_transition_max() const;
  int largueur_max() const;
  int hauteur_max() const;

  // .gt writer; true when the whole file was written
  bool put_gt(const std::string& file, const std::string& module, const std::set<int>& steps,
              const std::set<int>& transitions);

  // editing
  void add_etape_transition_link(int s, int t);
  void add_transition_etape_link(int t, int s);
  void sup_etape_transition_link(int s, int t);
  void sup_transition_etape_link(int t, int s);
  void sup_lien(int link, int k);
  void sup_etape(int i);
  void sup_transition(int i);

  // routing
  int update_deplacements_liens();

  // checks
  int expression_valide(const std::string& condition);
  std::string verif_syntaxe_inputs();
  std::string verif_syntaxe_outputs();
  int verif_existence_etape_initiale();
  std::string verif_traitement_tout_type_etape_tzrw();
  std::string verif_noms_identiques_etapes() const;
  std::string verif_non_existence_receptivite_vide() const;
  std::string verif_aucune_superposition_transition(std::string& other) const;
  std::string verif_aucune_superposition_etape(std::string& other) const;
  std::string verif_aucune_superposition_etape_transition(std::string& other) const;
  std::string verif_connexion_transition() const;

  // PDF export; true when the whole file was written
  bool put_pdf(const std::string& name, int page_type);

  // queries
  std::set<int> ens_ident_pre_etape(int s);
  std::set<int> ens_ident_post_etape(int s);
  std::set<int> ens_ident_pre_transition(int t);
  std::set<int> ens_ident_post_transition(int t);
  std::set<int> ens_ident_pre_ens_etapes(std::set<int> steps);
  std::set<int> ens_ident_post_ens_etapes(std::set<int> steps);
  std::set<int> ens_ident_pre_ens_transitions(std::set<int> transitions);
  std::set<int> ens_ident_post_ens_transitions(std::set<int> transitions);
  std::set<int> ens_ident_post_pre_transitions(int t);
  std::set<int> ens_ident_pre_tilde_ens_transitions(std::set<int> transitions);
  std::set<int> ens_ident_post_tilde_ens_transitions(std::set<int> transitions);
  std::set<int> ens_ident_outputs_cont();
  std::set<int> ens_ident_outputs_impuls();
  std::list<std::string> liste_outputs_impulsionnelles();
  std::set<int> ens_ident_outputs_cont_etape(int s);
  std::set<int> ens_ident_outputs_impuls_etape(int s);
  std::set<int> ens_ident_outputs_cont_ens_etapes(std::set<int> steps);
  std::set<int> ens_var_internes();
  std::set<std::string> ens_entrees(std::string type);
  int nbr_actions(int s) const;
  int ident_output(int s, int k);
  std::string cond_action(int s, int k);
  void export_etapes();
  std::string assertion_globale();

  // text dump
  void put(std::ostream& out);

  // PostScript export
  void put_postscripts(const std::string& unused, const std::string& name, float a);

private:
  void release_arrays();
  void link_indices(int t, const tpe_transition& p);
  void copy_from(const tpen_fichier& f);
};

// The file the PDF export writes for name: name with ".pdf" appended,
// unless it already ends so.
std::string nom_fichier_pdf(const std::string& name);

#endif
