// The transition dialog: the event and boolean parts of a condition.
#include "visugrafcet_forms.h"
#include "visugrafcet_boucle.h"

#include <FL/Fl.H>
#include <FL/forms.H>

#include "formspp.h"
#include "g_time.h"
#include "qor_ui.h"
#include "Stringpp.h"
#include "visugrafcet.h"

namespace {

// Tells the user that part was rejected; the caller then leaves that part out.
void refused(const std::string& part) {
  qor_ui::show_message(part.c_str(), "is not a CORRECT EXPRESSION",
                       "(missing operator or undefined variable in the I/O list)");
}

}  // namespace

// Works on a copy of the transition, which value() returns.
OFD_trans_form::OFD_trans_form(Fl_Window* p, const tpen_transition& t)
    : window(nullptr), parent(p), evenement(nullptr), booleen(nullptr), bouton_ok(nullptr),
      bouton_cancel(nullptr), transition(t) {
  window = fl_bgn_form(FL_NO_BOX, 520, 150);
  fl_add_box(FL_UP_BOX, 0, 0, 520, 150, "");
  evenement = fl_add_input(FL_NORMAL_INPUT, 50, 20, 200, 30, "Event");
  fl_set_object_lstyle(evenement, FL_BOLD_STYLE);
  booleen = fl_add_input(FL_NORMAL_INPUT, 300, 20, 200, 30, "Bool");
  fl_set_object_lstyle(booleen, FL_BOLD_STYLE);
  bouton_ok = fl_add_button(FL_NORMAL_BUTTON, 40, 80, 50, 40, "Ok");
  bouton_cancel = fl_add_button(FL_NORMAL_BUTTON, 110, 80, 80, 40, "Cancel");
  fl_end_form();
}

OFD_trans_form::~OFD_trans_form() {
  if (window) window->hide();
  delete window;
}

int OFD_trans_form::activation(visugrafcet& canvas) {
  if (parent) parent->deactivate();
  const std::string& t = transition.receptivite;
  // The condition is split at the last colon, so "a:b:c" shows event "a:b" and bool "c". With no
  // colon, everything goes to the bool field.
  const std::string::size_type p = t.rfind(':');
  if (p != std::string::npos) {
    fl_set_Sinput(evenement, my_before(t, static_cast<int>(p)));
    fl_set_Sinput(booleen, my_after(t, static_cast<int>(p) + 1));
  } else {
    fl_set_Sinput(evenement, "");
    fl_set_Sinput(booleen, t);
  }

  Fl_Widget* w = boucle_dialogue(window, "TRANSITION CONDITION", bouton_ok, bouton_cancel);

  if (w == bouton_cancel) {
    if (parent) parent->activate();
    return 0;
  }

  const std::string e = evenement->value() ? evenement->value() : "";
  const std::string b = booleen->value() ? booleen->value() : "";
  std::string n;
  // A valid event gets ":" appended. An invalid one is dropped after the message, and the bool
  // part is still processed.
  if (!e.empty()) {
    if (canvas.grafcet.expression_valide(e))
      n = e + ":";
    else
      refused(e);
  }
  // With both parts empty the condition becomes "1". An event alone gives "e:" with nothing after
  // the colon.
  if (b.empty()) {
    if (n.empty()) n = "1";
  } else if (canvas.grafcet.expression_valide(b)) {
    n += b;
  } else {
    // An invalid bool is dropped, so the condition keeps only the event part.
    refused(b);
  }
  // The condition is stored and 1 is returned even when a part was refused.
  transition.receptivite = n;

  if (parent) parent->activate();
  return 1;
}

// Returns a copy of the edited transition.
tpen_transition OFD_trans_form::value() { return transition; }
