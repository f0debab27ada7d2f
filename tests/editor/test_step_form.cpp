/*
 * Tests the step dialog, OFD_step_form: its widget layout, how it shows a step's type, number and
 * first fifteen actions, and what Ok, Cancel or a window close leave in the step. The helper run
 * builds a parent window and the form, then queues one script step. That step waits until the
 * dialog is shown, records every shown field and the parent's state, and calls act to end the
 * dialog. Meanwhile activation blocks until the dialog is ended, and form.value() is read
 * afterwards. describe flattens a step into one string, so one comparison covers its type, number
 * and every action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/forms.H>

#include "dialog_test_support.h"
#include "visugrafcet_forms.h"

using dialog_test::decl;
using forms_test::ui_script;

namespace {

// Gives "type name [ output/qualifier/condition ... ]", for example "3 12 [ 0/1/X1 ]".
std::string describe(const tpen_etape& s) {
  std::ostringstream o;
  o << s.type_etape << " " << s.nom << " [";
  for (const tpen_action& a : s.actions)
    o << " " << a.output << "/" << a.qualificatif << "/" << a.condition;
  o << " ]";
  return o.str();
}

// Builds a step at position 3,4 from a local copy of actions, passed by pointer; the tests expect
// x 3 and y 4 back after Ok.
tpen_etape step(int type, int number, const std::list<tpen_action>& actions) {
  std::list<tpen_action> copy(actions);
  return tpen_etape(type, number, 3, 4, &copy);
}

// result stays -1 unless activation returns; the shown fields are captured while the dialog is up,
// before act changes them.
struct step_run {
  int result = -1;
  tpen_etape step;
  std::vector<std::string> names;       // the rows as shown
  std::vector<std::string> conditions;
  std::string number;                   // the number field as shown
  std::vector<int> buttons;             // the type buttons as shown
  bool parent_inactive = false;         // while the dialog was shown
  bool parent_active_after = false;
};

// Runs the step dialog on s; act works on the shown dialog and ends it.
step_run run(const tpen_etape& s, const std::vector<gt_declaration_variables>& outputs,
             const std::function<void(OFD_step_form&)>& act) {
  // Parent of the dialog, whose active state shows whether the dialog made the parent inactive and
  // then active again.
  dialog_test::main_window m;
  OFD_step_form form(m.window, s);
  step_run r;
  ui_script script({[&]() {
    // Keeps waiting until activation has shown the dialog.
    if (!form.window->shown()) return false;
    r.parent_inactive = !m.window->active();
    for (int i = 0; i < 15; ++i) {
      r.names.push_back(form.noms_actions[i]->value());
      r.conditions.push_back(form.conditions_actions[i]->value());
    }
    r.number = form.numero->value();
    for (Fl_Button* b : form.boutons_type) r.buttons.push_back(b->value());
    act(form);
    return true;
  }});
  // Blocks until act ends the dialog: 1 after Ok, 0 after Cancel or close, as the tests below
  // expect. An empty outputs table is passed as a null pointer.
  r.result = form.activation(0, nullptr, static_cast<int>(outputs.size()),
                             outputs.empty() ? nullptr : outputs.data());
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(script.timed_out());
  r.parent_active_after = m.window->active();
  r.step = form.value();
  return r;
}

void ok(OFD_step_form& f) { f.bouton_ok->do_callback(); }

void set_row(OFD_step_form& f, int row, const char* name, const char* condition) {
  f.noms_actions[row]->value(name);
  f.conditions_actions[row]->value(condition);
}

// Output indices 0, 1 and 2. The tests show a bool output getting qualifier 1 and an event output
// getting qualifier 4 on Ok.
const std::vector<gt_declaration_variables> outputs_abc = {decl("bool", "a"), decl("event", "b"),
                                                          decl("bool", "c")};

}  // namespace

TEST(StepForm, Layout) {
  FORMS_NEED_DISPLAY();
  dialog_test::init_forms();
  OFD_step_form form(nullptr, tpen_etape());
  Fl_Window* w = form.window;
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->w(), 590);
  EXPECT_EQ(w->h(), 470);
  EXPECT_EQ(w->box(), FL_NO_BOX);
  EXPECT_FALSE(w->shown());
  // Thirty-eight children: six at the top, fifteen rows of two inputs each, then Ok and Cancel.
  ASSERT_EQ(w->children(), 38);

  struct place { int x, y, w, h; const char* label; };
  const place top[] = {{0, 0, 590, 470, ""},          {80, 60, 80, 20, "Actions"},
                       {380, 60, 100, 20, "Action Conditions"}, {30, 25, 50, 20, "Type"},
                       {470, 20, 60, 30, "Number:"}, {80, 20, 270, 30, nullptr}};
  for (int i = 0; i < 6; ++i) {
    Fl_Widget* c = w->child(i);
    EXPECT_EQ(c->x(), top[i].x) << i;
    EXPECT_EQ(c->y(), top[i].y) << i;
    EXPECT_EQ(c->w(), top[i].w) << i;
    EXPECT_EQ(c->h(), top[i].h) << i;
    if (top[i].label) {
      EXPECT_STREQ(c->label(), top[i].label) << i;
    }
  }
  EXPECT_EQ(w->child(0)->box(), FL_UP_BOX);
  EXPECT_NE(dynamic_cast<Fl_Box*>(w->child(0)), nullptr);
  EXPECT_EQ(w->child(1), form.texte_actions);
  EXPECT_EQ(w->child(2), form.texte_conditions);
  EXPECT_EQ(w->child(3), form.texte_type);
  EXPECT_EQ(w->child(4), form.numero);
  for (Fl_Widget* t : {form.texte_actions, form.texte_conditions, form.texte_type}) {
    EXPECT_NE(dynamic_cast<Fl_FormsText*>(t), nullptr);
    EXPECT_EQ(t->box(), FL_NO_BOX);
    // Apart from the inside flag the alignment must be 0, FL_ALIGN_CENTER.
    EXPECT_EQ(t->align() & ~FL_ALIGN_INSIDE, 0);
    EXPECT_EQ(t->labelfont(), FL_HELVETICA_BOLD);
    EXPECT_EQ(t->labeltype(), FL_NORMAL_LABEL);
    EXPECT_EQ(t->labelsize(), 14);
  }
  EXPECT_EQ(form.numero->labelfont(), FL_HELVETICA_BOLD);
  EXPECT_EQ(form.numero->type(), FL_NORMAL_INPUT);

  Fl_Group* g = w->child(5)->as_group();
  ASSERT_NE(g, nullptr);
  const char* labels[9] = {"N", "I", "M", "Bm", "Em", "E", "Ei", "Se", "Sei"};
  ASSERT_EQ(g->children(), 9);
  for (int k = 0; k < 9; ++k) {
    Fl_Button* b = form.boutons_type[k];
    EXPECT_EQ(g->child(k), b);
    EXPECT_STREQ(b->label(), labels[k]);
    EXPECT_EQ(b->type(), FL_RADIO_BUTTON);
    EXPECT_EQ(b->x(), 80 + 30 * k);
    EXPECT_EQ(b->y(), 20);
    EXPECT_EQ(b->w(), 30);
    EXPECT_EQ(b->h(), 30);
  }
  // Names and conditions alternate as children 6+2·row and 7+2·row, 20 pixels apart, so row 14
  // sits at y 370.
  for (int row = 0; row < 15; ++row) {
    Fl_Input* n = form.noms_actions[row];
    Fl_Input* c = form.conditions_actions[row];
    EXPECT_EQ(w->child(6 + 2 * row), n);
    EXPECT_EQ(w->child(7 + 2 * row), c);
    EXPECT_EQ(n->x(), 20);
    EXPECT_EQ(c->x(), 310);
    EXPECT_EQ(n->y(), 90 + 20 * row);
    EXPECT_EQ(c->y(), 90 + 20 * row);
    EXPECT_EQ(n->w(), 260);
    EXPECT_EQ(c->w(), 260);
    EXPECT_EQ(n->h(), 20);
    EXPECT_EQ(c->h(), 20);
  }
  EXPECT_EQ(w->child(36), form.bouton_ok);
  EXPECT_EQ(w->child(37), form.bouton_cancel);
  EXPECT_STREQ(form.bouton_ok->label(), "Ok");
  EXPECT_STREQ(form.bouton_cancel->label(), "Cancel");
  EXPECT_EQ(form.bouton_ok->type(), FL_NORMAL_BUTTON);
  EXPECT_EQ(form.bouton_ok->x(), 40);
  EXPECT_EQ(form.bouton_ok->y(), 410);
  EXPECT_EQ(form.bouton_ok->w(), 50);
  EXPECT_EQ(form.bouton_ok->h(), 40);
  EXPECT_EQ(form.bouton_cancel->x(), 110);
  EXPECT_EQ(form.bouton_cancel->w(), 80);
}

// Ok on an untouched step recomputes each qualifier from its output's type: action (0,3) becomes
// 0/1 and (1,1) becomes 1/4. Row 2's empty condition becomes "1", and type 3 shows as button 2.
TEST(StepForm, OkOnUnchangedStepRecomputesQualifiersAndDefaultsConditions) {
  FORMS_NEED_DISPLAY();
  dialog_test::messages msgs;
  const tpen_etape s =
      step(3, 12, {tpen_action(0, 3, "X1"), tpen_action(1, 1, "i1*i2"), tpen_action(2, 4, "")});
  const step_run r = run(s, outputs_abc, ok);
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.names[0], "a");
  EXPECT_EQ(r.names[1], "b");
  EXPECT_EQ(r.names[2], "c");
  EXPECT_EQ(r.names[3], "");
  EXPECT_EQ(r.conditions[0], "X1");
  EXPECT_EQ(r.conditions[1], "i1*i2");
  EXPECT_EQ(r.number, "12");
  EXPECT_EQ(r.buttons, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(describe(r.step), "3 12 [ 0/1/X1 1/4/i1*i2 2/1/1 ]");
  EXPECT_EQ(r.step.x, 3);
  EXPECT_EQ(r.step.y, 4);
  EXPECT_TRUE(msgs.shown().empty());
  EXPECT_TRUE(r.parent_inactive);
  EXPECT_TRUE(r.parent_active_after);
}

// Row 1 has no name, so it is skipped and its condition with it. Unknown names are dropped with
// one message each, in row order. Lookup neither ignores case ("A") nor trims ("a "). The
// duplicate "a" resolves to index 2, and "b" may appear in two rows.
TEST(StepForm, RowsRebuildActionsAndReportUnknownOutputs) {
  FORMS_NEED_DISPLAY();
  dialog_test::messages msgs;
  // "a" is declared twice: the last one (an event) is taken
  const std::vector<gt_declaration_variables> outs = {decl("bool", "a"), decl("event", "b"),
                                                      decl("event", "a")};
  const step_run r = run(step(2, 1, {}), outs, [](OFD_step_form& f) {
    set_row(f, 0, "a", "");
    set_row(f, 1, "", "ignored");
    set_row(f, 2, "zz", "x");
    set_row(f, 3, "b", "c1");
    set_row(f, 4, "b", "");
    set_row(f, 5, "A", "");
    set_row(f, 14, "a ", "");
    ok(f);
  });
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(describe(r.step), "2 1 [ 2/4/1 1/4/c1 1/4/1 ]");
  const std::string tail = "\n\nNOT FOUND in outputs table: deleted !";
  EXPECT_EQ(msgs.shown(), (std::vector<std::string>{"zz" + tail, "A" + tail, "a " + tail}));
}

// With no outputs, the stored index 0 shows as "?" and is dropped like the typed "b", each with a
// message.
TEST(StepForm, NoOutputsDropsEveryNamedRow) {
  FORMS_NEED_DISPLAY();
  dialog_test::messages msgs;
  const step_run r = run(step(2, 4, {tpen_action(0, 1, "1")}), {}, [](OFD_step_form& f) {
    set_row(f, 1, "b", "x");
    ok(f);
  });
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.names[0], "?");  // an index that names no output
  EXPECT_EQ(describe(r.step), "2 4 [ ]");
  const std::string tail = "\n\nNOT FOUND in outputs table: deleted !";
  EXPECT_EQ(msgs.shown(), (std::vector<std::string>{"?" + tail, "b" + tail}));
}

// Indices 7 and -1 lie outside the three outputs, so both rows show "?" and are dropped, giving
// two messages.
TEST(StepForm, OutOfRangeOutputIndexShowsQuestionMarkAndIsDropped) {
  FORMS_NEED_DISPLAY();
  dialog_test::messages msgs;
  const tpen_etape s =
      step(2, 4, {tpen_action(7, 1, "c7"), tpen_action(1, 4, "ok"), tpen_action(-1, 1, "cm")});
  const step_run r = run(s, outputs_abc, ok);
  EXPECT_EQ(r.names[0], "?");
  EXPECT_EQ(r.names[1], "b");
  EXPECT_EQ(r.names[2], "?");
  EXPECT_EQ(r.conditions[0], "c7");
  EXPECT_EQ(describe(r.step), "2 4 [ 1/4/ok ]");
  EXPECT_EQ(msgs.shown().size(), 2u);
}

TEST(StepForm, NumberFieldKeepsNumbersAsAChartFileGivesThemBack) {
  FORMS_NEED_DISPLAY();
  // digits only, at most 4294967295, stored without leading zeros as the
  // chart file reader gives them back; anything else keeps the old number
  const struct { const char* typed; const char* kept; } cases[] = {
      {"12a", "12"}, {" 12", "12"}, {"12 ", "12"}, {"", "12"}, {"-3", "12"},
      {"007", "7"}, {"00", "0"}, {"0", "0"}, {"45", "45"}, {"4294967295", "4294967295"},
      {"04294967295", "4294967295"}, {"004294967295", "4294967295"}, {"4294967296", "12"},
      {"04294967296", "12"}, {"99999999999", "12"}, {"18446744073709551617", "12"},
      {"000000000000000000000000000042", "42"}};
  for (const auto& c : cases) {
    const step_run r = run(step(2, 12, {}), {}, [&](OFD_step_form& f) {
      f.numero->value(c.typed);
      ok(f);
    });
    EXPECT_EQ(r.result, 1) << c.typed;
    EXPECT_EQ(r.step.nom, c.kept) << "typed '" << c.typed << "'";
  }
}

// The cases show button 0 for type 2, button 1 for type 1 and button k for type k+1 from k 2
// upwards, so button 8 gives 9. Types 0 and 12 show no button and are kept when no button is
// pressed.
TEST(StepForm, TypeButtons) {
  FORMS_NEED_DISPLAY();
  // start type, button pressed (-1 none), type after Ok, buttons shown set
  const struct { int type; int press; int after; int shown; } cases[] = {
      {3, -1, 3, 2},  {2, -1, 2, 0},  {1, -1, 1, 1}, {0, -1, 0, -1},
      {12, -1, 12, -1}, {2, 8, 9, 0}, {12, 1, 1, -1}, {9, 0, 2, 8}};
  for (const auto& c : cases) {
    const step_run r = run(step(c.type, 5, {}), {}, [&](OFD_step_form& f) {
      if (c.press >= 0) {
        f.boutons_type[c.press]->setonly();
        f.boutons_type[c.press]->do_callback();
      }
      ok(f);
    });
    std::vector<int> expected(9, 0);
    if (c.shown >= 0) expected[static_cast<std::size_t>(c.shown)] = 1;
    EXPECT_EQ(r.buttons, expected) << "type " << c.type;
    EXPECT_EQ(r.step.type_etape, c.after) << "type " << c.type << " press " << c.press;
  }
}

// Eighteen actions but only fifteen rows: row 14 shows action 14, index 2, "c". On Ok the first
// fifteen are rebuilt from the rows and actions 15 to 17 are appended as they were.
TEST(StepForm, ActionsBeyondTheRowsAreKept) {
  FORMS_NEED_DISPLAY();
  dialog_test::messages msgs;
  std::list<tpen_action> actions;
  for (int i = 0; i < 18; ++i)
    actions.push_back(tpen_action(i % 3, 1, "c" + std::to_string(i)));
  const tpen_etape s = step(2, 1, actions);

  const step_run unchanged = run(s, outputs_abc, ok);
  EXPECT_EQ(unchanged.step.actions.size(), 18u);
  EXPECT_EQ(unchanged.names[14], "c");
  std::string expected = "2 1 [";
  for (int i = 0; i < 18; ++i)
    expected += " " + std::to_string(i % 3) + "/" + (i % 3 == 1 ? "4" : "1") + "/c" +
                std::to_string(i);
  // the tail is kept as it was, its qualifiers included
  for (int i = 15; i < 18; ++i) {
    const std::string recomputed = "1/4/c" + std::to_string(i);
    const std::size_t at = expected.find(recomputed);
    if (at != std::string::npos) expected.replace(at, recomputed.size(), "1/1/c" + std::to_string(i));
  }
  EXPECT_EQ(describe(unchanged.step), expected + " ]");

  // emptying a row drops that action only; the tail follows the rows
  const step_run edited = run(s, outputs_abc, [](OFD_step_form& f) {
    f.noms_actions[0]->value("");
    ok(f);
  });
  ASSERT_EQ(edited.step.actions.size(), 17u);
  EXPECT_EQ(edited.step.actions.front().condition, "c1");
  EXPECT_EQ(edited.step.actions.back().condition, "c17");
  EXPECT_TRUE(msgs.shown().empty());
}

// Cancel and a window close both return 0 and leave the step exactly as it was, despite the typed
// number, type and rows; the unknown "zz" raises no message either.
TEST(StepForm, CancelOrCloseLeavesTheStep) {
  FORMS_NEED_DISPLAY();
  dialog_test::messages msgs;
  const tpen_etape s = step(3, 12, {tpen_action(0, 3, "X1"), tpen_action(1, 1, "")});
  const std::function<void(OFD_step_form&)> endings[] = {
      [](OFD_step_form& f) { f.bouton_cancel->do_callback(); },
      [](OFD_step_form& f) { Fl::handle(FL_CLOSE, f.window); }};
  for (const auto& end : endings) {
    const step_run r = run(s, outputs_abc, [&](OFD_step_form& f) {
      f.numero->value("99");
      f.boutons_type[8]->setonly();
      set_row(f, 0, "zz", "x");
      set_row(f, 3, "c", "y");
      end(f);
    });
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(describe(r.step), describe(s));
    EXPECT_TRUE(r.parent_active_after);
  }
  EXPECT_TRUE(msgs.shown().empty());
}
