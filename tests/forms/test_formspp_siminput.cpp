// The simulator input panel, in its own window and inside a host window.
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "simulator_test_support.h"
#include "formspp.h"

using forms_test::find_label;
using forms_test::ui_script;
using sim_test::check_lists;
using sim_test::place;

namespace {

// Runs check() while the script's steps act on the panel.
struct outcome {
  int init = -1, quit = -1;
  int values[3] = {7, 7, 7};
};

// The script is created before check() is called, and the expectations afterwards require that it
// neither timed out nor left any step unfinished.
void run_check(OFD_simulator_input& panel, outcome& o, std::vector<ui_script::step> steps) {
  ui_script script(std::move(steps));
  panel.check(&o.init, &o.quit, o.values);
  EXPECT_FALSE(script.timed_out());
  EXPECT_TRUE(script.finished());
}

// The step returns false while no widget with that label is found in win. Once the widget is
// found, it fires the widget's callback directly, with no mouse event, and returns true.
ui_script::step push(Fl_Window* win, const char* label) {
  return [win, label] {
    Fl_Widget* b = find_label(win, label);
    if (!b) return false;
    b->do_callback();
    return true;
  };
}

// Gives one character per item in item order, '1' when checked and '0' otherwise. Items are
// numbered from 1, so three items with only the third checked give "001".
std::string checks(Fl_Check_Browser* b) {
  std::string s;
  for (int i = 1; i <= b->nitems(); i++) s += b->checked(i) ? '1' : '0';
  return s;
}

}  // namespace

TEST(SimulatorInput, OwnWindowLayout) {
  FORMS_NEED_DISPLAY();
  sim_test::forms_ready();
  // Built with height 300, the panel opens its own window "Inputs Pannel", 400 wide and 300 high.
  // The window is shown but not modal, and Fl::modal() stays null.
  OFD_simulator_input panel(300);
  Fl_Window* win = forms_test::find_window("Inputs Pannel");
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->shown());
  EXPECT_FALSE(win->modal());
  EXPECT_EQ(Fl::modal(), nullptr);
  EXPECT_EQ(win->w(), 400);
  EXPECT_EQ(win->h(), 300);
  EXPECT_EQ(win->box(), FL_NO_BOX);
  // With height 300 the lists are 300 - 70 = 230 high and the buttons sit at y 300 - 30 = 270. The
  // host test shows the same rule with height 250: lists 180 high, buttons at 220.
  ASSERT_EQ(win->children(), 8);
  EXPECT_EQ(place(win->child(0)), "0 0 400 300");
  EXPECT_EQ(win->child(0)->box(), FL_FLAT_BOX);
  EXPECT_STREQ(win->child(0)->label(), "");

  const struct {
    const char* label;
    const char* geometry;
  } texts[] = {{"Signal", "80 10 40 20"}, {"Sticky", "280 10 40 20"}};
  for (const auto& t : texts) {
    Fl_Widget* w = find_label(win, t.label);
    ASSERT_NE(dynamic_cast<Fl_FormsText*>(w), nullptr) << t.label;
    EXPECT_EQ(place(w), t.geometry) << t.label;
    EXPECT_EQ(w->box(), FL_NO_BOX);
    // FL_ALIGN_INSIDE is masked out, so the heading passes whether its label is drawn inside or
    // outside its box, as long as it is left-aligned.
    EXPECT_EQ(w->align() & ~FL_ALIGN_INSIDE, FL_ALIGN_LEFT);
  }
  std::vector<Fl_Check_Browser*> lists = check_lists(win);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(place(lists[0]), "10 30 180 230");
  EXPECT_EQ(place(lists[1]), "210 30 180 230");
  for (Fl_Check_Browser* l : lists) {
    EXPECT_EQ(l->type(), FL_MULTI_BROWSER);
    EXPECT_EQ(l->label(), nullptr);
  }
  const struct {
    const char* label;
    const char* geometry;
  } buttons[] = {{"GO", "180 270 60 20"}, {"INIT", "10 270 60 20"}, {"QUIT", "330 270 60 20"}};
  for (const auto& b : buttons) {
    Fl_Widget* w = find_label(win, b.label);
    ASSERT_NE(dynamic_cast<Fl_Button*>(w), nullptr) << b.label;
    EXPECT_EQ(place(w), b.geometry) << b.label;
    // Type 0 is a plain push button, not a toggle or radio button.
    EXPECT_EQ(w->type(), 0);
    EXPECT_EQ(w->labelfont(), 8);
    EXPECT_EQ(w->labelsize(), 12);
  }
  // creation order: background, headings, lists, GO, INIT, QUIT
  EXPECT_STREQ(win->child(5)->label(), "GO");
  EXPECT_STREQ(win->child(6)->label(), "INIT");
  EXPECT_STREQ(win->child(7)->label(), "QUIT");

  // One add puts the same name into both lists. The '%' and '@' in the second name show the text
  // is stored as given, and new items start unchecked in both lists.
  panel.add("a");
  panel.add("b 100% @x");
  for (Fl_Check_Browser* l : lists) {
    ASSERT_EQ(l->nitems(), 2);
    EXPECT_STREQ(l->text(2), "b 100% @x");
    EXPECT_EQ(checks(l), "00");
  }
}

