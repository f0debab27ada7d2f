// Texts and step numbers that a saved chart can hold and read back.
#include "gt_lisible.h"

#include "gt_norm.h"

namespace {

// Only printable ASCII from space to tilde passes, minus six characters. For example 'a' passes,
// while a tab (0x09) or '|' fails.
bool lisible(unsigned char c) {
  if (c < 0x20 || c > 0x7e) return false;
  return c != '"' && c != '-' && c != '/' && c != '@' && c != '^' && c != '|';
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string caractere(const std::string& item) {
  return item +
         " holds a character that a chart file cannot keep (a double quote, - / @ ^ |, a "
         "tab, a line end or a non-ASCII character)";
}

}  // namespace

// An empty string returns 1, since none of its characters can fail.
int texte_gt_lisible(const std::string& s) {
  for (char c : s)
    if (!lisible(static_cast<unsigned char>(c))) return 0;
  return 1;
}

// Reads the name the way a chart file would read it and returns the canonical decimal text. It
// returns "" for an empty name, a non-digit or a value above numero_etape_max_lisible. The bound
// is checked after every digit, so a long string stops growing v as soon as it passes the limit.
std::string numero_etape_relu(const std::string& name) {
  if (name.empty()) return "";
  unsigned long long v = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return "";
    v = v * 10 + static_cast<unsigned long long>(c - '0');
    if (v > numero_etape_max_lisible) return "";
  }
  return std::to_string(v);
}

// A name passes only when it reads back unchanged: "7" passes, while "007" fails because it reads
// back as "7".
int numero_etape_lisible(const std::string& name) {
  return !name.empty() && numero_etape_relu(name) == name ? 1 : 0;
}

// Checks the inputs, outputs, steps (the number, then each action condition), transitions and
// assertions, in that order. Returns the message for the first text that fails, or "" when all
// pass. Each loop also stops at once on a null table.
std::string premier_texte_illisible(const tpen_fichier& chart) {
  for (int i = 0; i < chart.nb_inputs && chart.table_inputs; ++i)
    if (!texte_gt_lisible(chart.table_inputs[i].nom_variable))
      return caractere("the input " + quoted(chart.table_inputs[i].nom_variable));
  for (int i = 0; i < chart.nb_outputs && chart.table_outputs; ++i)
    if (!texte_gt_lisible(chart.table_outputs[i].nom_variable))
      return caractere("the output " + quoted(chart.table_outputs[i].nom_variable));
  for (int i = 0; i < chart.nb_etapes && chart.table_etapes; ++i) {
    const tpen_etape& s = chart.table_etapes[i];
    if (!numero_etape_lisible(s.nom)) {
      const std::string relu = numero_etape_relu(s.nom);
      // A non-empty read-back means the name is all digits within the bound and differs only by
      // leading zeros, so that case gets its own message.
      if (!relu.empty())
        return "the step number " + quoted(s.nom) + " would read back as " + quoted(relu) +
               " (a chart file drops leading zeros)";
      return "the step number " + quoted(s.nom) +
             " is not one a chart file can keep (digits only, at most " +
             std::to_string(numero_etape_max_lisible) + ")";
    }
    for (const tpen_action& a : s.actions)
      if (!texte_gt_lisible(a.condition))
        return caractere("the action condition " + quoted(a.condition) + " of step " + s.nom);
  }
  for (int i = 0; i < chart.nb_transitions && chart.table_transitions; ++i)
    if (!texte_gt_lisible(chart.table_transitions[i].receptivite))
      return caractere("the condition " + quoted(chart.table_transitions[i].receptivite) +
                       " of transition " + std::to_string(chart.table_transitions[i].numero));
  for (int i = 0; i < chart.nb_assertions && chart.table_assertions; ++i)
    if (!texte_gt_lisible(chart.table_assertions[i]))
      return caractere("the assertion " + quoted(chart.table_assertions[i]));
  return "";
}
