/*
 * Tests how the canvas's inputs_handling and outputs_handling open the I/O dialog over a chart,
 * run it modally and write its result back into the chart's tables. The canvas creates the dialog
 * itself, so the tests reach its widgets through Fl::modal() by type or label. run() builds a
 * ui_script that waits for the modal window and then performs each act, and only afterwards calls
 * the operation, which returns 1 for OK and 0 for cancel or close. For outputs, the tests check
 * that each step's actions are renumbered to the new output order and that actions on removed
 * outputs are dropped.
 */
#include <gtest/gtest.h>

#include <functional>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Input.H>

#include "dialog_test_support.h"

using dialog_test::decl;
using forms_test::find_label;
using forms_test::find_type;
using forms_test::ui_script;

namespace {

// Lists the first n entries of a raw table as "[type name]"; n of 0 gives an empty string and t is
// not read.
std::string describe(const gt_declaration_variables* t, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "[" + t[i].typev() + " " + t[i].nom() + "]";
  return s;
}

// Lists a step's actions as "[output qualificatif condition]" with numeric indices, so both
// renumbering and dropped actions show up in one comparison.
std::string actions(const tpen_etape& s) {
  std::string r;
  for (const tpen_action& a : s.actions)
    r += "[" + std::to_string(a.output) + " " + std::to_string(a.qualificatif) + " " + a.condition + "]";
  return r;
}

// What the user does in the open dialog, found through the modal window.
struct dialog {
  static Fl_Window* window() { return Fl::modal(); }
  static Fl_Browser* list() { return find_type<Fl_Browser>(Fl::modal()); }
  // Same as a click: it fills the dialog's input, sets the toggle labelled Event, then runs the
  // add signal callback.
  static void add(const char* name, bool event) {
    find_type<Fl_Input>(Fl::modal())->value(name);
    static_cast<Fl_Button*>(find_label(Fl::modal(), "Event"))->value(event ? 1 : 0);
    find_label(Fl::modal(), "add signal")->do_callback();
  }
  // Deletes the line that shows text.
  static void del(const std::string& text) {
    // Lines start at 1; if several lines match, the last is selected, and if none does, del signal
    // is still pressed with the selection unchanged.
    Fl_Browser* b = list();
    for (int i = 1; i <= b->size(); ++i)
      if (text == b->text(i)) b->value(i);
    find_label(Fl::modal(), "del signal")->do_callback();
  }
};

// Runs one I/O operation of the canvas; the acts run in the open dialog.
int run(dialog_test::main_window& m, int (visugrafcet::*op)(),
        const std::vector<std::function<void()>>& acts) {
  std::vector<ui_script::step> steps;
  // Holds the script until a modal window exists and is shown, so no act runs before the dialog
  // opens.
  steps.push_back([]() { return Fl::modal() != nullptr && Fl::modal()->shown(); });
  for (const auto& act : acts)
    steps.push_back([act]() {
      act();
      return true;
    });
  // The script and the cerr capture must exist before the operation is called, because the
  // dialog's loop runs inside that call.
  ui_script script(steps);
  dialog_test::captured_cerr err;
  // Blocks until the dialog ends; the caller compares the result with 1 for OK or 0.
  const int r = (m.canvas.*op)();
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(script.timed_out());
  EXPECT_TRUE(m.window->active());
  return r;
}

std::function<void()> press(const char* label) {
  return [label]() { find_label(Fl::modal(), label)->do_callback(); };
}

std::function<void()> close_window() {
  return []() { Fl::handle(FL_CLOSE, Fl::modal()); };
}

// A chart with the outputs bool a, bool b, event c and two steps acting on them.
void outputs_abc(tpen_fichier& chart) {
  // Output indices are positions in this table: 0 is a, 1 is b, 2 is c. Step 1 acts on all three
  // and step 2 on c and a, so each case shows which actions survive and how they are renumbered.
  dialog_test::set_table(chart.nb_outputs, chart.table_outputs,
                         {decl("bool", "a"), decl("bool", "b"), decl("event", "c")});
  dialog_test::add_step(chart, 1,
                        {tpen_action(0, 1, "x"), tpen_action(1, 3, "y"), tpen_action(2, 4, "z")});
  dialog_test::add_step(chart, 2, {tpen_action(2, 4, "1"), tpen_action(0, 2, "w")});
}

}  // namespace

TEST(IOHandling, InputsReplacedOnOkOnly) {
  FORMS_NEED_DISPLAY();
  dialog_test::main_window m;
  tpen_fichier& g = m.canvas.grafcet;
  dialog_test::set_table(g.nb_inputs, g.table_inputs, {decl("bool", "i1"), decl("event", "e1")});

  EXPECT_EQ(run(m, &visugrafcet::inputs_handling,
                {[]() { EXPECT_EQ(std::string(find_label(Fl::modal(), "INPUTS monitor")->label()),
                                  "INPUTS monitor"); },
                 []() { dialog::add("i2", false); }, []() { dialog::del("bool i1"); },
                 press("cancel")}),
            0);
  EXPECT_EQ(describe(g.table_inputs, g.nb_inputs), "[bool i1][event e1]");

  EXPECT_EQ(run(m, &visugrafcet::inputs_handling,
                {[]() { dialog::add("i2", false); }, close_window()}),
            0);
  EXPECT_EQ(describe(g.table_inputs, g.nb_inputs), "[bool i1][event e1]");

  // The blanks around i2 are trimmed, i1 is removed and e2 is appended, giving e1, i2, e2 in list
  // order.
  EXPECT_EQ(run(m, &visugrafcet::inputs_handling,
                {[]() { dialog::add(" i2 ", false); }, []() { dialog::del("bool i1"); },
                 []() { dialog::add("e2", true); }, press("OK")}),
            1);
  EXPECT_EQ(describe(g.table_inputs, g.nb_inputs), "[event e1][bool i2][event e2]");
  // The inputs operation leaves the outputs untouched.
  EXPECT_EQ(g.nb_outputs, 0);

  EXPECT_EQ(run(m, &visugrafcet::inputs_handling,
                {[]() { dialog::del("event e1"); }, []() { dialog::del("bool i2"); },
                 []() { dialog::del("event e2"); }, press("OK")}),
            1);
  // Removing every input leaves a count of 0 and a null table.
  EXPECT_EQ(g.nb_inputs, 0);
  EXPECT_EQ(g.table_inputs, nullptr);
}