TEST(SimulatorInput, GoInitAndQuit) {
  FORMS_NEED_DISPLAY();
  sim_test::forms_ready();
  OFD_simulator_input panel(200);
  Fl_Window* win = forms_test::find_window("Inputs Pannel");
  ASSERT_NE(win, nullptr);
  panel.add("a");
  panel.add("b");
  panel.add("c");
  std::vector<Fl_Check_Browser*> lists = check_lists(win);
  ASSERT_EQ(lists.size(), 2u);
  Fl_Check_Browser* signals = lists[0];
  Fl_Check_Browser* sticky = lists[1];

  // GO reads the signals and clears those that are not sticky
  outcome o;
  // init is set to 1 beforehand so the test can see the GO pass write 0 into it.
  o.init = 1;
  // Signals a and c are checked and c is also marked sticky before GO. The values come back as
  // {1,0,1}, and a is cleared while the sticky c stays checked.
  run_check(panel, o, {[&] {
                         signals->checked(1, 1);
                         signals->checked(3, 1);
                         sticky->checked(3, 1);
                         return true;
                       },
                       push(win, "GO")});
  EXPECT_EQ(std::vector<int>(o.values, o.values + 3), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(o.init, 0);
  EXPECT_EQ(o.quit, 0);
  EXPECT_EQ(checks(signals), "001");
  EXPECT_EQ(checks(sticky), "001");

  // Only the sticky c is still checked, so a second GO yields {0,0,1}.
  run_check(panel, o, {push(win, "GO")});
  EXPECT_EQ(std::vector<int>(o.values, o.values + 3), (std::vector<int>{0, 0, 1}));

  // INIT clears every signal and leaves the values alone
  outcome i;
  // INIT clears even the sticky c in the signal list, while the sticky list keeps its own check.
  // init becomes 1 and quit becomes 0.
  run_check(panel, i, {[&] {
                         signals->checked(2, 1);
                         return true;
                       },
                       push(win, "INIT")});
  EXPECT_EQ(i.init, 1);
  EXPECT_EQ(i.quit, 0);
  EXPECT_EQ(std::vector<int>(i.values, i.values + 3), (std::vector<int>{7, 7, 7}));
  EXPECT_EQ(checks(signals), "000");
  EXPECT_EQ(checks(sticky), "001");

  // other widgets are dropped, and every pass with nothing clears init
  outcome q;
  // init starts at 5 so the reset to 0 is visible. Pressing the "Signal" heading does not end
  // check(); only the following QUIT does, with quit 1 and the values still 7.
  q.init = 5;
  run_check(panel, q, {push(win, "Signal"), push(win, "QUIT")});
  EXPECT_EQ(q.quit, 1);
  EXPECT_EQ(q.init, 0);
  EXPECT_EQ(std::vector<int>(q.values, q.values + 3), (std::vector<int>{7, 7, 7}));

  // QUIT taken on the first pass returns at once, init as it was
  outcome first;
  first.init = 5;
  // The QUIT callback fires before check() is entered, so check() with an empty script returns on
  // its first pass.
  find_label(win, "QUIT")->do_callback();
  run_check(panel, first, {});
  EXPECT_EQ(first.quit, 1);
  EXPECT_EQ(first.init, 5);
  EXPECT_EQ(checks(signals), "000");
}

TEST(SimulatorInput, EvalShowsTheValuesUnlessQuit) {
  FORMS_NEED_DISPLAY();
  sim_test::forms_ready();
  OFD_simulator_input panel(200);
  Fl_Window* win = forms_test::find_window("Inputs Pannel");
  ASSERT_NE(win, nullptr);
  for (const char* n : {"a", "b", "c"}) panel.add(n);
  Fl_Check_Browser* signals = check_lists(win)[0];
  signals->checked(2, 1);

  // Nonzero values check their signal and zero clears it. So {1,0,-4} gives "101" and wipes the
  // earlier check on b.
  int values[3] = {1, 0, -4};
  int quit = -1;
  // The GO queued before eval does not count as quit: eval reports 0 and still shows the values.
  find_label(win, "GO")->do_callback();  // dropped by eval
  panel.eval(&quit, values);
  EXPECT_EQ(quit, 0);
  EXPECT_EQ(checks(signals), "101");

  int others[3] = {0, 1, 0};
  // With QUIT queued, eval reports 1 and leaves the checks at "101" instead of showing {0,1,0}.
  find_label(win, "QUIT")->do_callback();
  panel.eval(&quit, others);
  EXPECT_EQ(quit, 1);
  EXPECT_EQ(checks(signals), "101");

  // With nothing queued, quit returns to 0 and the checks follow the array: {0,1,0} gives "010".
  panel.eval(&quit, others);  // nothing queued
  EXPECT_EQ(quit, 0);
  EXPECT_EQ(checks(signals), "010");
}

TEST(SimulatorInput, ClosingTheWindowCountsAsQuit) {
  FORMS_NEED_DISPLAY();
  sim_test::forms_ready();
  {
    OFD_simulator_input panel(200);
    Fl_Window* win = forms_test::find_window("Inputs Pannel");
    ASSERT_NE(win, nullptr);
    panel.add("a");
    outcome o;
    // Sending FL_CLOSE to the panel's window ends check() with quit 1 and hides the window.
    run_check(panel, o, {[win] {
      Fl::handle(FL_CLOSE, win);
      return true;
    }});
    EXPECT_EQ(o.quit, 1);
    EXPECT_FALSE(win->shown());
    // closed before check is called, its queue entry taken by someone else
    while (Fl::readqueue()) {
    }
    // With the queue drained, a new check() and an eval both still report quit 1. The closed state
    // therefore does not depend on the queued entry.
    outcome again;
    run_check(panel, again, {});
    EXPECT_EQ(again.quit, 1);
    int quit = 0;
    panel.eval(&quit, again.values);
    EXPECT_EQ(quit, 1);
  }
  // Once the panel is destroyed, no window with that title remains.
  EXPECT_EQ(forms_test::find_window("Inputs Pannel"), nullptr);
}

TEST(SimulatorInput, InsideAHostWindow) {
  FORMS_NEED_DISPLAY();
  sim_test::forms_ready();
  Fl_Window host(800, 300, "host");
  // end() keeps the host from collecting later widgets by itself. before records the current group
  // so the test can confirm the constructor restores it.
  host.end();
  Fl_Group* before = Fl_Group::current();
  {
    // At x 350 with height 250, every place shifts right by 350: "Signal" moves from 80 to 430 and
    // the first list from 10 to 360. The host gets 7 children, the headings, lists and buttons,
    // with no background box.
    OFD_simulator_input panel(&host, 350, 250);
    EXPECT_EQ(Fl_Group::current(), before);
    EXPECT_FALSE(host.shown());
    ASSERT_EQ(host.children(), 7);
    const char* expected[][2] = {{"Signal", "430 10 40 20"}, {"Sticky", "630 10 40 20"},
                                 {"GO", "530 220 60 20"},    {"INIT", "360 220 60 20"},
                                 {"QUIT", "680 220 60 20"}};
    for (auto& e : expected) EXPECT_EQ(place(find_label(&host, e[0])), e[1]) << e[0];
    std::vector<Fl_Check_Browser*> lists = check_lists(&host);
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_EQ(place(lists[0]), "360 30 180 180");
    EXPECT_EQ(place(lists[1]), "560 30 180 180");

    panel.add("x");
    panel.add("y");
    host.show();
    outcome o;
    // Checking y and pressing GO in the host gives values {0,1}, and the non-sticky check is
    // cleared just as in the own window.
    run_check(panel, o, {[&] {
                           lists[0]->checked(2, 1);
                           return true;
                         },
                         push(&host, "GO")});
    EXPECT_EQ(o.values[0], 0);
    EXPECT_EQ(o.values[1], 1);
    EXPECT_EQ(checks(lists[0]), "00");

    outcome c;
    // Closing the host counts as quit. The host is shown again afterwards so that the hiding seen
    // after the block comes from the panel's destruction.
    run_check(panel, c, {[&host] {
      Fl::handle(FL_CLOSE, &host);
      return true;
    }});
    EXPECT_EQ(c.quit, 1);
    host.show();
  }
  // the panel hides its host and leaves the widgets to it
  EXPECT_FALSE(host.shown());
  EXPECT_EQ(host.children(), 7);
}

TEST(SimulatorInput, NoHostWindow) {
  FORMS_NEED_DISPLAY();
  sim_test::forms_ready();
  // With no host and width 0, check() returns at once with quit 1 and leaves the values at 7.
  OFD_simulator_input panel(nullptr, 0, 200);
  panel.add("a");
  outcome o;
  panel.check(&o.init, &o.quit, o.values);
  EXPECT_EQ(o.quit, 1);
  EXPECT_EQ(o.values[0], 7);
}
