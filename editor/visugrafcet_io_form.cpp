// The input/output declarations dialog.
#include "visugrafcet_forms.h"
#include "visugrafcet_boucle.h"

#include <iostream>

#include <FL/Fl.H>
#include <FL/forms.H>

#include "formspp.h"
#include "g_time.h"
#include "gt_lisible.h"
#include "list_templates.h"
#include "qor_ui.h"
#include "Stringpp.h"

namespace {

// A button with a Times label at size 12.
Fl_Button* small_button(uchar type, int x, int y, int w, int h, const char* label) {
  Fl_Button* b = fl_add_button(type, x, y, w, h, label);
  b->labelfont(FL_TIMES);
  b->labelsize(12);
  return b;
}

// A normal button with a bold label at size 12.
Fl_Button* bold_button(int x, int y, int w, int h, const char* label) {
  Fl_Button* b = fl_add_button(FL_NORMAL_BUTTON, x, y, w, h, label);
  fl_set_object_lstyle(b, FL_BOLD_STYLE);
  b->labelsize(12);
  return b;
}

// A signal line read back: "event NAME" or "bool NAME".
gt_declaration_variables read_line(const std::string& line) {
  std::string name;
  // Lines are written as "event NAME" or "bool NAME", so the first four characters choose the
  // type. Any line not starting with "even" is read as bool.
  if (my_before(line, 4) == "even") {
    // The name follows the prefix and its space: "event " is six characters, "bool " is five. For
    // example, "event go" gives "go".
    name = my_after(line, 6);
    return gt_declaration_variables("event", &name);
  }
  name = my_after(line, 5);
  return gt_declaration_variables("bool", &name);
}

// A missing line text, such as an index out of range, reads as an empty string.
std::string line_text(Fl_Browser* b, int i) {
  const char* t = b->text(i);
  return t ? std::string(t) : std::string();
}

}  // namespace

// Builds the widgets, then copies the table into both the owned declarations list and the browser.
// The list is deleted in the destructor.
OFD_IO_form::OFD_IO_form(Fl_Window* p, std::string word, int n,
                         const gt_declaration_variables* table)
    : window(nullptr), parent(p), liste(nullptr), bouton_add(nullptr), bouton_del(nullptr),
      nom(nullptr), bouton_event(nullptr), titre(nullptr), bouton_ok(nullptr),
      bouton_cancel(nullptr), declarations(new std::list<gt_declaration_variables>) {
  window = fl_bgn_form(FL_NO_BOX, 590, 360);
  fl_add_box(FL_UP_BOX, 0, 0, 590, 360, "");
  // A hold browser keeps one selected line, which the delete button removes.
  liste = fl_add_browser(FL_HOLD_BROWSER, 350, 20, 230, 330, "");
  // every line shown as written: no UTF-8 text holds this byte (with 0 the
  // toolkit reads past an empty line)
  liste->format_char('\xff');
  bouton_add = small_button(FL_NORMAL_BUTTON, 40, 150, 80, 40, "add signal");
  bouton_del = small_button(FL_NORMAL_BUTTON, 160, 150, 80, 40, "del signal");
  nom = fl_add_input(FL_NORMAL_INPUT, 80, 60, 200, 30, "");
  nom->labelfont(FL_TIMES);
  nom->labelsize(12);
  bouton_event = small_button(FL_TOGGLE_BUTTON, 20, 60, 50, 30, "Event");
  Fl_FormsText* t = fl_add_Stext(FL_NO_BOX, 30, 20, 260, 30, word + " monitor");
  t->align(FL_ALIGN_INSIDE);
  fl_set_object_lstyle(t, FL_BOLD_STYLE);
  t->labelsize(12);
  titre = t;
  bouton_ok = bold_button(60, 280, 40, 40, "OK");
  bouton_cancel = bold_button(170, 280, 60, 40, "cancel");
  fl_end_form();

  liste->clear();
  // A null table or n <= 0 leaves both the list and the browser empty.
  for (int i = 0; table && i < n; ++i) {
    declarations->push_back(table[i]);
    // This is the same "type name" format that read_line parses back.
    fl_add_browser_Sline(liste, table[i].typev() + " " + table[i].nom());
  }
}

OFD_IO_form::~OFD_IO_form() {
  if (window) window->hide();
  delete window;
  delete declarations;
}

namespace {

// The add step: the name field's signal appended to the list, or an alert.
void add_signal(Fl_Browser* liste, Fl_Input* nom, Fl_Button* bouton_event) {
  // Surrounding spaces are trimmed, and an empty name is ignored without an alert.
  const std::string s = cancel_begin_end_spaces(nom->value() ? nom->value() : "");
  if (s.empty()) return;
  if (char_occurences(s, ' ') > 0) {
    qor_ui::show_alert("Space char forbiden in I/O signal!");
    return;
  }
  // a name the chart file could not read back
  if (!texte_gt_lisible(s)) {
    qor_ui::show_alert(
        "Forbidden char in I/O signal: a double quote, - / @ ^ |, a tab or a non-ASCII "
        "character!");
    return;
  }
  const std::string line = (bouton_event->value() ? "event " : "bool ") + s;
  // Browser lines are numbered from 1. Duplicates are checked by name only, so an existing "bool
  // x" also blocks "event x".
  for (int i = 1; i <= liste->size(); ++i) {
    if (read_line(line_text(liste, i)).nom() == s) {
      qor_ui::show_alert("signal already defined!");
      return;
    }
  }
  fl_add_browser_Sline(liste, line);
  // The fields are reset only after a successful add, so a rejected name stays in the field for
  // correction.
  fl_set_Sinput(nom, "");
  bouton_event->value(0);
}

}  // namespace

// Disables the parent while the modal loop runs; the loop's callback handles add and delete.
// Returns 1 only when OK closes the dialog.
int OFD_IO_form::activation() {
  if (parent) parent->deactivate();
  Fl_Widget* w = boucle_dialogue(window, "", bouton_ok, bouton_cancel, [this](Fl_Widget* x) {
    if (x == bouton_add) add_signal(liste, nom, bouton_event);
    if (x == bouton_del) supprime_ligne_choisie(liste);
  });
  // The list is cleared on every exit, so after cancel value() gives an empty list; callers must
  // check the return value first.
  declarations->clear();

  // The list is rebuilt from the browser lines, so it holds every add and delete made in the
  // dialog.
  if (w == bouton_ok) {
    for (int i = 1; i <= liste->size(); ++i) {
      declarations->push_back(read_line(line_text(liste, i)));
      // The whole list so far is printed to standard error after each line is added.
      std::cerr << *declarations << std::endl;
    }
  }
  if (parent) parent->activate();
  return w == bouton_ok ? 1 : 0;
}

// Points to the form's own list, which lives only as long as the form.
std::list<gt_declaration_variables>* OFD_IO_form::value() { return declarations; }
