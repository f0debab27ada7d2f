/*
 * Drives the I/O signal dialog from inside its own modal loop and checks its layout, which names
 * it accepts or refuses, deletion, and what activation() returns. Each behaviour test builds a
 * ui_script from io_steps. A first step waits for the window to show. Every act is then followed
 * by a probe that records the list lines, the name field, the Event toggle and the count of
 * messages shown so far, and a last step presses OK. activation() runs the loop that executes
 * these steps, so the script must exist before the call and the probes are read only after it
 * returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/forms.H>

#include "dialog_test_support.h"
#include "visugrafcet_forms.h"

using dialog_test::decl;
using dialog_test::lines;
using forms_test::ui_script;

namespace {

// Renders value()'s list as "[type name]" pieces in list order, so one string comparison checks
// both content and order; an empty list gives an empty string.
std::string describe(const std::list<gt_declaration_variables>& l) {
  std::string s;
  for (const gt_declaration_variables& d : l) s += "[" + d.typev() + " " + d.nom() + "]";
  return s;
}

// Acts like a user: it types the name untouched, sets the Event toggle and fires the add button's
// callback directly, so trimming and refusal are left entirely to the dialog.
void add(OFD_IO_form& f, const char* name, bool event) {
  f.nom->value(name);
  f.bouton_event->value(event ? 1 : 0);
  f.bouton_add->do_callback();
}

// State right after one act: the browser lines, the input text, the Event button value, and how
// many alerts had been shown up to then.
struct io_probe {
  std::vector<std::string> lines;
  std::string field;
  int toggle;
  std::size_t messages;
};

// Script steps: each act runs in its own pass of the dialog's loop; the state
// after it is probed at the start of the next step.
std::vector<ui_script::step> io_steps(OFD_IO_form& f, std::vector<io_probe>& probes,
                                      const std::vector<std::function<void(OFD_IO_form&)>>& acts) {
  std::vector<ui_script::step> steps;
  // The script is gated on the window being shown, so no act touches the dialog before it is on
  // screen.
  steps.push_back([&f]() { return f.window->shown(); });
  for (const auto& act : acts) {
    // act is copied into the step because the acts list can be a temporary that is gone by the
    // time the modal loop runs the step.
    steps.push_back([&f, act]() {
      act(f);
      return true;
    });
    // probes is shared by reference and grows by one entry per act, so probes[i] describes the
    // dialog right after acts[i].
    steps.push_back([&f, &probes]() {
      probes.push_back({lines(f.liste), f.nom->value(), f.bouton_event->value(),
                        dialog_test::messages::shown().size()});
      return true;
    });
  }
  // Pressing OK as the final step lets activation() return, which these tests expect to be 1.
  steps.push_back([&f]() {
    f.bouton_ok->do_callback();
    return true;
  });
  return steps;
}

}  // namespace

// Checks fixed geometry, child order and fonts, and that a table given to the constructor fills
// both the browser and value(); the dialog is never activated here.
TEST(IOForm, Layout) {
  FORMS_NEED_DISPLAY();
  dialog_test::init_forms();
  const gt_declaration_variables table[] = {decl("bool", "a"), decl("event", "b")};
  OFD_IO_form form(nullptr, "OUTPUTS", 2, table);
  Fl_Window* w = form.window;
  EXPECT_EQ(w->w(), 590);
  EXPECT_EQ(w->h(), 360);
  EXPECT_EQ(w->box(), FL_NO_BOX);
  // ASSERT stops the test if the count differs, since the loops below index nine children.
  ASSERT_EQ(w->children(), 9);
  struct place { int x, y, w, h; const char* label; };
  // Expected x, y, w, h and label of each child in creation order; the first is a full-size
  // background box, and the title is the constructor's text followed by " monitor".
  const place table_places[] = {
      {0, 0, 590, 360, ""},          {350, 20, 230, 330, ""},     {40, 150, 80, 40, "add signal"},
      {160, 150, 80, 40, "del signal"}, {80, 60, 200, 30, ""},      {20, 60, 50, 30, "Event"},
      {30, 20, 260, 30, "OUTPUTS monitor"}, {60, 280, 40, 40, "OK"}, {170, 280, 60, 40, "cancel"}};
  for (int i = 0; i < 9; ++i) {
    Fl_Widget* c = w->child(i);
    EXPECT_EQ(c->x(), table_places[i].x) << i;
    EXPECT_EQ(c->y(), table_places[i].y) << i;
    EXPECT_EQ(c->w(), table_places[i].w) << i;
    EXPECT_EQ(c->h(), table_places[i].h) << i;
    EXPECT_STREQ(c->label(), table_places[i].label) << i;
  }
  EXPECT_EQ(w->child(0)->box(), FL_UP_BOX);
  const Fl_Widget* order[] = {form.liste, form.bouton_add, form.bouton_del, form.nom,
                              form.bouton_event, form.titre, form.bouton_ok, form.bouton_cancel};
  // Child 0 is the background, so the named widgets are expected from child 1 onward in exactly
  // this order.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(w->child(i + 1), order[i]) << i;
  EXPECT_EQ(form.liste->type(), FL_HOLD_BROWSER);
  EXPECT_EQ(form.bouton_event->type(), FL_TOGGLE_BUTTON);
  EXPECT_EQ(form.bouton_add->type(), FL_NORMAL_BUTTON);
  for (Fl_Widget* c : {static_cast<Fl_Widget*>(form.bouton_add), static_cast<Fl_Widget*>(form.bouton_del),
                       static_cast<Fl_Widget*>(form.nom), static_cast<Fl_Widget*>(form.bouton_event)}) {
    EXPECT_EQ(c->labelfont(), FL_TIMES);
    EXPECT_EQ(c->labelsize(), 12);
  }
  for (Fl_Widget* c : {form.titre, static_cast<Fl_Widget*>(form.bouton_ok),
                       static_cast<Fl_Widget*>(form.bouton_cancel)}) {
    EXPECT_EQ(c->labelfont(), FL_HELVETICA_BOLD);
    EXPECT_EQ(c->labeltype(), FL_NORMAL_LABEL);
    EXPECT_EQ(c->labelsize(), 12);
  }
  EXPECT_NE(dynamic_cast<Fl_FormsText*>(form.titre), nullptr);
  // With FL_ALIGN_INSIDE masked off, no other alignment bit may be set on the title.
  EXPECT_EQ(form.titre->align() & ~FL_ALIGN_INSIDE, 0);
  EXPECT_EQ(lines(form.liste), (std::vector<std::string>{"bool a", "event b"}));
  EXPECT_EQ(describe(*form.value()), "[bool a][event b]");
}

TEST(IOForm, AddingSignals) {
  FORMS_NEED_DISPLAY();
  dialog_test::main_window m;
  // msgs captures alerts instead of showing them, so the probes' message counts tell which act
  // raised each alert.
  dialog_test::messages msgs;
  OFD_IO_form form(m.window, "INPUTS", 0, nullptr);
  std::vector<io_probe> probes;
  ui_script script(io_steps(
      form, probes,
      {[](OFD_IO_form& f) { add(f, "  a  ", false); },   // trimmed, added
       [](OFD_IO_form& f) { add(f, "a", true); },        // same name as an event
       [](OFD_IO_form& f) { add(f, "x y", false); },     // inner blank
       [](OFD_IO_form& f) { add(f, "   ", true); },      // blanks only: nothing
       [](OFD_IO_form& f) { add(f, "b", true); },        // an event
       [](OFD_IO_form& f) { add(f, "b", false); },       // same name as a bool
       [](OFD_IO_form& f) { add(f, "A", false); }}));    // names are case-sensitive
  // 1 because the script's last step presses OK.
  EXPECT_EQ(form.activation(), 1);
  EXPECT_TRUE(script.finished());
  ASSERT_EQ(probes.size(), 7u);
  const std::vector<std::string> one = {"bool a"};
  const std::vector<std::string> two = {"bool a", "event b"};
  EXPECT_EQ(probes[0].lines, one);
  EXPECT_EQ(probes[0].field, "");
  EXPECT_EQ(probes[1].lines, one);
  EXPECT_EQ(probes[1].field, "a");  // an alert keeps the text and the toggle
  EXPECT_EQ(probes[1].toggle, 1);
  EXPECT_EQ(probes[2].lines, one);
  EXPECT_EQ(probes[2].field, "x y");
  EXPECT_EQ(probes[3].lines, one);
  EXPECT_EQ(probes[3].field, "   ");
  // Blanks only raise no alert: the count is still 2, from the duplicate a and the inner blank.
  EXPECT_EQ(probes[3].messages, 2u);
  EXPECT_EQ(probes[4].lines, two);
  EXPECT_EQ(probes[4].field, "");
  EXPECT_EQ(probes[4].toggle, 0);  // cleared after an add
  EXPECT_EQ(probes[5].lines, two);
  // A differs from a, so it is appended as a third line.
  EXPECT_EQ(probes[6].lines, (std::vector<std::string>{"bool a", "event b", "bool A"}));
  // Three alerts in all: a again, the inner blank, and b, which is refused although the existing b
  // is an event and the new one a bool.
  EXPECT_EQ(msgs.shown(),
            (std::vector<std::string>{"signal already defined!", "Space char forbiden in I/O signal!",
                                      "signal already defined!"}));
  EXPECT_EQ(describe(*form.value()), "[bool a][event b][bool A]");
  // The main window is active again once the modal dialog has returned.
  EXPECT_TRUE(m.window->active());
}

// Names the chart file could not read back are refused when they are added.
TEST(IOForm, UnreadableNamesAreRefused) {
  FORMS_NEED_DISPLAY();
  dialog_test::main_window m;
  dialog_test::messages msgs;
  const char* refused[] = {"a\"b", "a-b", "a/b", "@a", "a^b", "a|b", "a\tb", "caf\xc3\xa9", "\x01x"};
  const char* accepted[] = {"a_b", "a.b", "x1", "A[2]"};
  OFD_IO_form form(m.window, "INPUTS", 0, nullptr);
  std::vector<io_probe> probes;
  std::vector<std::function<void(OFD_IO_form&)>> acts;
  // Refused names are tried as bools and accepted ones as events, so the types in describe() show
  // that only the accepted acts added anything.
  for (const char* name : refused) acts.push_back([name](OFD_IO_form& f) { add(f, name, false); });
  for (const char* name : accepted) acts.push_back([name](OFD_IO_form& f) { add(f, name, true); });
  ui_script script(io_steps(form, probes, acts));
  EXPECT_EQ(form.activation(), 1);
  EXPECT_TRUE(script.finished());
  ASSERT_EQ(msgs.shown().size(), 9u);
  for (const std::string& m2 : msgs.shown())
    EXPECT_EQ(m2, "Forbidden char in I/O signal: a double quote, - / @ ^ |, a tab or a non-ASCII "
                  "character!");
  // The first nine probes follow the nine refused names, and each keeps its text in the field.
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(probes[i].field, refused[i]) << i;
  EXPECT_EQ(describe(*form.value()), "[event a_b][event a.b][event x1][event A[2]]");
}

TEST(IOForm, DeleteRemovesTheSelectedLineOnly) {
  FORMS_NEED_DISPLAY();
  dialog_test::main_window m;
  const gt_declaration_variables table[] = {decl("bool", "a"), decl("event", "b"),
                                            decl("bool", "c")};
  OFD_IO_form form(m.window, "INPUTS", 3, table);
  std::vector<io_probe> probes;
  ui_script script(io_steps(
      form, probes,
      {[](OFD_IO_form& f) { f.bouton_del->do_callback(); },  // nothing selected
       [](OFD_IO_form& f) {
         // Browser lines are numbered from 1, so this selects event b.
         f.liste->value(2);
         f.bouton_del->do_callback();
       },
       [](OFD_IO_form& f) { add(f, "b", false); }}));
  // The capture starts after the script is built and before activation(), so it holds only what
  // the dialog writes to std::cerr; the test expects three lines listing the final entries one
  // more at a time.
  dialog_test::captured_cerr err;
  EXPECT_EQ(form.activation(), 1);
  ASSERT_EQ(probes.size(), 3u);
  // Delete with nothing selected leaves all three lines.
  EXPECT_EQ(probes[0].lines, (std::vector<std::string>{"bool a", "event b", "bool c"}));
  EXPECT_EQ(probes[1].lines, (std::vector<std::string>{"bool a", "bool c"}));
  EXPECT_EQ(describe(*form.value()), "[bool a][bool c][bool b]");
  EXPECT_EQ(err.text(), "(a : bool)\n(a : bool, c : bool)\n(a : bool, c : bool, b : bool)\n");
}

// For both endings, cancel and a window-close event, the dialog must return 0 after an add, be
// hidden, reactivate the main window and write nothing to std::cerr.
TEST(IOForm, CancelAndCloseReturnZero) {
  FORMS_NEED_DISPLAY();
  dialog_test::main_window m;
  const gt_declaration_variables table[] = {decl("bool", "a")};
  const std::function<void(OFD_IO_form&)> endings[] = {
      [](OFD_IO_form& f) { f.bouton_cancel->do_callback(); },
      [](OFD_IO_form& f) { Fl::handle(FL_CLOSE, f.window); }};
  for (const auto& end : endings) {
    OFD_IO_form form(m.window, "INPUTS", 1, table);
    // One step does all the work: it returns false until the window is shown, then adds z and ends
    // the dialog in the same pass.
    ui_script script({[&]() {
      if (!form.window->shown()) return false;
      add(form, "z", false);
      end(form);
      return true;
    }});
    dialog_test::captured_cerr err;
    EXPECT_EQ(form.activation(), 0);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(m.window->active());
    EXPECT_FALSE(form.window->shown());
    EXPECT_EQ(err.text(), "");
  }
}
