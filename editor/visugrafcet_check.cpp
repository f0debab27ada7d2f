// The check report: the chart's structural checks as numbered entries.
#include "Stringpp.h"
#include "Stringpp_numbers.h"
#include "qor_ui.h"
#include "visugrafcet.h"

// Runs the chart's checks in a fixed order and adds a numbered entry for each one that finds
// something.
std::string visugrafcet::check_report() {
  std::string report;
  unsigned long n = 0;
  std::string other;
  const std::string q = "\"";
  // Each entry starts with the running count, so the third finding begins "3) ".
  auto entry = [&](const std::string& text) { report += unslong2S(++n) + text; };

  std::string r = grafcet.verif_syntaxe_inputs();
  if (!r.empty()) entry(") One or several Inputs contain a space character:\n" + r + "\n");
  r = grafcet.verif_syntaxe_outputs();
  if (!r.empty()) entry(") One or several Outputs contain a space character: \n" + r + "\n");
  // This check gives a count rather than a text, and 0 means there is no initial step.
  if (grafcet.verif_existence_etape_initiale() == 0) entry(") No initial step detected ...\n");
  r = grafcet.verif_traitement_tout_type_etape_tzrw();
  if (!r.empty()) entry(") " + r + " not yet implemented ...\n");
  r = grafcet.verif_noms_identiques_etapes();
  if (!r.empty()) entry(") Several steps have the same number: " + q + r + q + " ...\n");
  r = grafcet.verif_non_existence_receptivite_vide();
  if (!r.empty()) entry(") Transition : " + q + r + q + " is undefined ...\n");
  // The overlap checks return one element and put the element it covers into other.
  r = grafcet.verif_aucune_superposition_transition(other);
  if (!r.empty())
    entry(") Transition : " + q + r + q + " shadows transition : " + q + other + q + " ...\n");
  r = grafcet.verif_aucune_superposition_etape(other);
  if (!r.empty()) entry(") Step : " + q + r + q + " shadows step : " + q + other + q + " ...\n");
  r = grafcet.verif_aucune_superposition_etape_transition(other);
  // Here other names the step and r names the transition.
  if (!r.empty())
    entry(") Step : " + q + other + q + " shadows transition : " + q + r + q + " ...\n");
  r = grafcet.verif_connexion_transition();
  if (!r.empty()) entry(") Transition : " + q + r + q + " is not connected ...\n");

  // The whole report is replaced only when no entry was added.
  if (n == 0) report = "No error detected ...";
  return report;
}

// Goes through the show_messages hook, so a test can capture the report without opening a dialog.
void visugrafcet::check_grafcet() { qor_ui::show_messages(check_report()); }
