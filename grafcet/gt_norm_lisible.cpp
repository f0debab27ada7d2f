// Texts that a saved chart can hold and read back.
#include "gt_lisible.h"

#include "gt_norm.h"

namespace {

bool lisible(unsigned char c) {
  if (c < 0x20 || c > 0x7e) return false;
  return c != '"' && c != '-' && c != '/' && c != '@' && c != '^' && c != '|';
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

int texte_gt_lisible(const std::string& s) {
  for (char c : s)
    if (!lisible(static_cast<unsigned char>(c))) return 0;
  return 1;
}

std::string premier_texte_illisible(const tpen_fichier& chart) {
  for (int i = 0; i < chart.nb_inputs && chart.table_inputs; ++i)
    if (!texte_gt_lisible(chart.table_inputs[i].nom_variable))
      return "input " + quoted(chart.table_inputs[i].nom_variable);
  for (int i = 0; i < chart.nb_outputs && chart.table_outputs; ++i)
    if (!texte_gt_lisible(chart.table_outputs[i].nom_variable))
      return "output " + quoted(chart.table_outputs[i].nom_variable);
  for (int i = 0; i < chart.nb_etapes && chart.table_etapes; ++i)
    for (const tpen_action& a : chart.table_etapes[i].actions)
      if (!texte_gt_lisible(a.condition))
        return "action condition " + quoted(a.condition) + " of step " +
               chart.table_etapes[i].nom;
  for (int i = 0; i < chart.nb_transitions && chart.table_transitions; ++i)
    if (!texte_gt_lisible(chart.table_transitions[i].receptivite))
      return "condition " + quoted(chart.table_transitions[i].receptivite) + " of transition " +
             std::to_string(chart.table_transitions[i].numero);
  for (int i = 0; i < chart.nb_assertions && chart.table_assertions; ++i)
    if (!texte_gt_lisible(chart.table_assertions[i]))
      return "assertion " + quoted(chart.table_assertions[i]);
  return "";
}
