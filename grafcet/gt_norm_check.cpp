// Condition syntax and the structural checks of a chart. Every check reads
// the chart only and answers with the first offending item, or an empty text.
// The overlap and duplicate-name checks give the answer of a scan of every
// pair (first i, then first j > i) through keyed maps, in n log n at worst.
#include <cstdint>
#include <string>
#include <map>
#include <utility>

#include "Stringexp.h"
#include "Stringpp.h"
#include "Stringpp_numbers.h"
#include "gt_norm.h"

namespace {

std::string transition_label(const tpen_transition& t)
{
  return "t" + unslong2S(static_cast<unsigned long>(static_cast<long>(t.numero)));
}

std::uint64_t cell_key(int x, int y)
{
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
         static_cast<std::uint32_t>(y);
}

// Names of the declarations holding a blank, each quoted on a line of its own.
std::string names_with_blank(const gt_declaration_variables* table, int n)
{
  std::string r;
  if (table == nullptr)
    return r;
  for (int i = 0; i < n; ++i)
    if (char_occurences(table[i].nom_variable, ' ') > 0)
      r += "\"" + table[i].nom_variable + "\"\n";
  return r;
}

// First pair (i, j), i < j, of equal cells, i the lowest possible and j the
// first after i: i is the first element of its cell and j the second one.
// Returns false when no two cells are equal.
template <class T>
bool first_shared_cell(const T* table, int n, int& first, int& second)
{
  if (table == nullptr || n < 2)
    return false;
  // cell -> (first index, second index or -1)
  std::map<std::uint64_t, std::pair<int, int>> seen;
  first = -1;
  second = -1;
  for (int k = 0; k < n; ++k) {
    std::pair<std::map<std::uint64_t, std::pair<int, int>>::iterator, bool> ins =
        seen.emplace(cell_key(table[k].x, table[k].y), std::make_pair(k, -1));
    std::pair<int, int>& hit = ins.first->second;
    if (!ins.second && hit.second < 0) {
      hit.second = k;
      if (first < 0 || hit.first < first) {
        first = hit.first;
        second = k;
      }
    }
  }
  return first >= 0;
}

}  // namespace

int tpen_fichier::expression_valide(const std::string& condition)
{
  expressions_checker checker;
  checker.add_operator("+", 2);
  checker.add_operator("or", 2);
  checker.add_operator("OR", 2);
  checker.add_operator("*", 2);
  checker.add_operator("and", 2);
  checker.add_operator("AND", 2);
  checker.add_operator("!", 1);
  checker.add_operator("not", 1);
  checker.add_operator("NOT", 1);
  checker.add_factor("(", ")");
  checker.add_factor("[", "]");
  if (table_inputs != nullptr)
    for (int i = 0; i < nb_inputs; ++i)
      checker.add_variable(table_inputs[i].nom_variable);
  checker.add_variable("1");
  checker.add_variable("0");
  checker.add_variable("tick");
  if (table_etapes != nullptr)
    for (int i = 0; i < nb_etapes; ++i) {
      checker.add_variable("X" + table_etapes[i].nom);
      checker.add_variable("RE" + table_etapes[i].nom);
      checker.add_variable("FE" + table_etapes[i].nom);
    }
  return checker.check(condition) == 0 ? 1 : 0;
}

std::string tpen_fichier::verif_syntaxe_inputs() { return names_with_blank(table_inputs, nb_inputs); }

std::string tpen_fichier::verif_syntaxe_outputs()
{
  return names_with_blank(table_outputs, nb_outputs);
}

int tpen_fichier::verif_existence_etape_initiale()
{
  if (table_etapes == nullptr)
    return 0;
  for (int i = 0; i < nb_etapes; ++i) {
    const int t = table_etapes[i].type_etape;
    if (t == 1 || t == 7 || t == 9)
      return 1;
  }
  return 0;
}

std::string tpen_fichier::verif_traitement_tout_type_etape_tzrw()
{
  static const char* const long_names[] = {"Macro Step",
                                           "Begin Macro Step",
                                           "End Macro Step",
                                           "Encapsulated Step",
                                           "Encapsulated Initial Step",
                                           "Start Encapsulated Step",
                                           "Start Encapsulated Initial Step"};
  if (table_etapes == nullptr)
    return "";
  for (int i = 0; i < nb_etapes; ++i) {
    const int t = table_etapes[i].type_etape;
    if (t >= 3 && t <= 9)
      return long_names[t - 3];
  }
  return "";
}

std::string tpen_fichier::verif_noms_identiques_etapes() const
{
  if (table_etapes == nullptr || nb_etapes < 2)
    return "";
  // The first step whose name recurs later is the first one that is not the
  // last of its name.
  std::map<std::string, int> last;
  for (int i = 0; i < nb_etapes; ++i)
    last[table_etapes[i].nom] = i;
  for (int i = 0; i < nb_etapes; ++i)
    if (last[table_etapes[i].nom] > i)
      return table_etapes[i].nom;
  return "";
}

std::string tpen_fichier::verif_non_existence_receptivite_vide() const
{
  if (table_transitions == nullptr)
    return "";
  for (int i = 0; i < nb_transitions; ++i)
    if (table_transitions[i].receptivite.empty())
      return transition_label(table_transitions[i]);
  return "";
}

std::string tpen_fichier::verif_aucune_superposition_transition(std::string& other) const
{
  int i = -1, j = -1;
  if (!first_shared_cell(table_transitions, nb_transitions, i, j))
    return "";
  other = transition_label(table_transitions[j]);
  return transition_label(table_transitions[i]);
}

std::string tpen_fichier::verif_aucune_superposition_etape(std::string& other) const
{
  int i = -1, j = -1;
  if (!first_shared_cell(table_etapes, nb_etapes, i, j))
    return "";
  other = table_etapes[j].nom;
  return table_etapes[i].nom;
}

std::string tpen_fichier::verif_aucune_superposition_etape_transition(std::string& other) const
{
  if (table_etapes == nullptr || table_transitions == nullptr || nb_etapes <= 0)
    return "";
  // cell -> lowest step index on it
  std::map<std::uint64_t, int> step_at;
  for (int s = 0; s < nb_etapes; ++s)
    step_at.emplace(cell_key(table_etapes[s].x, table_etapes[s].y), s);
  for (int t = 0; t < nb_transitions; ++t) {
    std::map<std::uint64_t, int>::const_iterator it =
        step_at.find(cell_key(table_transitions[t].x, table_transitions[t].y));
    if (it != step_at.end()) {
      other = table_etapes[it->second].nom;
      return transition_label(table_transitions[t]);
    }
  }
  return "";
}

std::string tpen_fichier::verif_connexion_transition() const
{
  if (table_transitions == nullptr)
    return "";
  for (int i = 0; i < nb_transitions; ++i)
    if (table_transitions[i].ens_pre.empty() && table_transitions[i].ens_post.empty())
      return transition_label(table_transitions[i]);
  return "";
}
