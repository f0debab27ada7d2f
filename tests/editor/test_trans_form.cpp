/*
 * Tests OFD_trans_form, the dialog that edits a transition's condition: its layout, how a stored
 * condition is split into an event field and a boolean field, and how Ok rebuilds the condition.
 * run gives the dialog a parent whose chart declares the inputs a and b and a step numbered 3. It
 * queues a script step that records the shown fields and the title, then runs act.
 * activation(m.canvas) blocks until act ends the dialog, and value() is read afterwards.
 */
#include <gtest/gtest.h>

#include <functional>

#include <FL/Fl_Box.H>
#include <FL/Fl_Input.H>
#include <FL/forms.H>

#include "dialog_test_support.h"
#include "visugrafcet_forms.h"

using dialog_test::decl;
using forms_test::ui_script;

namespace {

// The tests expect numero 7, x 4 and the post set {1} back after Ok, so the dialog must change
// only the condition.
tpen_transition transition(const std::string& condition) {
  tpen_transition t(4, 5, 7);
  t.receptivite = condition;
  t.ens_pre = {0};
  t.ens_post = {1};
  return t;
}

struct trans_run {
  int result = -1;
  tpen_transition transition;
  std::string event, boolean;  // the fields as shown
  std::string title;
  bool parent_inactive = false;
  bool parent_active_after = false;
};

// A chart with the inputs a and b and a step numbered 3; r and s name nothing.
trans_run run(const tpen_transition& t, const std::function<void(OFD_trans_form&)>& act) {
  dialog_test::main_window m;
  // Only these names and step 3 are known to the chart, which is why r and s are rejected.
  dialog_test::set_table(m.canvas.grafcet.nb_inputs, m.canvas.grafcet.table_inputs,
                         {decl("bool", "a"), decl("event", "b")});
  dialog_test::add_step(m.canvas.grafcet, 3, {});
  OFD_trans_form form(m.window, t);
  trans_run r;
  ui_script script({[&]() {
    if (!form.window->shown()) return false;
    r.parent_inactive = !m.window->active();
    r.event = form.evenement->value();
    r.boolean = form.booleen->value();
    r.title = form.window->label() ? form.window->label() : "";
    act(form);
    return true;
  }});
  r.result = form.activation(m.canvas);
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(script.timed_out());
  r.parent_active_after = m.window->active();
  r.transition = form.value();
  return r;
}

// Fills both fields, then presses Ok.
std::function<void(OFD_trans_form&)> type_and_ok(const char* event, const char* boolean) {
  return [=](OFD_trans_form& f) {
    f.evenement->value(event);
    f.booleen->value(boolean);
    f.bouton_ok->do_callback();
  };
}

}  // namespace

TEST(TransForm, Layout) {
  FORMS_NEED_DISPLAY();
  dialog_test::init_forms();
  OFD_trans_form form(nullptr, tpen_transition());
  Fl_Window* w = form.window;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->w(), 520);
  EXPECT_EQ(w->h(), 150);
  EXPECT_EQ(w->box(), FL_NO_BOX);
  // Five children: the background box, the two inputs, Ok and Cancel.
  ASSERT_EQ(w->children(), 5);
  struct place { int x, y, w, h; const char* label; };
  const place table[] = {{0, 0, 520, 150, ""}, {50, 20, 200, 30, "Event"},
                         {300, 20, 200, 30, "Bool"}, {40, 80, 50, 40, "Ok"},
                         {110, 80, 80, 40, "Cancel"}};
  for (int i = 0; i < 5; ++i) {
    Fl_Widget* c = w->child(i);
    EXPECT_EQ(c->x(), table[i].x) << i;
    EXPECT_EQ(c->y(), table[i].y) << i;
    EXPECT_EQ(c->w(), table[i].w) << i;
    EXPECT_EQ(c->h(), table[i].h) << i;
    EXPECT_STREQ(c->label(), table[i].label) << i;
  }
  EXPECT_EQ(w->child(0)->box(), FL_UP_BOX);
  EXPECT_EQ(w->child(1), form.evenement);
  EXPECT_EQ(w->child(2), form.booleen);
  EXPECT_EQ(w->child(3), form.bouton_ok);
  EXPECT_EQ(w->child(4), form.bouton_cancel);
  EXPECT_EQ(form.evenement->labelfont(), FL_HELVETICA_BOLD);
  EXPECT_EQ(form.booleen->labelfont(), FL_HELVETICA_BOLD);
  EXPECT_EQ(form.bouton_ok->labelfont(), FL_HELVETICA);
}