// Worked case "a moved after a new output": the new order is b, c, n, a, so old index 0 (a)
// becomes 3, 1 (b) becomes 0 and 2 (c) becomes 1, giving [3 1 x][0 3 y][1 4 z]. In "c turned into
// a bool", the actions on c are dropped although a bool c exists again afterwards.
TEST(IOHandling, OutputsReplacementRenumbersAndDropsActions) {
  FORMS_NEED_DISPLAY();
  const struct {
    const char* what;
    std::vector<std::function<void()>> acts;
    const char* outputs;
    const char* step1;
    const char* step2;
  } cases[] = {
      {"remove bool a",
       {[]() { dialog::del("bool a"); }},
       "[bool b][event c]", "[0 3 y][1 4 z]", "[1 4 1]"},
      {"unchanged",
       {},
       "[bool a][bool b][event c]", "[0 1 x][1 3 y][2 4 z]", "[2 4 1][0 2 w]"},
      {"c turned into a bool",
       {[]() { dialog::del("event c"); }, []() { dialog::add("c", false); }},
       "[bool a][bool b][bool c]", "[0 1 x][1 3 y]", "[0 2 w]"},
      {"a moved after a new output",
       {[]() { dialog::del("bool a"); }, []() { dialog::add("n", true); },
        []() { dialog::add("a", false); }},
       "[bool b][event c][event n][bool a]", "[3 1 x][0 3 y][1 4 z]", "[1 4 1][3 2 w]"},
      {"every output removed",
       {[]() { dialog::del("bool a"); }, []() { dialog::del("bool b"); },
        []() { dialog::del("event c"); }},
       "", "", ""},
  };
  // Each case gets a fresh window and chart, so no case sees another's changes.
  for (const auto& c : cases) {
    dialog_test::main_window m;
    tpen_fichier& g = m.canvas.grafcet;
    outputs_abc(g);
    std::vector<std::function<void()>> acts = c.acts;
    acts.push_back(press("OK"));
    EXPECT_EQ(run(m, &visugrafcet::outputs_handling, acts), 1) << c.what;
    EXPECT_EQ(describe(g.table_outputs, g.nb_outputs), c.outputs) << c.what;
    EXPECT_EQ(actions(g.table_etapes[0]), c.step1) << c.what;
    EXPECT_EQ(actions(g.table_etapes[1]), c.step2) << c.what;
    if (g.nb_outputs == 0) {
      EXPECT_EQ(g.table_outputs, nullptr);
    }
  }
}

TEST(IOHandling, OutputsCancelOrCloseChangeNothing) {
  FORMS_NEED_DISPLAY();
  const std::function<void()> endings[] = {press("cancel"), close_window()};
  for (const auto& end : endings) {
    dialog_test::main_window m;
    tpen_fichier& g = m.canvas.grafcet;
    outputs_abc(g);
    EXPECT_EQ(run(m, &visugrafcet::outputs_handling,
                  {[]() { dialog::del("bool a"); }, []() { dialog::add("q", true); }, end}),
              0);
    // After cancel or close, the outputs and both steps' actions are exactly as outputs_abc built
    // them.
    EXPECT_EQ(describe(g.table_outputs, g.nb_outputs), "[bool a][bool b][event c]");
    EXPECT_EQ(actions(g.table_etapes[0]), "[0 1 x][1 3 y][2 4 z]");
    EXPECT_EQ(actions(g.table_etapes[1]), "[2 4 1][0 2 w]");
  }
}

// Action output indices from a file may name no output: they are dropped
// without reading outside the map.
TEST(IOHandling, OutputIndicesOutOfRangeAreDropped) {
  FORMS_NEED_DISPLAY();
  dialog_test::main_window m;
  tpen_fichier& g = m.canvas.grafcet;
  dialog_test::set_table(g.nb_outputs, g.table_outputs, {decl("bool", "a")});
  dialog_test::add_step(g, 1, {tpen_action(1, 1, "x"), tpen_action(0, 1, "y"),
                               tpen_action(-1, 1, "z"), tpen_action(1000000, 1, "w")});
  // With only output a, indices 1, -1 and 1000000 name nothing and are dropped; b is appended
  // after a, so y on index 0 keeps its number.
  EXPECT_EQ(run(m, &visugrafcet::outputs_handling,
                {[]() { dialog::add("b", false); }, press("OK")}),
            1);
  EXPECT_EQ(actions(g.table_etapes[0]), "[0 1 y]");

  // with no output before, nothing is renumbered
  dialog_test::main_window m2;
  dialog_test::add_step(m2.canvas.grafcet, 1, {tpen_action(0, 1, "x")});
  EXPECT_EQ(run(m2, &visugrafcet::outputs_handling,
                {[]() { dialog::add("a", false); }, press("OK")}),
            1);
  // The action's index stays 0 even though it named no output before the dialog.
  EXPECT_EQ(actions(m2.canvas.grafcet.table_etapes[0]), "[0 1 x]");
}
