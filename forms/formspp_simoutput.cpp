// The simulator output panel: named outputs with coloured lamps, paged with
// the "+" and "-" buttons.
#include "formspp_simulator.h"

#include <iostream>

#include "formspp_text.h"

namespace {

// Upper bound on lamps per page, however tall the panel is.
const int max_lamps = 32768;

// Example: h = 245 gives (245 - 85) / 16 = 10 lamps, one per 16-pixel browser row. The subtraction
// is done in long long so a very negative h cannot overflow, and a negative count becomes 0.
int lamps_for(int h) {
  const long long n = (static_cast<long long>(h) - 85) / 16;
  if (n < 0) return 0;
  return n > max_lamps ? max_lamps : static_cast<int>(n);
}

// The values 1 and 0 each have their own colour; any other value, including the 2 that add gives a
// new output, gets a third.
Fl_Color lamp_colour(int value) {
  if (value == 1) return 216;
  if (value == 0) return 95;
  return 88;
}

Fl_Widget* panel_button(int x, int y, int w, int h, const char* label,
                        Fl_Callback* cb, void* panel) {
  Fl_Button* b = fl_add_button(0, x, y, w, h, label);
  b->labelfont(8);
  b->labelsize(12);
  // The panel pointer is the callback's user data, which the destructor clears.
  b->callback(cb, panel);
  return b;
}

}  // namespace

void OFD_simulator_output_callback_plus(Fl_Widget*, void* panel) {
  // Does nothing once the panel's destructor has cleared the button's user data.
  if (panel) static_cast<OFD_simulator_output*>(panel)->next_page();
}

void OFD_simulator_output_callback_moins(Fl_Widget*, void* panel) {
  if (panel) static_cast<OFD_simulator_output*>(panel)->previous_page();
}

OFD_simulator_output::OFD_simulator_output(int h, const char* title)
    : window(nullptr), x_offset(0), names(nullptr), count(0), page(0), per_page(lamps_for(h)),
      browser(nullptr), plus(nullptr), minus(nullptr), values(nullptr), own_window(true) {
  window = new Fl_Window(240, h);
  window->box(FL_NO_BOX);
  new Fl_Box(FL_FLAT_BOX, 0, 0, 240, h, "");
  plus = panel_button(70, h - 30, 20, 20, "+", OFD_simulator_output_callback_plus, this);
  minus = panel_button(30, h - 30, 20, 20, "-", OFD_simulator_output_callback_moins, this);
  build(h);
  fl_end_form();
  // Not transient: a modal panel would swallow the clicks of every other one.
  fl_show_form(window, FL_PLACE_MOUSE, FL_FULLBORDER, title);
  // The window keeps its own copy of the title, so the caller's text need not outlive it.
  window->copy_label(title);
}

OFD_simulator_output::OFD_simulator_output(Fl_Window* host, int x, int h, const char* name)
    : window(host), x_offset(x), names(nullptr), count(0), page(0), per_page(lamps_for(h)),
      browser(nullptr), plus(nullptr), minus(nullptr), values(nullptr), own_window(false) {
  if (!host) {
    std::cerr << "OFD_simulator_output: no host window" << std::endl;
    // With no lamps, build never runs and browser stays null; refill and eval then do nothing, and
    // add only records the name.
    per_page = 0;
    return;
  }
  Fl_Group* saved = Fl_Group::current();
  host->begin();
  Fl_FormsText* label = new Fl_FormsText(FL_NO_BOX, x + 80, 10, 40, 20, name);
  label->align(FL_ALIGN_LEFT);
  plus = panel_button(x + 150, h - 30, 20, 20, "+", OFD_simulator_output_callback_plus, this);
  minus = panel_button(x + 70, h - 30, 20, 20, "-", OFD_simulator_output_callback_moins, this);
  build(h);
  Fl_Group::current(saved);
}

