// The wait form, shown while a long operation runs.
#include "formspp.h"

#include "g_time.h"
#include "formspp_text.h"

// Builds a 600 by 60 window, copies the text into its label and shows it at the mouse.
OFD_wait_form::OFD_wait_form(const std::string& text) : window(nullptr), message(nullptr) {
  window = new Fl_Window(600, 60, "travail en cours ...");
  window->box(FL_NO_BOX);
  new Fl_Box(FL_UP_BOX, 0, 0, 600, 60, "");
  message = new Fl_FormsText(FL_NO_BOX, 10, 10, 580, 40);
  formspp_ctext copy(text);
  message->copy_label(copy.get());
  message->align(FL_ALIGN_INSIDE);
  message->labelsize(FL_NORMAL_SIZE);
  fl_end_form();
  fl_show_form(window, FL_PLACE_MOUSE, FL_TRANSIENT, "travail en cours ...");
  // Handles pending events once so the form can be drawn before the caller starts its long
  // operation.
  Fl::check();
  usleep(1000);
}

OFD_wait_form::~OFD_wait_form() {
  window->hide();
  delete window;
}
