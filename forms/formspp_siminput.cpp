// The simulator input panel: signal and sticky check lists, GO, INIT and QUIT.
#include "formspp_simulator.h"

#include <iostream>

#include "g_time.h"
#include "formspp.h"
#include "formspp_text.h"

namespace {

// Creates the button in whatever group is current, so the window or host that the caller opened
// receives it; every panel button uses font 8 at size 12.
Fl_Widget* panel_button(int x, int y, int w, int h, const char* label) {
  Fl_Button* b = fl_add_button(0, x, y, w, h, label);
  b->labelfont(8);
  b->labelsize(12);
  return b;
}

}  // namespace

OFD_simulator_input::OFD_simulator_input(int h)
    : window(nullptr), quit(nullptr), go(nullptr), init(nullptr), signals(nullptr),
      sticky(nullptr), count(0), own_window(true) {
  // 400 pixels wide so the two 180-pixel check lists fit side by side.
  window = new Fl_Window(400, h);
  window->box(FL_NO_BOX);
  // The window draws no box of its own, so this flat box fills the whole area as the panel's
  // background.
  new Fl_Box(FL_FLAT_BOX, 0, 0, 400, h, "");
  build(0, h);
  // Closes the window's group so that widgets made later do not land in it.
  fl_end_form();
  // Not transient: a modal panel would swallow the clicks of every other one.
  fl_show_form(window, FL_PLACE_MOUSE, FL_FULLBORDER, "Inputs Pannel");
}

OFD_simulator_input::OFD_simulator_input(Fl_Window* host, int x, int h)
    : window(host), quit(nullptr), go(nullptr), init(nullptr), signals(nullptr),
      sticky(nullptr), count(0), own_window(false) {
  // With no host every widget pointer stays null: add then does nothing, and check and eval report
  // QUIT at once because closed sees no window.
  if (!host) {
    std::cerr << "OFD_simulator_input: no host window" << std::endl;
    return;
  }
  // The host is opened only while the panel builds, and the previous current group is restored
  // afterwards, so the caller's later widgets go where they went before.
  Fl_Group* saved = Fl_Group::current();
  host->begin();
  build(x, h);
  Fl_Group::current(saved);
}

void OFD_simulator_input::build(int x, int h) {
  fl_add_Stext(FL_NO_BOX, x + 80, 10, 40, 20, "Signal");
  fl_add_Stext(FL_NO_BOX, x + 280, 10, 40, 20, "Sticky");
  // Both lists leave 30 pixels above for the headings and 40 below for the button row at h - 30.
  signals = new Fl_Check_Browser(x + 10, 30, 180, h - 70);
  signals->type(FL_MULTI_BROWSER);
  sticky = new Fl_Check_Browser(x + 210, 30, 180, h - 70);
  sticky->type(FL_MULTI_BROWSER);
  go = panel_button(x + 180, h - 30, 60, 20, "GO");
  init = panel_button(x + 10, h - 30, 60, 20, "INIT");
  quit = panel_button(x + 330, h - 30, 60, 20, "QUIT");
}

OFD_simulator_input::~OFD_simulator_input() {
  if (window) window->hide();
  names.clear();
  // A host window is only hidden, never deleted, and it keeps the widgets built into it.
  if (own_window) delete window;
}

void OFD_simulator_input::add(const std::string& name) {
  if (!signals) return;
  names.push_back(name);
  count++;
  formspp_ctext text(name);
  // Name i goes to line i of both lists, so check and eval read a signal and its sticky flag with
  // the same 1-based index.
  signals->add(text.get(), 0);
  sticky->add(text.get(), 0);
}

// The window taken from the queue (closed from its title bar), or a window
// no longer shown: no button can be pressed any more.
bool OFD_simulator_input::closed(Fl_Widget* taken) const {
  return !window || taken == window || !window->shown();
}

void OFD_simulator_input::check(int* init_out, int* quit_out, int* values) {
  int spare_init = 0, spare_quit = 0;
  if (!init_out) init_out = &spare_init;
  if (!quit_out) quit_out = &spare_quit;
  // Polls every millisecond until GO, INIT or QUIT arrives, and ignores any other widget taken
  // from the queue; on QUIT, init_out is left as it was.
  for (;;) {
    Fl::check();
    Fl_Widget* w = Fl::readqueue();
    bool done = true;
    if ((w && w == quit) || closed(w)) {
      *quit_out = 1;
    } else {
      *quit_out = 0;
      if (w && w == init) {
        signals->check_none();
        *init_out = 1;
      } else {
        *init_out = 0;
        if (w && w == go) {
          // values must hold one entry per added name. Example: if signal 2 is checked and not
          // sticky, values[1] becomes 1 and its check is then cleared for the next step, while a
          // sticky signal stays checked.
          for (int i = 1; i <= static_cast<int>(names.size()); i++) {
            if (values) values[i - 1] = signals->checked(i) ? 1 : 0;
            if (!sticky->checked(i)) signals->checked(i, 0);
          }
        } else {
          done = false;
        }
      }
    }
    usleep(1000);
    if (done) return;
  }
}

void OFD_simulator_input::eval(int* quit_out, int* values) {
  int spare_quit = 0;
  if (!quit_out) quit_out = &spare_quit;
  Fl::check();
  Fl_Widget* w = Fl::readqueue();
  if ((w && w == quit) || closed(w)) {
    *quit_out = 1;
  } else {
    *quit_out = 0;
    // This is the reverse of GO: values are written into the check marks, and any non-zero entry
    // checks its signal.
    if (values)
      for (int i = 1; i <= static_cast<int>(names.size()); i++)
        signals->checked(i, values[i - 1] != 0);
  }
  usleep(1000);
}
