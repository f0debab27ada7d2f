/*
 * Tests the assertion dialog: its widget layout, and how adding, deleting, confirming or
 * abandoning edits change the chart's assertion table. The tests drive a running modal dialog
 * through ui_script. Each step finds widgets by type or label and fires their callbacks, as a user
 * would. After OK, the resulting list is checked in the table, in the messages shown and in what
 * the editor writes to cerr.
 */
#include <gtest/gtest.h>

#include <functional>

#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/forms.H>

#include "dialog_test_support.h"
#include "visugrafcet_forms.h"

using dialog_test::decl;
using dialog_test::lines;
using forms_test::find_label;
using forms_test::find_type;
using forms_test::ui_script;

namespace {

// Wraps each of the n strings in brackets so a whole table compares as one string, e.g. {"a", "b"}
// gives "[a][b]" and n of 0 gives "".
std::string texts(const std::string* t, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "[" + t[i] + "]";
  return s;
}

// Replaces the assertion table with v. An empty v leaves count 0 and a null pointer, the same
// state the editor leaves when its list is emptied. The pointer is nulled before the early return
// so it never dangles.
void set_assertions(tpen_fichier& g, const std::vector<std::string>& v) {
  delete[] g.table_assertions;
  g.nb_assertions = static_cast<int>(v.size());
  g.table_assertions = nullptr;
  if (v.empty()) return;
  g.table_assertions = new std::string[v.size()];
  for (std::size_t i = 0; i < v.size(); ++i) g.table_assertions[i] = v[i];
}

// A chart with the inputs a and b and a step numbered 2.
void chart(tpen_fichier& g) {
  dialog_test::set_table(g.nb_inputs, g.table_inputs, {decl("bool", "a"), decl("event", "b")});
  dialog_test::add_step(g, 2, {});
}

// Types text into the modal dialog's input and presses "add assertion"; it needs the dialog to be
// modal already.
void add(const char* text) {
  find_type<Fl_Input>(Fl::modal())->value(text);
  find_label(Fl::modal(), "add assertion")->do_callback();
}

}  // namespace

TEST(AssertionForm, Layout) {
  FORMS_NEED_DISPLAY();
  dialog_test::init_forms();
  const std::string table[] = {"a*b", "!X2"};
  // With no parent, the form still builds its window, and its browser lists the table's entries in
  // order.
  OFD_ASSERTION_form form(nullptr, "ASSERTIONS", 2, table);
  Fl_Window* w = form.window;
  EXPECT_EQ(w->w(), 630);
  EXPECT_EQ(w->h(), 360);
  EXPECT_EQ(w->box(), FL_NO_BOX);
  // Asserted rather than expected, because the loop below indexes children 0 to 7.
  ASSERT_EQ(w->children(), 8);
  struct place { int x, y, w, h; const char* label; };
  const place places[] = {{0, 0, 630, 360, ""},          {370, 20, 250, 330, ""},
                          {40, 150, 100, 40, "add assertion"}, {160, 150, 100, 40, "del assertion"},
                          {40, 60, 280, 30, "= TRUE"},  {30, 20, 260, 30, "ASSERTIONS monitor"},
                          {60, 280, 40, 40, "OK"},       {170, 280, 60, 40, "cancel"}};
  for (int i = 0; i < 8; ++i) {
    Fl_Widget* c = w->child(i);
    EXPECT_EQ(c->x(), places[i].x) << i;
    EXPECT_EQ(c->y(), places[i].y) << i;
    EXPECT_EQ(c->w(), places[i].w) << i;
    EXPECT_EQ(c->h(), places[i].h) << i;
    EXPECT_STREQ(c->label(), places[i].label) << i;
  }
  EXPECT_EQ(w->child(0)->box(), FL_UP_BOX);
  EXPECT_EQ(w->child(1), form.liste);
  EXPECT_EQ(w->child(2), form.bouton_add);
  EXPECT_EQ(w->child(3), form.bouton_del);
  EXPECT_EQ(w->child(4), form.assertion);
  EXPECT_EQ(w->child(6), form.bouton_ok);
  EXPECT_EQ(w->child(7), form.bouton_cancel);
  EXPECT_EQ(form.liste->type(), FL_HOLD_BROWSER);
  EXPECT_EQ(form.assertion->align(), FL_ALIGN_RIGHT);
  // Children 2 to 5 are the two buttons, the input and the title box.
  for (int i = 2; i <= 5; ++i) {
    EXPECT_EQ(w->child(i)->labelfont(), FL_TIMES) << i;  // the title is not bold
    EXPECT_EQ(w->child(i)->labelsize(), 12) << i;
  }
  // Only an optional inside bit is allowed, so the title is centred.
  EXPECT_EQ(w->child(5)->align() & ~FL_ALIGN_INSIDE, 0);
  EXPECT_EQ(form.bouton_ok->labelfont(), FL_HELVETICA_BOLD);
  EXPECT_EQ(form.bouton_cancel->labelsize(), 12);
  EXPECT_EQ(lines(form.liste), (std::vector<std::string>{"a*b", "!X2"}));
}

