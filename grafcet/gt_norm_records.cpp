// Element records: construction, value semantics, comparisons, code tables.
#include <climits>
#include <iterator>
#include <utility>

#include "Stringpp_numbers.h"
#include "gt_norm.h"

// ---------------------------------------------------------------- tpe_graphique

tpe_graphique::tpe_graphique() {}

// A null pointer leaves the coordinate list empty; otherwise the list is copied.
tpe_graphique::tpe_graphique(std::list<long>* values)
{
  if (values)
    coords = *values;
}

tpe_graphique::tpe_graphique(const tpe_graphique& p) : coords(p.coords) {}

tpe_graphique::tpe_graphique(tpe_graphique&& p) noexcept : coords(std::move(p.coords)) {}

tpe_graphique::~tpe_graphique() {}

// Non-const lvalues pick this overload, which forwards to the const copy assignment so both behave
// alike.
tpe_graphique& tpe_graphique::operator=(tpe_graphique& p)
{
  return operator=(static_cast<const tpe_graphique&>(p));
}

tpe_graphique& tpe_graphique::operator=(const tpe_graphique& p)
{
  if (this != &p)
    coords = p.coords;
  return *this;
}

tpe_graphique& tpe_graphique::operator=(tpe_graphique&& p) noexcept
{
  if (this != &p)
    coords = std::move(p.coords);
  return *this;
}

bool tpe_graphique::operator==(const tpe_graphique& p) const { return coords == p.coords; }

bool tpe_graphique::operator!=(const tpe_graphique& p) const { return !(*this == p); }

const std::list<long>& tpe_graphique::my_coords() const { return coords; }

int tpe_graphique::nb_coords() const { return static_cast<int>(coords.size()); }

void tpe_graphique::add(long v) { coords.push_back(v); }

// The coordinates are read as a flat run x, y, x, y. first_x is the front, first_y the second
// value, last_x the one before the back, and last_y the back. For {10, 20, 30, 40} that gives (10,
// 20) and (30, 40), and a value that isn't there reads as 0.
long tpe_graphique::first_x() const { return coords.empty() ? 0 : coords.front(); }

long tpe_graphique::first_y() const
{
  if (coords.size() < 2)
    return 0;
  return *std::next(coords.begin());
}

// With a single value, first_y and last_x both read 0, while first_x and last_y both return that
// value.
long tpe_graphique::last_x() const
{
  if (coords.size() < 2)
    return 0;
  return *std::next(coords.rbegin());
}

long tpe_graphique::last_y() const { return coords.empty() ? 0 : coords.back(); }

// ---------------------------------------------------------- lien_graphique_elem

lien_graphique_elem::lien_graphique_elem() : type_souslien(0), sens_souslien(3), ident(-1) {}

// A null polyline leaves the line empty. The direction given here is overwritten when the element
// is passed to either building constructor of lien_graphique.
lien_graphique_elem::lien_graphique_elem(int kind, int direction, int element,
                                         tpe_graphique* polyline)
    : type_souslien(kind), sens_souslien(direction), ident(element)
{
  if (polyline)
    line = *polyline;
}

lien_graphique_elem::lien_graphique_elem(const lien_graphique_elem& e)
    : type_souslien(e.type_souslien), sens_souslien(e.sens_souslien), ident(e.ident), line(e.line)
{
}

lien_graphique_elem::lien_graphique_elem(lien_graphique_elem&& e) noexcept
    : type_souslien(e.type_souslien),
      sens_souslien(e.sens_souslien),
      ident(e.ident),
      line(std::move(e.line))
{
}

lien_graphique_elem::~lien_graphique_elem() {}

lien_graphique_elem& lien_graphique_elem::operator=(lien_graphique_elem& e)
{
  return operator=(static_cast<const lien_graphique_elem&>(e));
}

lien_graphique_elem& lien_graphique_elem::operator=(const lien_graphique_elem& e)
{
  if (this != &e) {
    type_souslien = e.type_souslien;
    sens_souslien = e.sens_souslien;
    ident = e.ident;
    line = e.line;
  }
  return *this;
}

lien_graphique_elem& lien_graphique_elem::operator=(lien_graphique_elem&& e) noexcept
{
  if (this != &e) {
    type_souslien = e.type_souslien;
    sens_souslien = e.sens_souslien;
    ident = e.ident;
    line = std::move(e.line);
  }
  return *this;
}

