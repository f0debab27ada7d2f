// The simulator panels: an input panel of check boxes stepped with GO, INIT
// and QUIT, and an output panel of coloured lamps shown page by page. Each
// opens a window of its own or places its widgets inside a host window.
#ifndef QOR_FORMSPP_SIMULATOR_H
#define QOR_FORMSPP_SIMULATOR_H

#include <list>
#include <string>
#include <vector>

#include <FL/forms.H>
#include <FL/Fl_Check_Browser.H>

class OFD_simulator_input {
  Fl_Window* window;  // its own window, or the host window
  Fl_Widget* quit;
  Fl_Widget* go;
  Fl_Widget* init;
  Fl_Check_Browser* signals;  // the inputs' values
  Fl_Check_Browser* sticky;   // inputs that keep their value after GO
  std::list<std::string> names;
  int count;
  bool own_window;

  void build(int x, int h);
  bool closed(Fl_Widget* taken) const;

 public:
  explicit OFD_simulator_input(int h);
  OFD_simulator_input(Fl_Window* host, int x, int h);
  ~OFD_simulator_input();
  OFD_simulator_input(const OFD_simulator_input&) = delete;
  OFD_simulator_input& operator=(const OFD_simulator_input&) = delete;

  void add(const std::string& name);
  // Waits for GO, INIT or QUIT. A panel whose window was closed (or is not
  // shown) can take no button, so that counts as QUIT, here and in eval.
  void check(int* init, int* quit, int* values);
  // One poll that shows the values unless QUIT was taken.
  void eval(int* quit, int* values);
};

class OFD_simulator_output {
  Fl_Window* window;  // its own window, or the host window
  int x_offset;
  std::string* names;  // new[], parallel to values
  int count;
  int page;
  int per_page;  // lamps per page, 0 when the panel is too low for one
  std::list<std::string> name_list;
  std::vector<Fl_Widget*> lamps;  // the lamps of one page
  Fl_Browser* browser;
  Fl_Widget* plus;
  Fl_Widget* minus;
  int* values;  // new[], parallel to names
  bool own_window;

  void build(int h);
  void hide_lamps();
  void refill();
  int last_page() const;

 public:
  OFD_simulator_output(int h, const char* title);
  // The label keeps the name by pointer: the caller keeps it alive.
  OFD_simulator_output(Fl_Window* host, int x, int h, const char* name);
  ~OFD_simulator_output();
  OFD_simulator_output(const OFD_simulator_output&) = delete;
  OFD_simulator_output& operator=(const OFD_simulator_output&) = delete;

  void add(const std::string& name);
  void eval(int* values);
  void next_page();
  void previous_page();
  void internal_colorise(int k);
  Fl_Widget* my_plus_button() { return plus; }
  Fl_Widget* my_moins_button() { return minus; }
  void check() {}
};

void OFD_simulator_output_callback_plus(Fl_Widget*, void* panel);
void OFD_simulator_output_callback_moins(Fl_Widget*, void* panel);

#endif