// The condition is split at its last colon, so "a:b:c" shows event "a:b" and boolean "c", and a
// condition without a colon goes entirely to the boolean field. Cancel returns 0 and keeps the
// stored text unchanged.
TEST(TransForm, ConditionSplitAtLastColonAndCancelKeepsIt) {
  FORMS_NEED_DISPLAY();
  const struct { const char* condition; const char* event; const char* boolean; } cases[] = {
      {"e:a*b", "e", "a*b"}, {"a*b", "", "a*b"}, {"a:b:c", "a:b", "c"},
      {"", "", ""},          {"e:", "e", ""},    {":a", "", "a"}};
  for (const auto& c : cases) {
    const trans_run r =
        run(transition(c.condition), [](OFD_trans_form& f) { f.bouton_cancel->do_callback(); });
    EXPECT_EQ(r.event, c.event) << c.condition;
    EXPECT_EQ(r.boolean, c.boolean) << c.condition;
    EXPECT_EQ(r.title, "TRANSITION CONDITION");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.transition.receptivite, c.condition);
    EXPECT_TRUE(r.parent_inactive);
    EXPECT_TRUE(r.parent_active_after);
  }
}

// Ok joins the valid parts as "event:boolean". An empty or rejected boolean leaves "b:" after a
// valid event, two empty or rejected parts give "1", and two rejected parts give "". Each rejected
// part shows one message. "X3" is accepted because step 3 exists.
TEST(TransForm, OkBuildsTheConditionFromTheValidParts) {
  FORMS_NEED_DISPLAY();
  const std::string bad = "\nis not a CORRECT EXPRESSION\n"
                          "(missing operator or undefined variable in the I/O list)";
  const struct {
    const char* event;
    const char* boolean;
    const char* condition;
    std::vector<std::string> messages;
  } cases[] = {
      {"", "", "1", {}},
      {"", "a", "a", {}},
      {"", "r", "", {"r" + bad}},
      {"b", "", "b:", {}},
      {"b", "a*X3", "b:a*X3", {}},
      {"b", "r", "b:", {"r" + bad}},
      {"r", "", "1", {"r" + bad}},
      {"r", "a", "a", {"r" + bad}},
      {"r", "s", "", {"r" + bad, "s" + bad}},
      {" b", "a ", " b:a ", {}},  // not trimmed
      {"a b", "RE3", "RE3", {"a b" + bad}},
  };
  for (const auto& c : cases) {
    dialog_test::messages msgs;
    const trans_run r = run(transition("old"), type_and_ok(c.event, c.boolean));
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.transition.receptivite, c.condition) << c.event << " | " << c.boolean;
    EXPECT_EQ(msgs.shown(), c.messages) << c.event << " | " << c.boolean;
    EXPECT_EQ(r.transition.numero, 7);
    EXPECT_EQ(r.transition.x, 4);
    EXPECT_EQ(r.transition.ens_post, std::set<int>{1});
  }
}

// Ok on an empty condition stores "1". Closing the window acts as Cancel, even with the rejected
// "r" typed, and shows no message.
TEST(TransForm, NewTransitionOkGivesOneAndCloseIsCancel) {
  FORMS_NEED_DISPLAY();
  dialog_test::messages msgs;
  const trans_run fresh =
      run(transition(""), [](OFD_trans_form& f) { f.bouton_ok->do_callback(); });
  EXPECT_EQ(fresh.result, 1);
  EXPECT_EQ(fresh.transition.receptivite, "1");

  const trans_run closed = run(transition("b:a"), [](OFD_trans_form& f) {
    f.evenement->value("r");
    Fl::handle(FL_CLOSE, f.window);
  });
  EXPECT_EQ(closed.result, 0);
  EXPECT_EQ(closed.transition.receptivite, "b:a");
  EXPECT_TRUE(closed.parent_active_after);
  EXPECT_TRUE(msgs.shown().empty());
}