// Equality includes the polyline, so two branches to the same element drawn differently are
// unequal.
bool lien_graphique_elem::operator==(const lien_graphique_elem& e) const
{
  return type_souslien == e.type_souslien && sens_souslien == e.sens_souslien &&
         ident == e.ident && line == e.line;
}

bool lien_graphique_elem::operator!=(const lien_graphique_elem& e) const { return !(*this == e); }

int lien_graphique_elem::type_of_link() const { return type_souslien; }

int lien_graphique_elem::sens_of_link() const { return sens_souslien; }

void lien_graphique_elem::change_sens(int s) { sens_souslien = s; }

tpe_graphique& lien_graphique_elem::my_line() { return line; }

void lien_graphique_elem::change_line(const tpe_graphique& p) { line = p; }

int lien_graphique_elem::line_nb_coords() const { return line.nb_coords(); }

long lien_graphique_elem::first_x() const { return line.first_x(); }

long lien_graphique_elem::first_y() const { return line.first_y(); }

long lien_graphique_elem::last_x() const { return line.last_x(); }

long lien_graphique_elem::last_y() const { return line.last_y(); }

// Renumbers after element removed of kind kind is deleted, moving only greater indices down. With
// removed = 2, ident 5 becomes 4 while idents 2 and 1 stay. Branches of another kind are left
// alone.
void lien_graphique_elem::decrement_identification(int kind, int removed)
{
  if (type_souslien == kind && ident > removed)
    --ident;
}

// --------------------------------------------------------------- lien_graphique

lien_graphique::lien_graphique() : type_lien(1) {}

// A null pointer gives a link with no branches. Either way set_directions then sets every branch
// direction from its kind.
lien_graphique::lien_graphique(int kind, std::list<lien_graphique_elem>* branches)
    : type_lien(kind)
{
  if (branches)
    liste_liens_elem = *branches;
  set_directions();
}

lien_graphique::lien_graphique(int kind, std::list<lien_graphique_elem>&& branches)
    : type_lien(kind), liste_liens_elem(std::move(branches))
{
  set_directions();
}

// A convergence runs to its transition and from its steps; a divergence the
// other way round.
void lien_graphique::set_directions()
{
  // In a convergence (type_lien 1) a transition branch gets direction 2 and each step branch 3.
  // Any other type_lien is handled as a divergence, giving 3 and 2. Every kind other than 1 counts
  // as a step.
  for (lien_graphique_elem& e : liste_liens_elem) {
    bool to_transition = e.type_souslien == 1;
    if (type_lien == 1)
      e.sens_souslien = to_transition ? 2 : 3;
    else
      e.sens_souslien = to_transition ? 3 : 2;
  }
}

// Copies keep directions as they are; set_directions runs only in the two building constructors.
lien_graphique::lien_graphique(const lien_graphique& l)
    : type_lien(l.type_lien), liste_liens_elem(l.liste_liens_elem)
{
}

lien_graphique::lien_graphique(lien_graphique&& l) noexcept
    : type_lien(l.type_lien), liste_liens_elem(std::move(l.liste_liens_elem))
{
}

lien_graphique::~lien_graphique() {}

lien_graphique& lien_graphique::operator=(lien_graphique& l)
{
  return operator=(static_cast<const lien_graphique&>(l));
}

lien_graphique& lien_graphique::operator=(const lien_graphique& l)
{
  if (this != &l) {
    type_lien = l.type_lien;
    liste_liens_elem = l.liste_liens_elem;
  }
  return *this;
}

lien_graphique& lien_graphique::operator=(lien_graphique&& l) noexcept
{
  if (this != &l) {
    type_lien = l.type_lien;
    liste_liens_elem = std::move(l.liste_liens_elem);
  }
  return *this;
}

bool lien_graphique::operator==(const lien_graphique& l) const
{
  return type_lien == l.type_lien && liste_liens_elem == l.liste_liens_elem;
}

bool lien_graphique::operator!=(const lien_graphique& l) const { return !(*this == l); }

int lien_graphique::suisje_convergence() const { return type_lien; }

int lien_graphique::nombre_sousliens() const { return static_cast<int>(liste_liens_elem.size()); }

