// The assertions dialog.
#include "visugrafcet_forms.h"
#include "visugrafcet_boucle.h"

#include <iostream>

#include <FL/Fl.H>
#include <FL/forms.H>

#include "formspp.h"
#include "g_time.h"
#include "list_templates.h"
#include "qor_ui.h"
#include "Stringpp.h"
#include "visugrafcet.h"

namespace {

void times_label(Fl_Widget* w) {
  w->labelfont(FL_TIMES);
  w->labelsize(12);
}

// The bold 12-point label style used by OK and cancel.
Fl_Button* bold_button(int x, int y, int w, int h, const char* label) {
  Fl_Button* b = fl_add_button(FL_NORMAL_BUTTON, x, y, w, h, label);
  fl_set_object_lstyle(b, FL_BOLD_STYLE);
  b->labelsize(12);
  return b;
}

}  // namespace

// Builds the dialog between fl_bgn_form and fl_end_form, then puts the n given texts into both the
// browser and the owned list; null texts or n of 0 or less leaves both empty.
OFD_ASSERTION_form::OFD_ASSERTION_form(Fl_Window* p, std::string word, int n,
                                       const std::string* texts)
    : window(nullptr), parent(p), liste(nullptr), assertion(nullptr), bouton_add(nullptr),
      bouton_del(nullptr), bouton_ok(nullptr), bouton_cancel(nullptr),
      assertions(new std::list<std::string>) {
  window = fl_bgn_form(FL_NO_BOX, 630, 360);
  fl_add_box(FL_UP_BOX, 0, 0, 630, 360, "");
  liste = fl_add_browser(FL_HOLD_BROWSER, 370, 20, 250, 330, "");
  // every line shown as written: no UTF-8 text holds this byte (with 0 the
  // toolkit reads past an empty line)
  liste->format_char('\xff');
  bouton_add = fl_add_button(FL_NORMAL_BUTTON, 40, 150, 100, 40, "add assertion");
  times_label(bouton_add);
  bouton_del = fl_add_button(FL_NORMAL_BUTTON, 160, 150, 100, 40, "del assertion");
  times_label(bouton_del);
  assertion = fl_add_input(FL_NORMAL_INPUT, 40, 60, 280, 30, "= TRUE");
  times_label(assertion);
  assertion->align(FL_ALIGN_RIGHT);
  Fl_FormsText* t = fl_add_Stext(FL_NO_BOX, 30, 20, 260, 30, word + " monitor");
  t->align(FL_ALIGN_INSIDE);
  times_label(t);
  bouton_ok = bold_button(60, 280, 40, 40, "OK");
  bouton_cancel = bold_button(170, 280, 60, 40, "cancel");
  fl_end_form();

  liste->clear();
  for (int i = 0; texts && i < n; ++i) {
    assertions->push_back(texts[i]);
    fl_add_browser_Sline(liste, texts[i]);
  }
}

// Frees the list as well, so a pointer taken from value is no longer valid afterwards.
OFD_ASSERTION_form::~OFD_ASSERTION_form() {
  if (window) window->hide();
  delete window;
  delete assertions;
}

namespace {

// Browser lines are numbered from 1; a missing line reads as empty.
std::string line_text(Fl_Browser* b, int i) {
  const char* t = b->text(i);
  return t ? std::string(t) : std::string();
}

// The add step: the field's assertion appended to the list, or an alert.
void add_assertion(Fl_Browser* liste, Fl_Input* field, visugrafcet& canvas) {
  // Spaces at both ends are trimmed first, so an input that is blank or only spaces is ignored
  // without any alert.
  const std::string a = cancel_begin_end_spaces(field->value() ? field->value() : "");
  if (a.empty()) return;
  // Looks for an existing line that matches the trimmed text exactly.
  for (int i = 1; i <= liste->size(); ++i) {
    if (line_text(liste, i) == a) {
      qor_ui::show_alert("Assertion already defined!");
      return;
    }
  }
  // The chart decides validity, so the expression can only use variables from the chart's I/O
  // lists.
  if (!canvas.grafcet.expression_valide(a)) {
    qor_ui::show_alert("\"" + a + "\"\n" +
                       " is not a CORRECT EXPRESSION (missing operator or undefined variable in "
                       "the I/O list)");
    return;
  }
  fl_add_browser_Sline(liste, a);
}

}  // namespace

// The parent window is disabled while the loop runs; add and del are handled inside the loop,
// while OK and cancel end it.
int OFD_ASSERTION_form::activation(visugrafcet& canvas) {
  if (parent) parent->deactivate();
  Fl_Widget* w = boucle_dialogue(window, "", bouton_ok, bouton_cancel, [&](Fl_Widget* x) {
    if (x == bouton_add) add_assertion(liste, assertion, canvas);
    if (x == bouton_del) supprime_ligne_choisie(liste);
  });
  // Cleared on either outcome, so after cancel, value gives an empty list rather than the texts
  // passed to the constructor.
  assertions->clear();

  // On OK, the list takes the browser's lines in the order they are shown.
  if (w == bouton_ok) {
    for (int i = 1; i <= liste->size(); ++i) {
      assertions->push_back(line_text(liste, i));
      std::cerr << *assertions << std::endl;
    }
  }
  // The parent is enabled again on both outcomes.
  if (parent) parent->activate();
  return w == bouton_ok ? 1 : 0;
}

// The form keeps ownership of the list.
std::list<std::string>* OFD_ASSERTION_form::value() { return assertions; }
