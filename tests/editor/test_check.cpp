// The check report: numbered entries in the checks' order.
#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace {

// Fills a declaration table with one "bool" entry per name and sets n to the count. The array is
// made with new[] and stored through table; nothing here frees it.
void declare(gt_declaration_variables*& table, int& n, std::vector<std::string> names) {
  n = static_cast<int>(names.size());
  table = new gt_declaration_variables[names.size()];
  for (std::size_t i = 0; i < names.size(); ++i) {
    table[i].type_variable = "bool";
    table[i].nom_variable = names[i];
  }
}

// Appends a step of the given type and number at grid cell (x, y), with a null last argument for
// the constructor.
void step(visugrafcet& v, int type, int number, int x, int y) {
  tpen_etape s(type, number, x, y, nullptr);
  v.grafcet.add_fin_etape(s);
}

// Appends a transition at cell (x, y) with its receptivity set to condition. An empty condition is
// what EveryCheckFiresInOrder expects to be reported as undefined.
void transition(visugrafcet& v, int number, int x, int y, const std::string& condition) {
  tpen_transition t(x, y, number);
  t.receptivite = condition;
  v.grafcet.add_fin_transition(t);
}

}  // namespace

TEST(CheckReport, EmptyChartHasNoInitialStep) {
  visugrafcet v;
  EXPECT_EQ(v.check_report(), "1) No initial step detected ...\n");
}

TEST(CheckReport, CorrectChartHasNoError) {
  std::unique_ptr<visugrafcet> v(parse_visugrafcet(editor_test::example_chart()));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->check_report(), "No error detected ...");
}

TEST(CheckReport, EveryCheckFiresInOrder) {
  visugrafcet v;
  // The report lists only the names that hold a space, in table order: "a b" and "c d", but not
  // "ok".
  declare(v.grafcet.table_inputs, v.grafcet.nb_inputs, {"a b", "ok", "c d"});
  declare(v.grafcet.table_outputs, v.grafcet.nb_outputs, {"o p"});
  step(v, 3, 5, 1, 1);  // a macro step, no initial step
  step(v, 2, 5, 1, 1);  // same number, same cell
  transition(v, 2, 4, 4, "");
  transition(v, 3, 4, 4, "a");
  step(v, 2, 6, 4, 4);  // on the transitions' cell
  // Besides each text, the expected report fixes the numbering, from 1 with no gap, and the order
  // of the checks: spaced names, initial step, macro steps, duplicate numbers, undefined
  // conditions, shadowing, then connections.
  EXPECT_EQ(v.check_report(),
            "1) One or several Inputs contain a space character:\n\"a b\"\n\"c d\"\n\n"
            "2) One or several Outputs contain a space character: \n\"o p\"\n\n"
            "3) No initial step detected ...\n"
            "4) Macro Step not yet implemented ...\n"
            "5) Several steps have the same number: \"5\" ...\n"
            "6) Transition : \"t2\" is undefined ...\n"
            "7) Transition : \"t2\" shadows transition : \"t3\" ...\n"
            "8) Step : \"5\" shadows step : \"5\" ...\n"
            "9) Step : \"6\" shadows transition : \"t2\" ...\n"
            "10) Transition : \"t2\" is not connected ...\n");
}

TEST(CheckReport, NumbersHaveNoGapsAndTextsStayVerbatim) {
  std::unique_ptr<visugrafcet> v(parse_visugrafcet(editor_test::example_chart()));
  ASSERT_TRUE(v);
  // The transition's cell is away from the example's elements, so it adds only one "not connected"
  // entry. Its '%' condition must leave the report text unchanged.
  transition(*v, 4, 9, 9, "100% on");
  EXPECT_EQ(v->check_report(), "1) Transition : \"t4\" is not connected ...\n");
  // check_grafcet shows the same report through the message hook, which fake_ui records as
  // "messages|" followed by the text.
  editor_test::fake_ui ui;
  v->check_grafcet();
  EXPECT_EQ(ui.log.said,
            std::vector<std::string>{"messages|1) Transition : \"t4\" is not connected ...\n"});
}
