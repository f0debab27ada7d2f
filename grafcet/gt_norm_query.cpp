// Queries over a chart's structure: the steps and transitions around an
// element or a set of elements, the outputs driven by the steps, the inputs
// of a type, the step actions; the export of the steps as outputs and the
// global assertion. An index that designates no element adds nothing and is
// never read.
#include <climits>
#include <iostream>
#include <string>
#include <utility>

#include "gt_norm.h"
#include "list_templates.h"

namespace {

// Writes a two-line notice to standard error: the function name in backquotes, then the detail.
// The caller still returns a fallback value, so this notice is the only sign of a bad index.
void report(const char* function, const std::string& detail)
{
  std::cerr << "PROBLEME DANS L'UTILISATION DE `" << function << "':" << std::endl;
  std::cerr << detail << std::endl;
}

void add_all(std::set<int>& into, const std::set<int>& from)
{
  into.insert(from.begin(), from.end());
}

// Collects the indices among the first n entries whose type_variable equals type. Comparing a
// std::string with a C string compares characters. A null table gives an empty set whatever n is.
std::set<int> outputs_of_type(const gt_declaration_variables* table, int n, const char* type)
{
  std::set<int> r;
  if (table == nullptr)
    return r;
  // o only grows, so the end hint places each index in ascending order at amortized constant cost.
  for (int o = 0; o < n; ++o)
    if (table[o].type_variable == type)
      r.insert(r.end(), o);
  return r;
}

// Gathers the output of every action of the step that carries the given qualifier code, and
// repeated outputs collapse in the set. Codes 1 and 4 are the ones export_etapes attaches to the
// exported bool and event outputs.
std::set<int> outputs_with_qualifier(const tpen_etape& step, int qualificatif)
{
  std::set<int> r;
  for (const tpen_action& a : step.actions)
    if (a.qualificatif == qualificatif)
      r.insert(a.output);
  return r;
}

}  // namespace

// ---------------------------------------------------------------- element sets

std::set<int> tpen_fichier::ens_ident_pre_etape(int s)
{
  // A missing table or an out-of-range index gives an empty set. This lets the lifted queries
  // below pass any index through.
  if (table_transitions == nullptr || table_etapes == nullptr || s < 0 || s >= nb_etapes)
    return std::set<int>();
  return table_etapes[s].ens_pre;
}

std::set<int> tpen_fichier::ens_ident_post_etape(int s)
{
  if (table_transitions == nullptr || table_etapes == nullptr || s < 0 || s >= nb_etapes)
    return std::set<int>();
  return table_etapes[s].ens_post;
}

std::set<int> tpen_fichier::ens_ident_pre_transition(int t)
{
  if (table_transitions == nullptr || t < 0 || t >= nb_transitions)
    return std::set<int>();
  return table_transitions[t].ens_pre;
}

std::set<int> tpen_fichier::ens_ident_post_transition(int t)
{
  if (table_transitions == nullptr || t < 0 || t >= nb_transitions)
    return std::set<int>();
  return table_transitions[t].ens_post;
}

// ---------------------------------------------------------------- lifted sets

std::set<int> tpen_fichier::ens_ident_pre_ens_etapes(std::set<int> steps)
{
  // Union of the single-step sets. steps is taken by value, so the caller's set is untouched, and
  // indices that designate no step add nothing.
  std::set<int> r;
  for (int s : steps)
    add_all(r, ens_ident_pre_etape(s));
  return r;
}

std::set<int> tpen_fichier::ens_ident_post_ens_etapes(std::set<int> steps)
{
  std::set<int> r;
  for (int s : steps)
    add_all(r, ens_ident_post_etape(s));
  return r;
}

std::set<int> tpen_fichier::ens_ident_pre_ens_transitions(std::set<int> transitions)
{
  std::set<int> r;
  for (int t : transitions)
    add_all(r, ens_ident_pre_transition(t));
  return r;
}

std::set<int> tpen_fichier::ens_ident_post_ens_transitions(std::set<int> transitions)
{
  std::set<int> r;
  for (int t : transitions)
    add_all(r, ens_ident_post_transition(t));
  return r;
}

std::set<int> tpen_fichier::ens_ident_post_pre_transitions(int t)
{
  // Takes the pre set of t, then the union of the post sets of its members; an invalid t gives an
  // empty set.
  return ens_ident_post_ens_etapes(ens_ident_pre_transition(t));
}

std::set<int> tpen_fichier::ens_ident_pre_tilde_ens_transitions(std::set<int> transitions)
{
  // rest is set_priv of all transitions against the given ones, and its pre sets are then set
  // against all steps; the post variant below differs only in using post sets.
  const std::set<int> rest = set_priv(ens_ident_transitions(), transitions);
  return set_priv(ens_ident_etapes(), ens_ident_pre_ens_transitions(rest));
}

std::set<int> tpen_fichier::ens_ident_post_tilde_ens_transitions(std::set<int> transitions)
{
  const std::set<int> rest = set_priv(ens_ident_transitions(), transitions);
  return set_priv(ens_ident_etapes(), ens_ident_post_ens_transitions(rest));
}

// ---------------------------------------------------------------- outputs and inputs

std::set<int> tpen_fichier::ens_ident_outputs_cont()
{
  // Selects by declared type, while ens_ident_outputs_cont_etape selects by action qualifier, so
  // the two answers need not match.
  return outputs_of_type(table_outputs, nb_outputs, "bool");
}

std::set<int> tpen_fichier::ens_ident_outputs_impuls()
{
  return outputs_of_type(table_outputs, nb_outputs, "event");
}

