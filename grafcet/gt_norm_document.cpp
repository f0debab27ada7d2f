// The chart document: construction, ownership of its arrays, copies,
// hand-over, building from the parser's lists and growth.
#include <iostream>
#include <utility>

#include "gt_norm.h"
#include "list_templates.h"

namespace {

// New array holding the first n elements of src (null when n is 0).
template <class T>
T* copy_array(const T* src, int n)
{
  // A null source or a count of 0 or less yields null, which copy_from then turns into a count of
  // 0.
  if (n <= 0 || src == nullptr)
    return nullptr;
  // Only the first n elements are copied, so slots past the count in src are not carried over.
  T* a = new T[n];
  for (int i = 0; i < n; ++i)
    a[i] = src[i];
  return a;
}

// Appends a copy of x to the array of n elements; x may live in that array.
template <class T>
void append_one(T*& table, int& n, const T& x)
{
  // x is copied first because it may be an element of table, which is moved from and deleted
  // below; for example, add_fin_etape(table_etapes[0]) still appends the right step.
  T copy(x);  // before the old array goes
  // A negative count is treated as 0, so the new array holds just x.
  int old_n = n < 0 ? 0 : n;
  T* a = new T[old_n + 1];
  if (table != nullptr)
    for (int i = 0; i < old_n; ++i)
      a[i] = std::move(table[i]);
  a[old_n] = std::move(copy);
  delete[] table;
  table = a;
  n = old_n + 1;
}

// New array taking over the list's elements (null for an empty list).
template <class T>
T* array_take(std::list<T>& l)
{
  // An empty list gives null, matching the count of 0 that callers read from it.
  if (l.empty())
    return nullptr;
  T* a = new T[l.size()];
  std::size_t i = 0;
  while (!l.empty()) {
    a[i++] = std::move(l.front());
    l.pop_front();  // each node goes as soon as it is emptied
  }
  return a;
}

template <class T>
int list_count(const std::list<T>* l)
{
  // A null list counts as 0.
  return l ? static_cast<int>(l->size()) : 0;
}

}  // namespace

tpen_fichier::tpen_fichier()
    : nb_assertions(0),
      table_assertions(nullptr),
      nb_etapes(0),
      nb_transitions(0),
      nb_inputs(0),
      nb_outputs(0),
      nb_liens(0),
      table_inputs(nullptr),
      table_outputs(nullptr),
      table_etapes(nullptr),
      table_transitions(nullptr),
      table_liens(nullptr)
{
}

// Each of name, inputs and outputs may be null; the delegated default constructor leaves every
// count 0 and every array null before the given parts are filled in.
tpen_fichier::tpen_fichier(std::string* name, std::list<gt_declaration_variables>* inputs,
                           std::list<gt_declaration_variables>* outputs)
    : tpen_fichier()
{
  if (name)
    nom_module = *name;
  if (inputs) {
    nb_inputs = list_count(inputs);
    table_inputs = array_convert(*inputs);
  }
  if (outputs) {
    nb_outputs = list_count(outputs);
    table_outputs = array_convert(*outputs);
  }
}

tpen_fichier::tpen_fichier(const tpen_fichier& f) : tpen_fichier() { copy_from(f); }

tpen_fichier::tpen_fichier(tpen_fichier&& f) noexcept : tpen_fichier() { take_over(f); }

tpen_fichier::~tpen_fichier() { release_arrays(); }

tpen_fichier& tpen_fichier::operator=(tpen_fichier& f)
{
  // The non-const overload forwards to the const copy, so both copy element by element.
  return operator=(static_cast<const tpen_fichier&>(f));
}

tpen_fichier& tpen_fichier::operator=(const tpen_fichier& f)
{
  // Self-assignment is skipped; otherwise copy_from would rebuild every array from itself.
  if (this != &f)
    copy_from(f);
  return *this;
}

tpen_fichier& tpen_fichier::operator=(tpen_fichier&& f) noexcept
{
  // take_over returns early on self, so moving into itself keeps the arrays.
  take_over(f);
  return *this;
}

// Pointers are nulled after deletion so a later release or the destructor frees nothing twice;
// counts are left to the callers.
void tpen_fichier::release_arrays()
{
  delete[] table_assertions;
  delete[] table_inputs;
  delete[] table_outputs;
  delete[] table_etapes;
  delete[] table_transitions;
  delete[] table_liens;
  table_assertions = nullptr;
  table_inputs = nullptr;
  table_outputs = nullptr;
  table_etapes = nullptr;
  table_transitions = nullptr;
  table_liens = nullptr;
}

