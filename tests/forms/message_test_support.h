// Reads the open common dialog's message box: its label, the text the
// toolkit draws for that label, and the dialog's width; then closes it.
// Include after <gtest/gtest.h>.
#ifndef QOR_MESSAGE_TEST_SUPPORT_H
#define QOR_MESSAGE_TEST_SUPPORT_H

#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "forms_test_support.h"

namespace forms_test {

struct shown_message {
  bool seen = false;
  std::string label;
  std::string drawn;     // the drawn pieces, one after the other
  bool symbol = false;   // some of the label was drawn as a symbol
  int width = 0;         // of the dialog window
};

// The message box of a common dialog: its left-aligned wrapping label.
inline Fl_Widget* message_box(Fl_Group* g) {
  return find_widget(g, [](Fl_Widget* w) {
    const Fl_Align a = w->align();
    return w->label() && (a & FL_ALIGN_WRAP) && (a & FL_ALIGN_LEFT);
  });
}

// What fl_draw makes of a label, as a widget draws it.
inline void draw_label(const char* label, shown_message& m) {
  recording r;
  fl_draw(label, 0, 0, 100000, 100000, Fl_Align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE), nullptr, 1);
  for (const std::string& c : r.rec.calls) {
    if (c.rfind("text '", 0) == 0) {
      const std::size_t end = c.rfind('\'');
      m.drawn += c.substr(6, end - 6);
    } else if (c.rfind("path", 0) == 0) {
      m.symbol = true;
    }
  }
}

// Waits for a modal dialog other than the given window, notes what its
// message box shows and closes the dialog.
inline ui_script::step read_message(shown_message& m, const Fl_Window* besides = nullptr) {
  return [&m, besides] {
    Fl_Window* d = Fl::modal();
    if (!d || d == besides) return false;
    Fl_Widget* box = message_box(d);
    if (!box) return false;
    m.seen = true;
    m.label = box->label();
    m.width = d->w();
    draw_label(box->label(), m);
    Fl::handle(FL_CLOSE, d);
    return true;
  };
}

// The text without its line ends.
inline std::string joined(std::string s) {
  std::string out;
  for (char c : s)
    if (c != '\n') out += c;
  return out;
}

}  // namespace forms_test

#endif
