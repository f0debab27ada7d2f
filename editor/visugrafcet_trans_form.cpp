// The transition dialog: the event and boolean parts of a condition.
#include "visugrafcet_forms.h"

OFD_trans_form::OFD_trans_form(Fl_Window* p, const tpen_transition& t)
    : window(nullptr), parent(p), evenement(nullptr), booleen(nullptr), bouton_ok(nullptr),
      bouton_cancel(nullptr), transition(t) {}
OFD_trans_form::~OFD_trans_form() = default;
int OFD_trans_form::activation(visugrafcet&) { return 0; }
tpen_transition OFD_trans_form::value() { return transition; }