// Element by element, only the first count elements of each array.
void tpen_fichier::copy_from(const tpen_fichier& f)
{
  // Every copy is made before the old arrays are released, so when an allocation throws, this
  // object still holds its own arrays and counts.
  std::string* assertions = copy_array(f.table_assertions, f.nb_assertions);
  gt_declaration_variables* inputs = copy_array(f.table_inputs, f.nb_inputs);
  gt_declaration_variables* outputs = copy_array(f.table_outputs, f.nb_outputs);
  tpen_etape* steps = copy_array(f.table_etapes, f.nb_etapes);
  tpen_transition* transitions = copy_array(f.table_transitions, f.nb_transitions);
  lien_graphique* links = copy_array(f.table_liens, f.nb_liens);

  release_arrays();
  // A count is kept only when its copy was made: a source with count 3 but a null array gives 0
  // here.
  nb_assertions = assertions ? f.nb_assertions : 0;
  nb_inputs = inputs ? f.nb_inputs : 0;
  nb_outputs = outputs ? f.nb_outputs : 0;
  nb_etapes = steps ? f.nb_etapes : 0;
  nb_transitions = transitions ? f.nb_transitions : 0;
  nb_liens = links ? f.nb_liens : 0;
  table_assertions = assertions;
  table_inputs = inputs;
  table_outputs = outputs;
  table_etapes = steps;
  table_transitions = transitions;
  table_liens = links;
  nom_module = f.nom_module;
  ens_conditions_externes = f.ens_conditions_externes;
  ens_evenements_externes = f.ens_evenements_externes;
  ens_conditions_internes = f.ens_conditions_internes;
  ens_evenements_internes = f.ens_evenements_internes;
}

void tpen_fichier::take_over(tpen_fichier& src)
{
  // Without this test, release_arrays would free the very arrays that are about to be taken.
  if (&src == this)
    return;
  release_arrays();
  nb_assertions = src.nb_assertions;
  nb_etapes = src.nb_etapes;
  nb_transitions = src.nb_transitions;
  nb_inputs = src.nb_inputs;
  nb_outputs = src.nb_outputs;
  nb_liens = src.nb_liens;
  table_assertions = src.table_assertions;
  table_inputs = src.table_inputs;
  table_outputs = src.table_outputs;
  table_etapes = src.table_etapes;
  table_transitions = src.table_transitions;
  table_liens = src.table_liens;
  // The name and sets are moved and then cleared below, because a moved-from container is valid
  // but not promised to be empty.
  nom_module = std::move(src.nom_module);
  ens_conditions_externes = std::move(src.ens_conditions_externes);
  ens_evenements_externes = std::move(src.ens_evenements_externes);
  ens_conditions_internes = std::move(src.ens_conditions_internes);
  ens_evenements_internes = std::move(src.ens_evenements_internes);

  // Zeroing src keeps its destructor or a later release from freeing the arrays this object now
  // owns.
  src.nb_assertions = 0;
  src.nb_etapes = 0;
  src.nb_transitions = 0;
  src.nb_inputs = 0;
  src.nb_outputs = 0;
  src.nb_liens = 0;
  src.table_assertions = nullptr;
  src.table_inputs = nullptr;
  src.table_outputs = nullptr;
  src.table_etapes = nullptr;
  src.table_transitions = nullptr;
  src.table_liens = nullptr;
  src.nom_module.clear();
  src.ens_conditions_externes.clear();
  src.ens_evenements_externes.clear();
  src.ens_conditions_internes.clear();
  src.ens_evenements_internes.clear();
}

// ------------------------------------------------------- building from lists

void tpen_fichier::parse_etapes(std::list<tpen_etape>* steps)
{
  // The old steps are freed first; a null list leaves the chart with no steps.
  delete[] table_etapes;
  table_etapes = nullptr;
  nb_etapes = 0;
  if (steps) {
    nb_etapes = list_count(steps);
    table_etapes = array_convert(*steps);
  }
}

void tpen_fichier::parse_body(std::list<tpe_transition>* transitions,
                              std::list<lien_graphique>* links,
                              std::list<std::string>* assertions)
{
  // Assertions, transitions and links are each replaced; null lists leave them empty.
  delete[] table_assertions;
  table_assertions = nullptr;
  nb_assertions = 0;
  if (assertions) {
    nb_assertions = list_count(assertions);
    table_assertions = array_convert(*assertions);
  }

  // The table must exist before the link pass, which writes into its sets; step indices are
  // checked against nb_etapes, so steps must be loaded with parse_etapes before this call or every
  // link is dropped.
  normalise_table_transitions(transitions);
  normalise_liens_etape_transition(transitions);

  delete[] table_liens;
  table_liens = nullptr;
  nb_liens = 0;
  if (links) {
    nb_liens = list_count(links);
    table_liens = array_convert(*links);
  }
}

