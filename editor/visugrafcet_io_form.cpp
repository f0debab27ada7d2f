// The input/output declarations dialog.
#include "visugrafcet_forms.h"

OFD_IO_form::OFD_IO_form(Fl_Window* p, std::string, int, const gt_declaration_variables*)
    : window(nullptr), parent(p), liste(nullptr), bouton_add(nullptr), bouton_del(nullptr),
      nom(nullptr), bouton_event(nullptr), titre(nullptr), bouton_ok(nullptr),
      bouton_cancel(nullptr), declarations(new std::list<gt_declaration_variables>) {}
OFD_IO_form::~OFD_IO_form() { delete declarations; }
int OFD_IO_form::activation() { return 0; }
std::list<gt_declaration_variables>* OFD_IO_form::value() { return declarations; }