// Returns a reference, so callers can edit branches, and set_directions is not rerun on their
// edits.
std::list<lien_graphique_elem>& lien_graphique::ma_liste_liens_elem() { return liste_liens_elem; }

namespace {

// ident of the last transition branch, -1 when none
int last_transition_branch(const std::list<lien_graphique_elem>& branches)
{
  // When several transition branches exist, the last one in list order wins.
  int t = -1;
  for (const lien_graphique_elem& e : branches)
    if (e.type_souslien == 1)
      t = e.ident;
  return t;
}

std::set<int> step_branches(const std::list<lien_graphique_elem>& branches)
{
  // Every kind other than 1 counts here, whereas drop_step_branches removes only kind 0.
  std::set<int> r;
  for (const lien_graphique_elem& e : branches)
    if (e.type_souslien != 1)
      r.insert(e.ident);
  return r;
}

}  // namespace

// trans_aval answers only for type 1 and trans_amont only for type 0. Any other type gives -1, and
// the step queries below give an empty set.
int lien_graphique::trans_aval() const
{
  return type_lien == 1 ? last_transition_branch(liste_liens_elem) : -1;
}

int lien_graphique::trans_amont() const
{
  return type_lien == 0 ? last_transition_branch(liste_liens_elem) : -1;
}

std::set<int> lien_graphique::etapes_amont() const
{
  return type_lien == 1 ? step_branches(liste_liens_elem) : std::set<int>();
}

std::set<int> lien_graphique::etapes_aval() const
{
  return type_lien == 0 ? step_branches(liste_liens_elem) : std::set<int>();
}

// k is one-based. Zero, negatives and positions past the end return a default element whose ident
// is -1, and the walk is linear in k.
lien_graphique_elem lien_graphique::liens_elem(int k) const
{
  if (k < 1 || static_cast<std::size_t>(k) > liste_liens_elem.size())
    return lien_graphique_elem();
  std::list<lien_graphique_elem>::const_iterator it = liste_liens_elem.begin();
  std::advance(it, k - 1);
  return *it;
}

namespace {

const long bar_min_seed = 1073741824L;  // 2^30
const long bar_max_seed = 0;

// mini and maxi are the smallest and largest first_x over the branches, starting from the seeds.
// Branches at x = 100 and 300 give 100 and 300, so ma_largeur is 200 and mon_x is 200.
void bar_extent(const std::list<lien_graphique_elem>& branches, long& mini, long& maxi)
{
  mini = bar_min_seed;
  maxi = bar_max_seed;
  for (const lien_graphique_elem& e : branches) {
    long x = e.line.first_x();
    if (x < mini)
      mini = x;
    if (x > maxi)
      maxi = x;
  }
}

}  // namespace

long lien_graphique::ma_largeur() const
{
  if (liste_liens_elem.empty())
    return 0;
  long mini, maxi;
  bar_extent(liste_liens_elem, mini, maxi);
  // mini <= maxi always (the seeds see to it); keep the width within long
  __int128 w = static_cast<__int128>(maxi) - mini;
  // __int128 is a GCC/Clang extension, not standard C++. Widths beyond LONG_MAX come back as
  // LONG_MAX.
  if (w > static_cast<__int128>(LONG_MAX))
    return LONG_MAX;
  return static_cast<long>(w);
}

long lien_graphique::mon_x() const
{
  if (liste_liens_elem.empty())
    return 536870912L;  // 2^29
  long mini, maxi;
  bar_extent(liste_liens_elem, mini, maxi);
  // The sum is taken in 128 bits so it cannot overflow, and the division truncates toward zero.
  // For example, 100 and 301 give 200.
  return static_cast<long>((static_cast<__int128>(maxi) + mini) / 2);
}

long lien_graphique::mon_y() const
{
  // Gives the first_y of the last transition branch's line, or 0 when the link has none.
  long y = 0;
  for (const lien_graphique_elem& e : liste_liens_elem)
    if (e.type_souslien == 1)
      y = e.line.first_y();
  return y;
}

void lien_graphique::lissage_simple_trait() {}