void tpen_fichier::parse_etapes(std::list<tpen_etape>&& steps)
{
  delete[] table_etapes;
  table_etapes = nullptr;
  // The count is read before array_take empties the list.
  nb_etapes = list_count(&steps);
  table_etapes = array_take(steps);
}

void tpen_fichier::parse_body(std::list<tpe_transition>&& transitions, std::list<lien_graphique>&& links,
                              std::list<std::string>&& assertions)
{
  delete[] table_assertions;
  table_assertions = nullptr;
  nb_assertions = list_count(&assertions);
  table_assertions = array_take(assertions);

  // as normalise_table_transitions then normalise_liens_etape_transition,
  // each parsed transition taken over and released once its sets are made
  delete[] table_transitions;
  table_transitions = nullptr;
  // The count is read before the loop drains the list.
  nb_transitions = list_count(&transitions);
  if (nb_transitions > 0)
    table_transitions = new tpen_transition[nb_transitions];
  for (int i = 0; !transitions.empty(); ++i) {
    tpe_transition& p = transitions.front();
    tpen_transition& t = table_transitions[i];
    t.receptivite = std::move(p.receptivite);
    t.x = p.x;
    t.y = p.y;
    t.numero = p.numero;
    // link_indices reads p's FR and TO lists, so it runs before the node is popped; receptivite
    // was already moved out, and link_indices does not use it.
    link_indices(i, p);
    transitions.pop_front();
  }

  delete[] table_liens;
  table_liens = nullptr;
  nb_liens = list_count(&links);
  table_liens = array_take(links);
}

void tpen_fichier::normalise_table_transitions(std::list<tpe_transition>* transitions)
{
  // Only the text, position and number are copied; the pre and post sets are left for
  // normalise_liens_etape_transition. An empty or null list leaves a null table.
  delete[] table_transitions;
  table_transitions = nullptr;
  nb_transitions = list_count(transitions);
  if (nb_transitions == 0)
    return;
  table_transitions = new tpen_transition[nb_transitions];
  int i = 0;
  for (const tpe_transition& p : *transitions) {
    tpen_transition& t = table_transitions[i++];
    t.receptivite = p.receptivite;
    t.x = p.x;
    t.y = p.y;
    t.numero = p.numero;
  }
}

// Both directions of the step/transition index sets; step indices out of
// range are dropped.
void tpen_fichier::normalise_liens_etape_transition(std::list<tpe_transition>* transitions)
{
  // Nothing is linked without a list or without a transition table.
  if (transitions == nullptr || table_transitions == nullptr)
    return;
  int t = 0;
  for (const tpe_transition& p : *transitions) {
    // A list longer than nb_transitions has its extra entries ignored.
    if (t >= nb_transitions)
      break;
    link_indices(t, p);
    ++t;
  }
}

// Index sets of transition t (below nb_transitions) and of its steps, from
// its parsed FR and TO lists.
void tpen_fichier::link_indices(int t, const tpe_transition& p)
{
  // Each in-range step index is recorded both ways; for example, with 3 steps an FR list {0, 5}
  // puts 0 in ens_pre of transition t and t in ens_post of step 0, while 5 is dropped. Repeats
  // collapse in the sets.
  tpen_transition& tr = table_transitions[t];
  for (int s : p.liste_pre)
    if (s >= 0 && s < nb_etapes && table_etapes != nullptr) {
      tr.ens_pre.insert(s);
      table_etapes[s].ens_post.insert(t);
    }
  for (int s : p.liste_post)
    if (s >= 0 && s < nb_etapes && table_etapes != nullptr) {
      tr.ens_post.insert(s);
      table_etapes[s].ens_pre.insert(t);
    }
}

// --------------------------------------------------------------------- growth

void tpen_fichier::add_fin_etape(tpen_etape& step) { append_one(table_etapes, nb_etapes, step); }

void tpen_fichier::add_fin_transition(tpen_transition& transition)
{
  append_one(table_transitions, nb_transitions, transition);
}

void tpen_fichier::add_fin_action(tpen_action&)
{
  std::cerr << "tpen_fichier::add_fin_action(tpen_action & action) a refaire !" << std::endl;
}

void tpen_fichier::sup_action(int)
{
  std::cerr << "tpen_fichier::sup_action(int num) a refaire !" << std::endl;
}