TEST(AssertionForm, AddValidatesAgainstInputsAndSteps) {
  FORMS_NEED_DISPLAY();
  dialog_test::main_window m;
  dialog_test::messages msgs;
  chart(m.canvas.grafcet);
  set_assertions(m.canvas.grafcet, {"a*b"});
  std::vector<std::vector<std::string>> seen;
  std::vector<std::string> fields;
  // Records the browser's rows and the input's text after each action, then returns true so the
  // script moves on.
  const auto probe = [&]() {
    seen.push_back(lines(find_type<Fl_Browser>(Fl::modal())));
    fields.push_back(find_type<Fl_Input>(Fl::modal())->value());
    return true;
  };
  // The first step waits for the dialog. The padded text is stored trimmed. The exact duplicate
  // and "a * zz" (zz is not an input) are refused with messages. The blank text leaves the list
  // unchanged without a message. Deleting row 1 drops "a*b".
  ui_script script({[]() { return Fl::modal() != nullptr; },
                    []() { add("  X2 + !a  "); return true; }, probe,
                    []() { add("X2 + !a"); return true; }, probe,
                    []() { add("a * zz"); return true; }, probe,
                    []() { add("   "); return true; }, probe,
                    []() {
                      // Browser rows count from 1, so this selects "a*b".
                      find_type<Fl_Browser>(Fl::modal())->value(1);
                      find_label(Fl::modal(), "del assertion")->do_callback();
                      return true;
                    },
                    probe,
                    []() { find_label(Fl::modal(), "OK")->do_callback(); return true; }});
  dialog_test::captured_cerr err;
  // OK makes assertions_handling return 1 and store the list.
  EXPECT_EQ(m.canvas.assertions_handling(), 1);
  EXPECT_TRUE(script.finished());
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], (std::vector<std::string>{"a*b", "X2 + !a"}));
  EXPECT_EQ(fields[0], "  X2 + !a  ");  // the field keeps its text
  EXPECT_EQ(seen[1], seen[0]);
  EXPECT_EQ(seen[2], seen[0]);
  EXPECT_EQ(fields[2], "a * zz");
  EXPECT_EQ(seen[3], seen[0]);
  EXPECT_EQ(seen[4], (std::vector<std::string>{"X2 + !a"}));
  EXPECT_EQ(msgs.shown(),
            (std::vector<std::string>{
                "Assertion already defined!",
                "\"a * zz\"\n is not a CORRECT EXPRESSION (missing operator or undefined variable in "
                "the I/O list)"}));
  EXPECT_EQ(texts(m.canvas.grafcet.table_assertions, m.canvas.grafcet.nb_assertions),
            "[X2 + !a]");
  EXPECT_NE(err.text().find("(X2 + !a)\n"), std::string::npos);
  // The main window is active again once the dialog closes.
  EXPECT_TRUE(m.window->active());
}

TEST(AssertionForm, OkEchoesTheListAndEmptyListClearsTheTable) {
  FORMS_NEED_DISPLAY();
  dialog_test::main_window m;
  chart(m.canvas.grafcet);
  set_assertions(m.canvas.grafcet, {"a", "b"});
  {
    OFD_ASSERTION_form form(m.window, "ASSERTIONS", 2, m.canvas.grafcet.table_assertions);
    ui_script script({[&]() {
      if (!form.window->shown()) return false;
      form.bouton_ok->do_callback();
      return true;
    }});
    dialog_test::captured_cerr err;
    EXPECT_EQ(form.activation(m.canvas), 1);
    // One echoed line per entry, each a growing prefix of the list in parentheses.
    EXPECT_EQ(err.text(), "(a)\n(a, b)\n");
    EXPECT_EQ(*form.value(), (std::list<std::string>{"a", "b"}));
  }
  // Called twice, this empties the two-entry list.
  const auto delete_first = []() {
    find_type<Fl_Browser>(Fl::modal())->value(1);
    find_label(Fl::modal(), "del assertion")->do_callback();
    return true;
  };
  ui_script script({[]() { return Fl::modal() != nullptr; },
                    delete_first, delete_first,
                    []() { find_label(Fl::modal(), "OK")->do_callback(); return true; }});
  EXPECT_EQ(m.canvas.assertions_handling(), 1);
  EXPECT_EQ(m.canvas.grafcet.nb_assertions, 0);
  EXPECT_EQ(m.canvas.grafcet.table_assertions, nullptr);
}

TEST(AssertionForm, CancelOrCloseChangeNothing) {
  FORMS_NEED_DISPLAY();
  dialog_test::messages msgs;
  // Two ways to end: the cancel button, or a close event sent to the modal window.
  const std::function<void()> endings[] = {
      []() { find_label(Fl::modal(), "cancel")->do_callback(); },
      []() { Fl::handle(FL_CLOSE, Fl::modal()); }};
  for (const auto& end : endings) {
    // A fresh window per ending, so one run cannot affect the next.
    dialog_test::main_window m;
    chart(m.canvas.grafcet);
    set_assertions(m.canvas.grafcet, {"a*b"});
    ui_script script({[]() { return Fl::modal() != nullptr; },
                      []() { add("RE2"); return true; },
                      [&]() { end(); return true; }});
    dialog_test::captured_cerr err;
    EXPECT_EQ(m.canvas.assertions_handling(), 0);
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(texts(m.canvas.grafcet.table_assertions, m.canvas.grafcet.nb_assertions), "[a*b]");
    // Nothing containing "(a*b" reaches cerr, so the list is not echoed.
    EXPECT_EQ(err.text().find("(a*b"), std::string::npos);
    EXPECT_TRUE(m.window->active());
  }
  EXPECT_TRUE(msgs.shown().empty());
}