namespace {

// drops the step branches of s; a link left with one branch is emptied
void drop_step_branches(std::list<lien_graphique_elem>& branches, int s)
{
  // erase returns the following iterator, so the loop advances only when nothing was removed.
  for (std::list<lien_graphique_elem>::iterator it = branches.begin(); it != branches.end();) {
    if (it->type_souslien == 0 && it->ident == s)
      it = branches.erase(it);
    else
      ++it;
  }
  // Example: a link holding a transition branch and step branches 4 and 7. Dropping 4 leaves two
  // branches and the link stays; dropping 7 afterwards leaves one, and the link is cleared.
  if (branches.size() == 1)
    branches.clear();
}

}  // namespace

// Acts only on a convergence whose downstream transition is t; the next method does the same for a
// divergence whose upstream transition is t.
void lien_graphique::sup_etape_transition_sublink(int s, int t)
{
  if (type_lien == 1 && trans_aval() == t)
    drop_step_branches(liste_liens_elem, s);
}

void lien_graphique::sup_transition_etape_sublink(int t, int s)
{
  if (type_lien == 0 && trans_amont() == t)
    drop_step_branches(liste_liens_elem, s);
}

// Renumbers every branch so that, after a deletion, each link still designates the same elements.
void lien_graphique::decrement_identification(int kind, int removed)
{
  for (lien_graphique_elem& e : liste_liens_elem)
    e.decrement_identification(kind, removed);
}

// ------------------------------------------------------------------ tpen_action

tpen_action::tpen_action() : qualificatif(10), output(-1), condition("1") {}

tpen_action::tpen_action(int output_, int qualificatif_, std::string* condition_)
    : qualificatif(qualificatif_), output(output_)
{
  if (condition_)
    condition = *condition_;
}

tpen_action::tpen_action(int output_, int qualificatif_, const std::string& condition_)
    : qualificatif(qualificatif_), output(output_), condition(condition_)
{
}

tpen_action::tpen_action(const tpen_action& a)
    : qualificatif(a.qualificatif), output(a.output), condition(a.condition)
{
}

tpen_action::tpen_action(tpen_action&& a) noexcept
    : qualificatif(a.qualificatif), output(a.output), condition(std::move(a.condition))
{
}

tpen_action::~tpen_action() {}

tpen_action& tpen_action::operator=(tpen_action& a)
{
  return operator=(static_cast<const tpen_action&>(a));
}

tpen_action& tpen_action::operator=(const tpen_action& a)
{
  if (this != &a) {
    qualificatif = a.qualificatif;
    output = a.output;
    condition = a.condition;
  }
  return *this;
}

tpen_action& tpen_action::operator=(tpen_action&& a) noexcept
{
  if (this != &a) {
    qualificatif = a.qualificatif;
    output = a.output;
    condition = std::move(a.condition);
  }
  return *this;
}

bool tpen_action::operator==(const tpen_action& a) const
{
  return qualificatif == a.qualificatif && output == a.output && condition == a.condition;
}

bool tpen_action::operator!=(const tpen_action& a) const { return !(*this == a); }

// Codes 1 to 10 index the texts from one: 1 gives "N", 4 gives "P", and the default 10 gives
// "VIDE". Any other code gives an empty string.
std::string tpen_action::convert_qualificatif() const
{
  static const char* const texts[] = {"N", "R", "S", "P", "L", "D", "SD", "DS", "SL", "VIDE"};
  if (qualificatif < 1 || qualificatif > 10)
    return "";
  return texts[qualificatif - 1];
}

// Writes output, qualifier and condition separated by spaces, e.g. "5 1 X".
std::ostream& operator<<(std::ostream& os, const tpen_action& a)
{
  os << a.output << " " << a.qualificatif << " " << a.condition;
  return os;
}

// ------------------------------------------------------------------- tpen_etape

tpen_etape::tpen_etape() : type_etape(2), x(0), y(0) {}

// nom comes from numero through unslong2S after a cast to unsigned long, and export_etapes
// prefixes it to name the exported outputs. A null actions pointer leaves the list empty.
tpen_etape::tpen_etape(int type, int numero, int x_, int y_, std::list<tpen_action>* actions_)
    : type_etape(type), x(x_), y(y_), nom(unslong2S(static_cast<unsigned long>(numero)))
{
  if (actions_)
    actions = *actions_;
}

tpen_etape::tpen_etape(const tpen_etape& e)
    : type_etape(e.type_etape),
      x(e.x),
      y(e.y),
      nom(e.nom),
      actions(e.actions),
      ens_pre(e.ens_pre),
      ens_post(e.ens_post)
{
}

