// The chart document: counts, accessors with their range tests, searches
// and maxima. Every walk goes by the count, never by the array length.
#include <climits>
#include <cstring>
#include <iostream>

#include "Stringpp_numbers.h"
#include "gt_norm.h"

namespace {

// Writes the failing function's name and a detail to cerr on two lines; the accessors call it
// before returning their fallback value.
void report(const char* function, const std::string& detail)
{
  std::cerr << "PROBLEME DANS L'UTILISATION DE '" << function << "':" << std::endl;
  std::cerr << detail << std::endl;
}

std::string ident_demande(int i) { return "IDENT " + std::to_string(i) + " DEMANDE"; }

// A null table counts as out of range even when the count is positive, so no accessor reads
// through a null array.
bool in_range(int i, int n, const void* table) { return table != nullptr && i >= 0 && i < n; }

std::set<int> first_indices(int n)
{
  std::set<int> r;
  // Indices come in ascending order, so the end hint makes each insert constant on average; an n
  // of 0 or less gives an empty set.
  for (int i = 0; i < n; ++i)
    r.insert(r.end(), i);
  return r;
}

}  // namespace

int tpen_fichier::nbr_assertions() const { return nb_assertions; }

int tpen_fichier::nbr_etapes() const { return nb_etapes; }

int tpen_fichier::nbr_inputs() const { return nb_inputs; }

int tpen_fichier::nbr_outputs() const { return nb_outputs; }

int tpen_fichier::nbr_liens() const { return nb_liens; }

std::string* tpen_fichier::ma_table_assertions_textuelle() { return table_assertions; }

gt_declaration_variables* tpen_fichier::ma_table_inputs() { return table_inputs; }

gt_declaration_variables* tpen_fichier::ma_table_outputs() const { return table_outputs; }

std::string tpen_fichier::mon_nom_module() const { return nom_module; }

// The identifiers are array indices 0 to nb_etapes - 1, not step names.
std::set<int> tpen_fichier::ens_ident_etapes() const { return first_indices(nb_etapes); }

std::set<int> tpen_fichier::ens_ident_transitions() const
{
  return first_indices(nb_transitions);
}

// ------------------------------------------------------------------ accessors

std::string tpen_fichier::nom_input(int i) const
{
  if (in_range(i, nb_inputs, table_inputs))
    return table_inputs[i].nom_variable;
  // Out of range, the input and output accessors report and answer "?"; nom_etape and
  // receptivite_transition answer "", and num_grafcet_transition answers -1.
  report("nom_input()", "AUCUNE VARIABLE DE CE TYPE");
  return "?";
}

std::string tpen_fichier::type_input(int i) const
{
  if (in_range(i, nb_inputs, table_inputs))
    return table_inputs[i].type_variable;
  report("type_input()", "IDENT HORS LIMITE");
  return "?";
}

std::string tpen_fichier::nom_output(int i) const
{
  if (in_range(i, nb_outputs, table_outputs))
    return table_outputs[i].nom_variable;
  report("nom_output()", "IDENT HORS LIMITE");
  return "?";
}

std::string tpen_fichier::type_output(int i) const
{
  if (in_range(i, nb_outputs, table_outputs))
    return table_outputs[i].type_variable;
  report("type_output()", "IDENT HORS LIMITE");
  return "?";
}

std::string tpen_fichier::nom_etape(int i) const
{
  if (in_range(i, nb_etapes, table_etapes))
    return table_etapes[i].nom;
  report("nom_etape()", ident_demande(i));
  return "";
}

int tpen_fichier::num_grafcet_transition(int i) const
{
  if (in_range(i, nb_transitions, table_transitions))
    return table_transitions[i].numero;
  report("num_grafcet_transition()", ident_demande(i));
  return -1;
}

std::string tpen_fichier::receptivite_transition(int i) const
{
  if (in_range(i, nb_transitions, table_transitions))
    return table_transitions[i].receptivite;
  report("receptivite_transition()", ident_demande(i));
  return "";
}

