// The step dialog: type, number and actions of a step.
#include "visugrafcet_forms.h"
#include "visugrafcet_boucle.h"

#include <iterator>

#include <FL/Fl.H>
#include <FL/forms.H>

#include "formspp.h"
#include "g_time.h"
#include "gt_lisible.h"
#include "qor_ui.h"

namespace {

// Step type code of each type button, in button order.
const int type_codes[9] = {2, 1, 3, 4, 5, 6, 7, 8, 9};
// Each label pairs with type_codes at the same index: "N" is code 2, "I" is code 1.
const char* const type_labels[9] = {"N", "I", "M", "Bm", "Em", "E", "Ei", "Se", "Sei"};

// A bold static text aligned inside its box.
Fl_Widget* heading(int x, int y, int w, int h, const char* label) {
  Fl_FormsText* t = fl_add_Stext(FL_NO_BOX, x, y, w, h, label);
  t->align(FL_ALIGN_INSIDE);
  fl_set_object_lstyle(t, FL_BOLD_STYLE);
  return t;
}

}  // namespace

// Edits go into the copy etape, which value() returns; the caller's step is untouched until it
// assigns that copy.
OFD_step_form::OFD_step_form(Fl_Window* p, const tpen_etape& step)
    : window(nullptr), parent(p), texte_actions(nullptr), texte_conditions(nullptr),
      numero(nullptr), texte_type(nullptr), boutons_type{}, bouton_ok(nullptr),
      bouton_cancel(nullptr), noms_actions{}, conditions_actions{}, etape(step) {
  window = fl_bgn_form(FL_NO_BOX, 590, 470);
  fl_add_box(FL_UP_BOX, 0, 0, 590, 470, "");
  texte_actions = heading(80, 60, 80, 20, "Actions");
  texte_conditions = heading(380, 60, 100, 20, "Action Conditions");
  texte_type = heading(30, 25, 50, 20, "Type");
  numero = fl_add_input(FL_NORMAL_INPUT, 470, 20, 60, 30, "Number:");
  fl_set_object_lstyle(numero, FL_BOLD_STYLE);
  // The nine radio buttons share one group, so setting one clears the others.
  fl_bgn_group();
  for (int k = 0; k < 9; ++k)
    boutons_type[k] = fl_add_button(FL_RADIO_BUTTON, 80 + 30 * k, 20, 30, 30, type_labels[k]);
  fl_end_group();
  // Fifteen rows of name and condition fields, 20 px apart, with y running from 90 to 370.
  for (int row = 0; row < 15; ++row) {
    const int y = 90 + 20 * row;
    noms_actions[row] = fl_add_input(FL_NORMAL_INPUT, 20, y, 260, 20, "");
    conditions_actions[row] = fl_add_input(FL_NORMAL_INPUT, 310, y, 260, 20, "");
  }
  bouton_ok = fl_add_button(FL_NORMAL_BUTTON, 40, 410, 50, 40, "Ok");
  bouton_cancel = fl_add_button(FL_NORMAL_BUTTON, 110, 410, 80, 40, "Cancel");
  fl_end_form();
}

OFD_step_form::~OFD_step_form() {
  if (window) window->hide();
  delete window;
}

// Fills the fields from etape, runs the modal loop, and on OK writes the type, number and actions
// back into etape. Returns 0 on cancel with etape unchanged.
int OFD_step_form::activation(int, const gt_declaration_variables*, int nb_outputs,
                              const gt_declaration_variables* outputs) {
  if (parent) parent->deactivate();
  fl_set_Sinput(numero, etape.nom);
  // A type_etape matching none of the codes leaves every button as it was.
  for (int k = 0; k < 9; ++k) {
    if (type_codes[k] != etape.type_etape) continue;
    for (int j = 0; j < 9; ++j) boutons_type[j]->value(j == k ? 1 : 0);
  }
  int row = 0;
  for (const tpen_action& a : etape.actions) {
    // Only the first 15 actions get rows.
    if (row == 15) break;
    // an output index from a file may name no declared output
    const bool known = outputs && a.output >= 0 && a.output < nb_outputs;
    // "?" is shown for an unknown index. On OK, that row is deleted with a message unless an
    // output bears that name.
    fl_set_Sinput(noms_actions[row], known ? outputs[a.output].nom() : std::string("?"));
    fl_set_Sinput(conditions_actions[row], a.condition);
    ++row;
  }

  Fl_Widget* w = boucle_dialogue(window, "", bouton_ok, bouton_cancel);

  // Any close other than cancel applies the edits.
  if (w == bouton_cancel) {
    if (parent) parent->activate();
    return 0;
  }

  // If no button is set, the old type is kept.
  for (int k = 0; k < 9; ++k)
    if (boutons_type[k]->value() == 1) etape.type_etape = type_codes[k];

  // kept as a chart file gives it back: "007" becomes "7"
  const std::string number = numero_etape_relu(numero->value() ? numero->value() : "");
  // A number that reads back empty keeps the old number.
  if (!number.empty()) etape.nom = number;

  // Actions past the rows are not shown; they are kept after the rebuilt ones.
  std::list<tpen_action> tail;
  // Splicing moves actions 16 and on without copying them. For example, with 18 actions, 3 wait in
  // tail and go after the rebuilt rows.
  if (etape.actions.size() > 15)
    tail.splice(tail.end(), etape.actions, std::next(etape.actions.begin(), 15),
                etape.actions.end());
  etape.actions.clear();
  for (int r = 0; r < 15; ++r) {
    const std::string name = noms_actions[r]->value() ? noms_actions[r]->value() : "";
    // A row with an empty name is dropped, even if it has a condition.
    if (name.empty()) continue;
    std::string condition = conditions_actions[r]->value() ? conditions_actions[r]->value() : "";
    // An empty condition is stored as "1".
    if (condition.empty()) condition = "1";
    int found = -1;
    // If several outputs share the name, the last match wins.
    for (int o = 0; outputs && o < nb_outputs; ++o)
      if (outputs[o].nom() == name) found = o;
    if (found < 0) {
      qor_ui::show_message(name.c_str(), "", "NOT FOUND in outputs table: deleted !");
      continue;
    }
    // Qualifier 4 is used for an event output, 1 for a bool.
    const int qualifier = outputs[found].typev() == "event" ? 4 : 1;
    etape.actions.push_back(tpen_action(found, qualifier, condition));
  }
  etape.actions.splice(etape.actions.end(), tail);

  if (parent) parent->activate();
  return 1;
}

// Returns a copy of the edited step.
tpen_etape OFD_step_form::value() { return etape; }