void OFD_simulator_output::build(int h) {
  browser = new Fl_Browser(x_offset + 20, 30, 198, h - 68);
  lamps.resize(static_cast<std::size_t>(per_page));
  for (int k = 0; k < per_page; k++) {
    // Lamp k sits left of browser row k, at y = 34 + 16k. All lamps stay hidden until refill shows
    // those of the current page.
    Fl_Box* lamp = new Fl_Box(FL_FLAT_BOX, x_offset + 7, 34 + 16 * k, 10, 12, "");
    lamp->labelfont(8);
    lamp->align(FL_ALIGN_INSIDE | FL_ALIGN_LEFT);
    lamp->hide();
    lamps[static_cast<std::size_t>(k)] = lamp;
  }
}

OFD_simulator_output::~OFD_simulator_output() {
  delete[] names;
  delete[] values;
  // The host keeps the paging buttons: they must not reach this panel again.
  if (plus) plus->user_data(nullptr);
  if (minus) minus->user_data(nullptr);
  if (window) window->hide();
  name_list.clear();
  // A host window is only hidden, and it keeps the browser and lamps.
  if (own_window) delete window;
}

int OFD_simulator_output::last_page() const {
  // Pages are 0-based. Example: 25 outputs at 10 per page give (25 - 1) / 10 = 2; with no outputs,
  // (0 - 1) / 10 truncates to 0.
  return per_page > 0 ? (count - 1) / per_page : 0;
}

void OFD_simulator_output::hide_lamps() {
  for (Fl_Widget* lamp : lamps) lamp->hide();
}

void OFD_simulator_output::refill() {
  if (!browser) return;
  browser->clear();
  for (int k = 0; k < per_page; k++) {
    // j is the index of row k in names and values. Example: page 1 at 10 per page shows names 10
    // to 19, and a short last page shows fewer lamps.
    const long long j = k + static_cast<long long>(page) * per_page;
    if (j >= count) break;
    formspp_ctext text(names[j]);
    browser->add(text.get());
    internal_colorise(k);
    lamps[static_cast<std::size_t>(k)]->show();
  }
}

void OFD_simulator_output::add(const std::string& name) {
  name_list.push_back(name);
  // names and values grow by one on each call, copied into arrays one element larger.
  std::string* more_names = new std::string[static_cast<std::size_t>(count) + 1];
  int* more_values = new int[static_cast<std::size_t>(count) + 1];
  for (int i = 0; i < count; i++) {
    more_names[i] = names[i];
    more_values[i] = values[i];
  }
  delete[] names;
  delete[] values;
  names = more_names;
  values = more_values;
  names[count] = name;
  // A new output starts at 2 and shows the third colour until eval gives it a value.
  values[count] = 2;
  count++;
  hide_lamps();
  // Moves forward at most one page. Example: at 10 per page, the eleventh name makes last_page 1,
  // so page 0 becomes page 1 and the new name shows.
  if (page < last_page()) page++;
  refill();
}

void OFD_simulator_output::next_page() {
  // Every lamp is hidden first, so the lamps below the last name of a short page stay hidden after
  // refill.
  hide_lamps();
  if (page < last_page()) page++;
  refill();
}

void OFD_simulator_output::previous_page() {
  hide_lamps();
  if (page > 0) page--;
  refill();
}

void OFD_simulator_output::internal_colorise(int k) {
  if (k < 0 || k >= per_page) return;
  const long long j = k + static_cast<long long>(page) * per_page;
  if (j >= count) return;
  Fl_Widget* lamp = lamps[static_cast<std::size_t>(k)];
  const Fl_Color c = lamp_colour(values[j]);
  // Redraws only when the colour changes; the selection colour is set along with it.
  if (lamp->color() != c) {
    lamp->color(c);
    lamp->selection_color(56);
    lamp->redraw();
  }
}

void OFD_simulator_output::eval(int* given) {
  // given must hold count entries. Only lamps visible together with their parents are recoloured.
  if (given)
    for (int i = 0; i < count; i++) values[i] = given[i];
  for (int k = 0; k < per_page; k++)
    if (lamps[static_cast<std::size_t>(k)]->visible_r()) internal_colorise(k);
}
