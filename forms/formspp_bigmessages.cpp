// The long-message window: a text listed line by line, with a save button.
#include "formspp.h"

#include <fstream>

#include "g_time.h"
#include "formspp_text.h"

namespace {

// Keeps the window within what the window system can show.
int clamp_width(int width) {
  if (width < 0) return 0;
  if (width > 5000) return 5000;
  return width;
}

void save_text(const std::string& text) {
  const char* name = fl_choix_fichier_forms("save message", "", "*.txt", "");
  if (!name) return;
  std::ofstream out(name, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out) return;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

void fl_show_Sbigmessages(const std::string& text, int width) {
  const int w = clamp_width(width) * 6;
  Fl_Window* window = new Fl_Window(w + 10, 570, "Messages");
  Fl_Multi_Browser* list = new Fl_Multi_Browser(5, 10, w, 500);
  // every line shown as written: no UTF-8 text holds this byte (with 0 the
  // toolkit reads past an empty line)
  list->format_char('\xff');
  Fl_Button* quit = new Fl_Button(250, 530, 50, 30, "Quit");
  Fl_Button* save = new Fl_Button(80, 530, 50, 30, "save");
  window->end();
  window->set_modal();

  std::string rest;
  fl_add_browser_Sline(list, next_record(text, '\n', rest));
  while (!rest.empty()) {
    const std::string line = next_record(rest, '\n', rest);
    fl_add_browser_Sline(list, line);
  }

  window->show();
  for (;;) {
    Fl::check();
    Fl_Widget* got = Fl::readqueue();
    if (got == save) save_text(text);
    usleep(1000);
    if (got == quit || !window->shown()) break;
  }
  delete window;
}
