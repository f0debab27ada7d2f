// The step dialog: type, number and actions of a step.
#include "visugrafcet_forms.h"

OFD_step_form::OFD_step_form(Fl_Window* p, const tpen_etape& step)
    : window(nullptr), parent(p), texte_actions(nullptr), texte_conditions(nullptr),
      numero(nullptr), texte_type(nullptr), boutons_type{}, bouton_ok(nullptr),
      bouton_cancel(nullptr), noms_actions{}, conditions_actions{}, etape(step) {}
OFD_step_form::~OFD_step_form() = default;
int OFD_step_form::activation(int, const gt_declaration_variables*, int,
                              const gt_declaration_variables*) {
  return 0;
}
tpen_etape OFD_step_form::value() { return etape; }
