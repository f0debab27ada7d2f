// Helpers of the dialog tests: a main window with a canvas, the qor_ui seam
// replaced by recorders, and the error stream captured.
// Include after <gtest/gtest.h>.
#ifndef QOR_DIALOG_TEST_SUPPORT_H
#define QOR_DIALOG_TEST_SUPPORT_H

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Window.H>
#include <FL/forms.H>

#include "forms_test_support.h"
#include "qor_ui.h"
#include "visugrafcet.h"

namespace dialog_test {

// The forms layer set up as the program's start-up does it (forms
// coordinates then count from the top).
inline void init_forms() {
  static bool done = false;
  if (done) return;
  done = true;
  static char name[] = "test_editor";
  static char* argv[] = {name, nullptr};
  int argc = 1;
  fl_initialize(&argc, argv, nullptr, nullptr, 0);
}

// Every message the editor shows, one text per box (the three lines of
// show_message joined with '\n').
struct messages {
  static std::vector<std::string>& shown() {
    static std::vector<std::string> v;
    return v;
  }
  static void message(const char* a, const char* b, const char* c) {
    shown().push_back(std::string(a ? a : "") + "\n" + (b ? b : "") + "\n" + (c ? c : ""));
  }
  static void text(const std::string& t) { shown().push_back(t); }

  messages() {
    shown().clear();
    qor_ui::show_message = message;
    qor_ui::show_messages = text;
    qor_ui::show_alert = text;
  }
  ~messages() { qor_ui::reset(); }
  messages(const messages&) = delete;
  messages& operator=(const messages&) = delete;
};

// The standard error stream, kept while it lives.
class captured_cerr {
  std::ostringstream text_;
  std::streambuf* saved_;

 public:
  captured_cerr() : saved_(std::cerr.rdbuf(text_.rdbuf())) {}
  ~captured_cerr() { std::cerr.rdbuf(saved_); }
  captured_cerr(const captured_cerr&) = delete;
  captured_cerr& operator=(const captured_cerr&) = delete;
  std::string text() const { return text_.str(); }
};

// The main window with a canvas on it, shown.
struct main_window {
  Fl_Window* window;
  visugrafcet canvas;

  main_window() : window((init_forms(), new Fl_Window(0, 0, 880, 670))) {
    window->end();
    canvas.fl_add_visugrafcet(window, 10, 60, 830, 570, 50, 30);
    window->show();
    Fl::check();
  }
  ~main_window() {
    canvas.fl_sup_visugrafcet();
    window->hide();
    delete window;
    Fl::check();
  }
  main_window(const main_window&) = delete;
  main_window& operator=(const main_window&) = delete;
};

inline gt_declaration_variables decl(const std::string& type, std::string name) {
  return gt_declaration_variables(type, &name);
}

// Replaces a table of the chart by the given declarations.
inline void set_table(int& count, gt_declaration_variables*& table,
                      const std::vector<gt_declaration_variables>& v) {
  delete[] table;
  count = static_cast<int>(v.size());
  table = nullptr;
  if (v.empty()) return;
  table = new gt_declaration_variables[v.size()];
  for (std::size_t i = 0; i < v.size(); ++i) table[i] = v[i];
}

// A step of the chart with the given actions (output index, qualifier, condition).
inline void add_step(tpen_fichier& chart, int number, const std::list<tpen_action>& actions) {
  std::list<tpen_action> copy(actions);
  tpen_etape s(2, number, 2, 2 + 3 * chart.nb_etapes, &copy);
  chart.add_fin_etape(s);
}

// The lines of a list, first to last.
inline std::vector<std::string> lines(Fl_Browser* b) {
  std::vector<std::string> v;
  for (int i = 1; i <= b->size(); ++i) v.push_back(b->text(i));
  return v;
}

}  // namespace dialog_test

#endif
