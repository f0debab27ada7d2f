// The editor's dialogs: a step, a transition condition, the input or output
// declarations and the assertions. Each works on a copy; activation returns
// 1 for OK and 0 for cancel or a closed window.
#ifndef QOR_VISUGRAFCET_FORMS_H
#define QOR_VISUGRAFCET_FORMS_H

#include <list>
#include <string>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include "gt_norm.h"

// Declared only by name; the transition and assertion dialogs take the canvas by reference.
class visugrafcet;

class OFD_step_form {
 public:
  Fl_Window* window;
  Fl_Window* parent;
  Fl_Widget* texte_actions;
  Fl_Widget* texte_conditions;
  Fl_Input* numero;
  Fl_Widget* texte_type;
  Fl_Button* boutons_type[9];  // N, I, M, Bm, Em, E, Ei, Se, Sei
  Fl_Button* bouton_ok;
  Fl_Button* bouton_cancel;
  // Fifteen action rows: noms_actions[k] and conditions_actions[k] belong to the same action.
  Fl_Input* noms_actions[15];
  Fl_Input* conditions_actions[15];
  // The copy of the step that the dialog works on.
  tpen_etape etape;

  OFD_step_form(Fl_Window* parent, const tpen_etape& step);
  ~OFD_step_form();
  // Copying is deleted, so the raw widget pointers belong to one dialog object.
  OFD_step_form(const OFD_step_form&) = delete;
  OFD_step_form& operator=(const OFD_step_form&) = delete;
  // The declared inputs and outputs come as count and table pairs.
  int activation(int nb_inputs, const gt_declaration_variables* inputs, int nb_outputs,
                 const gt_declaration_variables* outputs);
  tpen_etape value();
};

class OFD_trans_form {
 public:
  Fl_Window* window;
  Fl_Window* parent;
  Fl_Input* evenement;
  Fl_Input* booleen;
  Fl_Button* bouton_ok;
  Fl_Button* bouton_cancel;
  // The copy of the transition that the dialog works on.
  tpen_transition transition;

  OFD_trans_form(Fl_Window* parent, const tpen_transition& transition);
  ~OFD_trans_form();
  OFD_trans_form(const OFD_trans_form&) = delete;
  OFD_trans_form& operator=(const OFD_trans_form&) = delete;
  int activation(visugrafcet& canvas);
  tpen_transition value();
};

class OFD_IO_form {
 public:
  Fl_Window* window;
  Fl_Window* parent;
  Fl_Browser* liste;
  Fl_Button* bouton_add;
  Fl_Button* bouton_del;
  Fl_Input* nom;
  Fl_Button* bouton_event;
  Fl_Widget* titre;
  Fl_Button* bouton_ok;
  Fl_Button* bouton_cancel;
  // The declarations being edited, held as a pointer to a list, the same type that value returns.
  std::list<gt_declaration_variables>* declarations;

  // n is the number of declarations in table.
  OFD_IO_form(Fl_Window* parent, std::string word, int n, const gt_declaration_variables* table);
  ~OFD_IO_form();
  OFD_IO_form(const OFD_IO_form&) = delete;
  OFD_IO_form& operator=(const OFD_IO_form&) = delete;
  int activation();
  std::list<gt_declaration_variables>* value();
};

class OFD_ASSERTION_form {
 public:
  Fl_Window* window;
  Fl_Window* parent;
  Fl_Browser* liste;
  Fl_Input* assertion;
  Fl_Button* bouton_add;
  Fl_Button* bouton_del;
  Fl_Button* bouton_ok;
  Fl_Button* bouton_cancel;
  std::list<std::string>* assertions;

  // n is the number of strings in texts.
  OFD_ASSERTION_form(Fl_Window* parent, std::string word, int n, const std::string* texts);
  ~OFD_ASSERTION_form();
  OFD_ASSERTION_form(const OFD_ASSERTION_form&) = delete;
  OFD_ASSERTION_form& operator=(const OFD_ASSERTION_form&) = delete;
  int activation(visugrafcet& canvas);
  std::list<std::string>* value();
};

#endif
