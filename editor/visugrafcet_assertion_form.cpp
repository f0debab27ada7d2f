// The assertions dialog.
#include "visugrafcet_forms.h"

OFD_ASSERTION_form::OFD_ASSERTION_form(Fl_Window* p, std::string, int, const std::string*)
    : window(nullptr), parent(p), liste(nullptr), assertion(nullptr), bouton_add(nullptr),
      bouton_del(nullptr), bouton_ok(nullptr), bouton_cancel(nullptr),
      assertions(new std::list<std::string>) {}
OFD_ASSERTION_form::~OFD_ASSERTION_form() { delete assertions; }
int OFD_ASSERTION_form::activation(visugrafcet&) { return 0; }
std::list<std::string>* OFD_ASSERTION_form::value() { return assertions; }
