// Text wrappers for input fields, labels and browsers.
#include "formspp.h"

#include <cstring>

#include "formspp_text.h"

void fl_set_Sinput(Fl_Widget* input, const std::string& text) {
  // Any widget that is not a text input is ignored.
  Fl_Input_* field = dynamic_cast<Fl_Input_*>(input);
  if (!field) return;
  formspp_ctext copy(text);
  field->value(copy.get());
}

Fl_FormsText* fl_add_Stext(Fl_Boxtype box, int x, int y, int w, int h, const std::string& label) {
  Fl_FormsText* t = new Fl_FormsText(box, x, y, w, h);
  t->align(FL_ALIGN_LEFT);
  formspp_ctext copy(label);
  t->copy_label(copy.get());  // owned by the widget
  return t;
}

void fl_add_browser_Sline(Fl_Widget* browser, const std::string& line) {
  Fl_Browser* b = dynamic_cast<Fl_Browser*>(browser);
  if (!b) return;
  formspp_ctext copy(line);
  b->add(copy.get(), nullptr);
}

void fl_replace_browser_Sline(Fl_Widget* browser, int line, const std::string& text) {
  Fl_Browser* b = dynamic_cast<Fl_Browser*>(browser);
  // Lines are 1-based; a line outside 1 to size() leaves the browser unchanged.
  if (!b || line < 1 || line > b->size()) return;
  formspp_ctext copy(text);
  b->text(line, copy.get());
}

// Returns 1 when the line was added, and 0 when an equal line is already there or browser is null.
// A line with no text compares as empty.
int fl_add_browser_Sline_if_new(Fl_Browser* browser, const std::string& line) {
  if (!browser) return 0;
  for (int i = 1; i <= browser->size(); i++) {
    const char* t = browser->text(i);
    if (!t) t = "";
    if (std::strlen(t) == line.size() && std::memcmp(t, line.data(), line.size()) == 0) return 0;
  }
  formspp_ctext copy(line);
  browser->add(copy.get(), nullptr);
  return 1;
}

void fl_set_object_Slabel(Fl_Widget* w, const std::string& label, int n) {
  if (!w) return;
  // An n below 0, or one not below the text's length, keeps the whole label. Example: "Signal"
  // with n = 3 becomes "Sig".
  const bool cut = n >= 0 && static_cast<std::string::size_type>(n) < label.size();
  formspp_ctext copy(cut ? label.substr(0, static_cast<std::string::size_type>(n)) : label);
  w->copy_label(copy.get());
}