std::list<std::string> tpen_fichier::liste_outputs_impulsionnelles()
{
  std::list<std::string> r;
  if (table_outputs == nullptr)
    return r;
  // Names come in table order and are kept in a list, so outputs sharing a name all appear.
  for (int o = 0; o < nb_outputs; ++o)
    if (table_outputs[o].type_variable == "event")
      r.push_back(table_outputs[o].nom_variable);
  return r;
}

std::set<int> tpen_fichier::ens_ident_outputs_cont_etape(int s)
{
  if (table_etapes == nullptr || s < 0 || s >= nb_etapes)
    return std::set<int>();
  return outputs_with_qualifier(table_etapes[s], 1);
}

std::set<int> tpen_fichier::ens_ident_outputs_impuls_etape(int s)
{
  if (table_etapes == nullptr || s < 0 || s >= nb_etapes)
    return std::set<int>();
  return outputs_with_qualifier(table_etapes[s], 4);
}

std::set<int> tpen_fichier::ens_ident_outputs_cont_ens_etapes(std::set<int> steps)
{
  std::set<int> r;
  for (int s : steps)
    add_all(r, ens_ident_outputs_cont_etape(s));
  return r;
}

std::set<int> tpen_fichier::ens_var_internes()
{
  return set_union(ens_conditions_internes, ens_evenements_internes);
}

// Returns names, not indices; inputs with equal names merge in the set.
std::set<std::string> tpen_fichier::ens_entrees(std::string type)
{
  std::set<std::string> r;
  if (table_inputs == nullptr)
    return r;
  for (int i = 0; i < nb_inputs; ++i)
    if (table_inputs[i].type_variable == type)
      r.insert(table_inputs[i].nom_variable);
  return r;
}

// ---------------------------------------------------------------- step actions

int tpen_fichier::nbr_actions(int s) const
{
  // A bad step index is reported and answered with 0, the same value a step with no actions gives.
  if (table_etapes == nullptr || s < 0 || s >= nb_etapes) {
    report("nbr_actions()", "IDENT ETAPE " + std::to_string(s) + " DEMANDE");
    return 0;
  }
  const std::size_t n = table_etapes[s].actions.size();
  // The list size is a size_t; sizes above INT_MAX are clamped instead of wrapping to a negative
  // int.
  return n > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

int tpen_fichier::ident_output(int s, int k)
{
  if (table_etapes == nullptr || s < 0 || s >= nb_etapes) {
    report("ident_output(int,int)", "IDENT ETAPE " + std::to_string(s) + " DEMANDE");
    return 0;
  }
  const std::list<tpen_action>& actions = table_etapes[s].actions;
  // k counts from zero here and is passed on as k + 1; an index past the end is reported and
  // answered with 0.
  if (k < 0 || static_cast<std::size_t>(k) >= actions.size()) {
    report("ident_output(int,int)", "IDENT ACTION " + std::to_string(k) + " DEMANDE");
    return 0;
  }
  return read_number(actions, k + 1).output;
}

std::string tpen_fichier::cond_action(int s, int k)
{
  if (table_etapes == nullptr || s < 0 || s >= nb_etapes) {
    report("cond_action()", "IDENT ETAPE " + std::to_string(s) + " DEMANDE");
    return "";
  }
  // a position outside the list reads as a default action, whose condition is "1"
  if (k < 0 || k == INT_MAX)
    return tpen_action().condition;
  // k == INT_MAX is turned away above because k + 1 would overflow int here.
  return read_number(table_etapes[s].actions, k + 1).condition;
}

// ---------------------------------------------------------------- whole chart

void tpen_fichier::export_etapes()
{
  const int n = nb_outputs > 0 && table_outputs != nullptr ? nb_outputs : 0;
  const int m = table_etapes != nullptr && nb_etapes > 0 ? nb_etapes : 0;
  // The guard keeps n + 2 * m within int, so the allocation size cannot overflow; with no steps
  // the chart is left unchanged.
  if (m == 0 || m > (INT_MAX - n) / 2)
    return;
  // Example: with n = 3 and m = 2 the new table has 7 slots; outputs stay at 0..2, step 0 gets 3
  // (bool) and 4 (event), step 1 gets 5 and 6.
  gt_declaration_variables* table = new gt_declaration_variables[static_cast<std::size_t>(n + 2 * m)];
  for (int o = 0; o < n; ++o)
    table[o] = std::move(table_outputs[o]);
  for (int i = 0; i < m; ++i) {
    tpen_etape& step = table_etapes[i];
    const int zx = n + 2 * i;
    table[zx].type_variable = "bool";
    table[zx].nom_variable = "EXPORTED_ZX" + step.nom;
    table[zx + 1].type_variable = "event";
    table[zx + 1].nom_variable = "EXPORTED_RE" + step.nom;
    // Qualifiers 1 and 4 make ens_ident_outputs_cont_etape and ens_ident_outputs_impuls_etape
    // report the new slots; each further call appends another pair per step.
    step.actions.push_back(tpen_action(zx, 1, std::string("1")));
    step.actions.push_back(tpen_action(zx + 1, 4, std::string("1")));
  }
  // The old table is released with delete[], so it must come from new[] or be null.
  delete[] table_outputs;
  table_outputs = table;
  nb_outputs = n + 2 * m;
}

std::string tpen_fichier::assertion_globale()
{
  if (table_assertions == nullptr || nb_assertions <= 0)
    return "1";
  // Example: assertions a and b give "(a) and (b)". Parentheses keep operators inside one
  // assertion from binding across the "and".
  std::string r = "(" + table_assertions[0] + ")";
  for (int i = 1; i < nb_assertions; ++i)
    r += " and (" + table_assertions[i] + ")";
  return r;
}