tpen_etape::tpen_etape(tpen_etape&& e) noexcept
    : type_etape(e.type_etape),
      x(e.x),
      y(e.y),
      nom(std::move(e.nom)),
      actions(std::move(e.actions)),
      ens_pre(std::move(e.ens_pre)),
      ens_post(std::move(e.ens_post))
{
}

tpen_etape::~tpen_etape() {}

tpen_etape& tpen_etape::operator=(tpen_etape& e)
{
  return operator=(static_cast<const tpen_etape&>(e));
}

tpen_etape& tpen_etape::operator=(const tpen_etape& e)
{
  if (this != &e) {
    type_etape = e.type_etape;
    x = e.x;
    y = e.y;
    nom = e.nom;
    actions = e.actions;
    ens_pre = e.ens_pre;
    ens_post = e.ens_post;
  }
  return *this;
}

tpen_etape& tpen_etape::operator=(tpen_etape&& e) noexcept
{
  if (this != &e) {
    type_etape = e.type_etape;
    x = e.x;
    y = e.y;
    nom = std::move(e.nom);
    actions = std::move(e.actions);
    ens_pre = std::move(e.ens_pre);
    ens_post = std::move(e.ens_post);
  }
  return *this;
}

// Only inequality is defined here. It compares all seven fields, the action list in order and both
// neighbour sets included.
bool tpen_etape::operator!=(const tpen_etape& e) const
{
  return type_etape != e.type_etape || x != e.x || y != e.y || nom != e.nom ||
         actions != e.actions || ens_pre != e.ens_pre || ens_post != e.ens_post;
}

std::string tpen_etape::convert_type() const
{
  // Codes 1 to 9 index the texts from one, so the default type 2 gives "NS"; other codes give "".
  static const char* const texts[] = {"IS", "NS", "MS", "BMS", "EMS", "ES", "EIS", "SES", "SEIS"};
  if (type_etape < 1 || type_etape > 9)
    return "";
  return texts[type_etape - 1];
}

// -------------------------------------------------------------- tpen_transition

tpen_transition::tpen_transition() : x(0), y(0), numero(0) {}

tpen_transition::tpen_transition(int x_, int y_, int numero_) : x(x_), y(y_), numero(numero_) {}

tpen_transition::tpen_transition(const tpen_transition& t)
    : receptivite(t.receptivite),
      x(t.x),
      y(t.y),
      numero(t.numero),
      ens_pre(t.ens_pre),
      ens_post(t.ens_post)
{
}

tpen_transition::tpen_transition(tpen_transition&& t) noexcept
    : receptivite(std::move(t.receptivite)),
      x(t.x),
      y(t.y),
      numero(t.numero),
      ens_pre(std::move(t.ens_pre)),
      ens_post(std::move(t.ens_post))
{
}

tpen_transition::~tpen_transition() {}

tpen_transition& tpen_transition::operator=(tpen_transition& t)
{
  return operator=(static_cast<const tpen_transition&>(t));
}

tpen_transition& tpen_transition::operator=(const tpen_transition& t)
{
  if (this != &t) {
    receptivite = t.receptivite;
    x = t.x;
    y = t.y;
    numero = t.numero;
    ens_pre = t.ens_pre;
    ens_post = t.ens_post;
  }
  return *this;
}

tpen_transition& tpen_transition::operator=(tpen_transition&& t) noexcept
{
  if (this != &t) {
    receptivite = std::move(t.receptivite);
    x = t.x;
    y = t.y;
    numero = t.numero;
    ens_pre = std::move(t.ens_pre);
    ens_post = std::move(t.ens_post);
  }
  return *this;
}

// True only when both the pre and post sets are empty.
bool tpen_transition::unconnected() const { return ens_pre.empty() && ens_post.empty(); }

// ----------------------------------------------------- gt_declaration_variables

gt_declaration_variables::gt_declaration_variables() : type_variable("?"), nom_variable("?") {}

// "?" marks a part not given, and a null pointer keeps it. export_etapes overwrites both fields of
// each new slot.
gt_declaration_variables::gt_declaration_variables(std::string* type, std::string* name)
    : type_variable("?"), nom_variable("?")
{
  if (type)
    type_variable = *type;
  if (name)
    nom_variable = *name;
}