std::string tpen_fichier::assertion_textuelle(int i) const
{
  if (in_range(i, nb_assertions, table_assertions))
    return table_assertions[i];
  // Out of range, no report is written and "1" is returned.
  return "1";
}

bool tpen_fichier::etape_initiale(int i) const
{
  if (!in_range(i, nb_etapes, table_etapes))
    return false;
  int type = table_etapes[i].type_etape;
  // Types 1, 7 and 9 count as initial, the same set that verif_existence_etape_initiale tests.
  return type == 1 || type == 7 || type == 9;
}

// ------------------------------------------------------- searches and counts

int tpen_fichier::ident_etape(const std::string& name) const
{
  if (table_etapes == nullptr)
    return -1;
  // The first step with exactly that name wins; the result is -1 when there is none or no table.
  for (int i = 0; i < nb_etapes; ++i)
    if (table_etapes[i].nom == name)
      return i;
  return -1;
}

int tpen_fichier::ident_output(char* name) const
{
  if (name == nullptr || table_outputs == nullptr)
    return -1;
  // Compares the string's content with the C string, not pointers.
  for (int i = 0; i < nb_outputs; ++i)
    if (table_outputs[i].nom_variable == name)
      return i;
  return -1;
}

namespace {

// Counts declarations whose type text matches exactly, so "Bool" is not counted by
// nombre_input_bool.
int count_inputs(const gt_declaration_variables* table, int n, const char* type)
{
  if (table == nullptr)
    return 0;
  int c = 0;
  for (int i = 0; i < n; ++i)
    if (table[i].type_variable == type)
      ++c;
  return c;
}

}  // namespace

int tpen_fichier::nombre_input_bool() const { return count_inputs(table_inputs, nb_inputs, "bool"); }

int tpen_fichier::nombre_input_ev() const { return count_inputs(table_inputs, nb_inputs, "event"); }

// --------------------------------------------------------------------- maxima

int tpen_fichier::identification_numero_etape_max() const
{
  int m = 0;
  if (table_etapes != nullptr)
    for (int i = 0; i < nb_etapes; ++i) {
      // Each name is read as a number with Stol and cut to int; the maximum starts at 0, so names
      // giving 0 or less never raise it.
      int v = static_cast<int>(Stol(table_etapes[i].nom));
      if (v > m)
        m = v;
    }
  return m;
}

int tpen_fichier::identification_numero_transition_max() const
{
  // Because the maximum starts at 0, a chart whose numbers are all negative, or which has no
  // transitions, yields 0.
  int m = 0;
  if (table_transitions != nullptr)
    for (int i = 0; i < nb_transitions; ++i)
      if (table_transitions[i].numero > m)
        m = table_transitions[i].numero;
  return m;
}

int tpen_fichier::largueur_max() const
{
  int m = 0;
  if (table_etapes != nullptr)
    for (int i = 0; i < nb_etapes; ++i)
      if (table_etapes[i].x > m)
        m = table_etapes[i].x;
  if (table_transitions != nullptr)
    for (int i = 0; i < nb_transitions; ++i)
      if (table_transitions[i].x > m)
        m = table_transitions[i].x;
  // Adds a margin of 10 to the largest x of the steps and transitions, saturating instead of
  // overflowing: a largest x of 40 gives 50, and anything above INT_MAX - 10 gives INT_MAX.
  return m > INT_MAX - 10 ? INT_MAX : m + 10;
}

int tpen_fichier::hauteur_max() const
{
  int m = 0;
  if (table_etapes != nullptr)
    for (int i = 0; i < nb_etapes; ++i)
      if (table_etapes[i].y > m)
        m = table_etapes[i].y;
  if (table_transitions != nullptr)
    for (int i = 0; i < nb_transitions; ++i)
      if (table_transitions[i].y > m)
        m = table_transitions[i].y;
  // Unlike largueur_max, no margin is added, so a chart with no element or only negative y gives
  // 0.
  return m;
}