gt_declaration_variables::gt_declaration_variables(const std::string& type, std::string* name)
    : type_variable(type), nom_variable("?")
{
  if (name)
    nom_variable = *name;
}

gt_declaration_variables::gt_declaration_variables(const gt_declaration_variables& d)
    : type_variable(d.type_variable), nom_variable(d.nom_variable)
{
}

gt_declaration_variables::gt_declaration_variables(gt_declaration_variables&& d) noexcept
    : type_variable(std::move(d.type_variable)), nom_variable(std::move(d.nom_variable))
{
}

gt_declaration_variables::~gt_declaration_variables() {}

gt_declaration_variables& gt_declaration_variables::operator=(gt_declaration_variables& d)
{
  return operator=(static_cast<const gt_declaration_variables&>(d));
}

gt_declaration_variables& gt_declaration_variables::operator=(const gt_declaration_variables& d)
{
  if (this != &d) {
    type_variable = d.type_variable;
    nom_variable = d.nom_variable;
  }
  return *this;
}

gt_declaration_variables& gt_declaration_variables::operator=(
    gt_declaration_variables&& d) noexcept
{
  if (this != &d) {
    type_variable = std::move(d.type_variable);
    nom_variable = std::move(d.nom_variable);
  }
  return *this;
}

bool gt_declaration_variables::operator==(const gt_declaration_variables& d) const
{
  return type_variable == d.type_variable && nom_variable == d.nom_variable;
}

bool gt_declaration_variables::operator!=(const gt_declaration_variables& d) const
{
  return !(*this == d);
}

std::string gt_declaration_variables::nom() const { return nom_variable; }

std::string gt_declaration_variables::typev() const { return type_variable; }

// Prints the name, then " : ", then the type, e.g. "X : bool".
std::ostream& operator<<(std::ostream& os, const gt_declaration_variables& d)
{
  os << d.nom_variable << " : " << d.type_variable;
  return os;
}

// --------------------------------------------------------------- tpe_transition

tpe_transition::tpe_transition() : numero(0), x(0), y(0) {}

// Neighbours are kept as lists, so order and repeats are preserved. Null pointers leave the
// receptivity and lists empty.
tpe_transition::tpe_transition(int numero_, int x_, int y_, std::list<int>* pre,
                               std::list<int>* post, std::string* condition)
    : numero(numero_), x(x_), y(y_)
{
  if (condition)
    receptivite = *condition;
  if (pre)
    liste_pre = *pre;
  if (post)
    liste_post = *post;
}

tpe_transition::tpe_transition(const tpe_transition& t)
    : numero(t.numero),
      x(t.x),
      y(t.y),
      receptivite(t.receptivite),
      liste_pre(t.liste_pre),
      liste_post(t.liste_post)
{
}

tpe_transition::tpe_transition(tpe_transition&& t) noexcept
    : numero(t.numero),
      x(t.x),
      y(t.y),
      receptivite(std::move(t.receptivite)),
      liste_pre(std::move(t.liste_pre)),
      liste_post(std::move(t.liste_post))
{
}

tpe_transition::~tpe_transition() {}

tpe_transition& tpe_transition::operator=(tpe_transition& t)
{
  return operator=(static_cast<const tpe_transition&>(t));
}

tpe_transition& tpe_transition::operator=(const tpe_transition& t)
{
  if (this != &t) {
    numero = t.numero;
    x = t.x;
    y = t.y;
    receptivite = t.receptivite;
    liste_pre = t.liste_pre;
    liste_post = t.liste_post;
  }
  return *this;
}

tpe_transition& tpe_transition::operator=(tpe_transition&& t) noexcept
{
  if (this != &t) {
    numero = t.numero;
    x = t.x;
    y = t.y;
    receptivite = std::move(t.receptivite);
    liste_pre = std::move(t.liste_pre);
    liste_post = std::move(t.liste_post);
  }
  return *this;
}

// List comparison is order-sensitive, so the same neighbours in another order count as different.
bool tpe_transition::operator!=(const tpe_transition& t) const
{
  return numero != t.numero || receptivite != t.receptivite || x != t.x || y != t.y ||
         liste_pre != t.liste_pre || liste_post != t.liste_post;
}
