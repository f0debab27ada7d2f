// Set queries over steps, transitions and outputs, the action accessors,
// the export of the steps as outputs and the global assertion.
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "gt_norm.h"

namespace {

using Set = std::set<int>;

// Wires step s through transition t to step next on both sides of each adjacency. Step sets hold
// transition indices and transition sets hold step indices, so a query can be checked from either
// end.
void connect(tpen_fichier& f, int s, int t, int next)
{
  f.table_etapes[s].ens_post.insert(t);
  f.table_transitions[t].ens_pre.insert(s);
  f.table_etapes[next].ens_pre.insert(t);
  f.table_transitions[t].ens_post.insert(next);
}

// Steps 0, 1, 2 (named 1, 2, 3); t0 from step 0 to 1, t1 from 1 to 2, t2 from 1 to 0.
tpen_fichier loop_chart()
{
  tpen_fichier f;
  for (int i = 0; i < 3; ++i) {
    // Step 0 gets type code 1 and the others code 2. Names run 1 to 3, all in column 2, on rows 0,
    // 3 and 6.
    tpen_etape e(i == 0 ? 1 : 2, i + 1, 2, 3 * i, nullptr);
    f.add_fin_etape(e);
  }
  for (int i = 0; i < 3; ++i) {
    // Transitions sit in column 2 on rows 1, 4 and 7, one row under each step. They are numbered 1
    // to 3 and each has receptivity "1".
    tpen_transition t(2, 3 * i + 1, i + 1);
    t.receptivite = "1";
    f.add_fin_transition(t);
  }
  // After these three calls step 1 has two downstream transitions (1 and 2) and step 2 has none.
  // Step 0's only upstream transition is 2, which closes the loop.
  connect(f, 0, 0, 1);
  connect(f, 1, 1, 2);
  connect(f, 1, 2, 0);
  return f;
}

// Outputs M1 (bool), P1 (event), M2 (bool); step 0 drives M1 (N) and P1 (P),
// step 1 drives M2 (N) and P1 (P, condition "a").
tpen_fichier output_chart()
{
  tpen_fichier f = loop_chart();
  std::string m1 = "M1", p1 = "P1", m2 = "M2";
  // Output indices follow array order: 0 is M1, 1 is P1, 2 is M2. The type strings "bool" and
  // "event" are what the typed queries select on.
  f.table_outputs = new gt_declaration_variables[3]{
      gt_declaration_variables("bool", &m1), gt_declaration_variables("event", &p1),
      gt_declaration_variables("bool", &m2)};
  f.nb_outputs = 3;
  // Actions are built as output, qualifier code, condition. Code 1 maps to "N" and 4 to "P" in the
  // qualifier table, and step 2 keeps no actions.
  f.table_etapes[0].actions = {tpen_action(0, 1, std::string("1")), tpen_action(1, 4, std::string("1"))};
  f.table_etapes[1].actions = {tpen_action(2, 1, std::string("1")), tpen_action(1, 4, std::string("a"))};
  return f;
}

TEST(Queries, ElementAndLiftedSets)
{
  tpen_fichier f = loop_chart();
  EXPECT_EQ(f.ens_ident_pre_etape(0), Set({2}));
  EXPECT_EQ(f.ens_ident_post_etape(1), Set({1, 2}));
  EXPECT_EQ(f.ens_ident_post_etape(2), Set());
  EXPECT_EQ(f.ens_ident_pre_transition(2), Set({1}));
  EXPECT_EQ(f.ens_ident_post_transition(2), Set({0}));

  // The lifted forms take the union over the members: steps 1 and 2 have upstream transitions {0}
  // and {1}, giving {0, 1}.
  EXPECT_EQ(f.ens_ident_pre_ens_etapes({1, 2}), Set({0, 1}));
  EXPECT_EQ(f.ens_ident_post_ens_etapes({0, 2}), Set({0}));
  EXPECT_EQ(f.ens_ident_pre_ens_transitions({1, 2}), Set({1}));
  EXPECT_EQ(f.ens_ident_post_ens_transitions({1, 2}), Set({0, 2}));
  // Transition 1's upstream step is step 1, whose downstream transitions are 1 and 2. The result
  // holds every transition drawing on that step, the queried one included.
  EXPECT_EQ(f.ens_ident_post_pre_transitions(1), Set({1, 2}));
  EXPECT_EQ(f.ens_ident_post_pre_transitions(0), Set({0}));

  // The tilde results are the steps whose whole downstream (or upstream) set lies inside the
  // argument. Step 1's {1, 2} and step 2's empty set fit; step 0's {0} does not.
  EXPECT_EQ(f.ens_ident_pre_tilde_ens_transitions({1, 2}), Set({1, 2}));
  // Only step 1 has an upstream set, {0}, inside {0}; steps 0 and 2 need transitions 2 and 1.
  EXPECT_EQ(f.ens_ident_post_tilde_ens_transitions({0}), Set({1}));
  // of the empty set: the steps upstream (downstream) of no transition at all
  EXPECT_EQ(f.ens_ident_pre_tilde_ens_transitions({}), Set({2}));
  EXPECT_EQ(f.ens_ident_post_tilde_ens_transitions({}), Set());
  // of every transition: every step; members that are no transitions change nothing
  EXPECT_EQ(f.ens_ident_pre_tilde_ens_transitions({0, 1, 2}), Set({0, 1, 2}));
  EXPECT_EQ(f.ens_ident_post_tilde_ens_transitions({0, 1, 2, 7, -4}), Set({0, 1, 2}));
  EXPECT_EQ(f.ens_ident_pre_tilde_ens_transitions({1, 2, 99}), Set({1, 2}));

  // Each lifted query answers an empty set for an empty argument.
  for (Set empty : {f.ens_ident_pre_ens_etapes({}), f.ens_ident_post_ens_etapes({}),
                    f.ens_ident_pre_ens_transitions({}), f.ens_ident_post_ens_transitions({})})
    EXPECT_EQ(empty, Set());
}

// Indices that designate no element add nothing, also when the arrays are
// longer than their counts; the sanitizer build shows they are never read.
TEST(Queries, IndicesOutsideTheChartAddNothing)
{
  tpen_fichier f = loop_chart();
  f.nb_etapes = 2;  // step 2 stays in the array, past the count
  f.nb_transitions = 2;
  // With the counts cut to 2, index 2 joins the negative and extreme values as an index that
  // designates nothing.
  for (int bad : {-1, 2, 3, INT_MAX, INT_MIN}) {
    EXPECT_EQ(f.ens_ident_pre_etape(bad), Set()) << bad;
    EXPECT_EQ(f.ens_ident_post_etape(bad), Set()) << bad;
    EXPECT_EQ(f.ens_ident_pre_transition(bad), Set()) << bad;
    EXPECT_EQ(f.ens_ident_post_transition(bad), Set()) << bad;
    EXPECT_EQ(f.ens_ident_post_pre_transitions(bad), Set()) << bad;
  }
  // Only step 0 is read here. Its stored member, transition 2, comes back although it is past the
  // transition count, so the range check applies to the indices asked for, not to the stored sets.
  EXPECT_EQ(f.ens_ident_pre_ens_etapes({-1, 0, 2, 50}), Set({2}));
  // Likewise transition 1's downstream step 2 is reported as stored.
  EXPECT_EQ(f.ens_ident_post_ens_transitions({-3, 1, 2}), Set({2}));
  // t1 leads to step 2, which is past the count: no tilde result holds it
  EXPECT_EQ(f.ens_ident_post_tilde_ens_transitions({}), Set({0}));
  // Step 0's only upstream transition, 2, lies past the count and is disregarded, so step 0 has
  // none and belongs even to the empty argument's set. Step 1 joins once transition 0 is in the
  // argument.
  EXPECT_EQ(f.ens_ident_post_tilde_ens_transitions({0}), Set({0, 1}));
  // Step 1's downstream set shrinks to {1} once transition 2 is disregarded, and that does not fit
  // the empty set. Step 2 is no longer considered.
  EXPECT_EQ(f.ens_ident_pre_tilde_ens_transitions({}), Set());
}

TEST(Queries, ChartWithoutTransitionArrayHasNoNeighbours)
{
  tpen_fichier f;
  tpen_etape e(1, 1, 0, 0, nullptr);
  e.ens_pre = {0};  // a stale index: there is no transition to read
  e.ens_post = {0};
  f.add_fin_etape(e);
  // With no transition array, no element query reports the stale index.
  EXPECT_EQ(f.ens_ident_pre_etape(0), Set());
  EXPECT_EQ(f.ens_ident_post_etape(0), Set());
  EXPECT_EQ(f.ens_ident_post_pre_transitions(0), Set());
  // The tilde query disregards the stale downstream index too, so the lone step counts as having
  // no downstream transition.
  EXPECT_EQ(f.ens_ident_pre_tilde_ens_transitions({}), Set({0}));
}

TEST(Queries, OutputsAndInputsByType)
{
  tpen_fichier f = output_chart();
  // Outputs are selected by declared type: the "bool" outputs 0 and 2 are continuous, and the
  // "event" output 1 is impulse.
  EXPECT_EQ(f.ens_ident_outputs_cont(), Set({0, 2}));
  EXPECT_EQ(f.ens_ident_outputs_impuls(), Set({1}));
  EXPECT_EQ(f.liste_outputs_impulsionnelles(), std::list<std::string>({"P1"}));
  // Per step, only outputs named by that step's actions count. Step 0 drives 0 and 1, and only 0
  // is "bool".
  EXPECT_EQ(f.ens_ident_outputs_cont_etape(0), Set({0}));
  EXPECT_EQ(f.ens_ident_outputs_impuls_etape(0), Set({1}));
  EXPECT_EQ(f.ens_ident_outputs_impuls_etape(1), Set({1}));
  EXPECT_EQ(f.ens_ident_outputs_cont_ens_etapes({0, 1}), Set({0, 2}));
  // Indices 9 and -1 and the action-less step 2 add nothing, leaving step 1's M2.
  EXPECT_EQ(f.ens_ident_outputs_cont_ens_etapes({1, 2, 9, -1}), Set({2}));
  EXPECT_EQ(f.ens_var_internes(), Set());

  // Out-of-range steps give empty sets without writing anything to stderr, unlike the action
  // accessors further down.
  testing::internal::CaptureStderr();
  EXPECT_EQ(f.ens_ident_outputs_cont_etape(9), Set());
  EXPECT_EQ(f.ens_ident_outputs_impuls_etape(-1), Set());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

  // Internal variables are the union of internal conditions and events, duplicates merged: {4, 1}
  // and {1, 7} give {1, 4, 7}.
  f.ens_conditions_internes = {4, 1};
  f.ens_evenements_internes = {1, 7};
  EXPECT_EQ(f.ens_var_internes(), Set({1, 4, 7}));

  std::string a = "a", e = "e", b = "b", c = "c";
  f.table_inputs = new gt_declaration_variables[4]{
      gt_declaration_variables("bool", &a), gt_declaration_variables("event", &e),
      gt_declaration_variables("bool", &b), gt_declaration_variables("bool", &c)};
  f.nb_inputs = 3;  // c lies past the count
  // Inputs match on the exact type string, so "Bool" finds nothing, and only the first nb_inputs
  // entries are scanned.
  EXPECT_EQ(f.ens_entrees("bool"), std::set<std::string>({"a", "b"}));
  EXPECT_EQ(f.ens_entrees("event"), std::set<std::string>({"e"}));
  EXPECT_EQ(f.ens_entrees("Bool"), std::set<std::string>());

  // A default chart answers every typed query with an empty result.
  tpen_fichier none;
  EXPECT_EQ(none.ens_ident_outputs_cont(), Set());
  EXPECT_TRUE(none.liste_outputs_impulsionnelles().empty());
  EXPECT_TRUE(none.ens_entrees("bool").empty());
}

TEST(Queries, ActionAccessorsAndTheirErrorLines)
{
  tpen_fichier f = output_chart();
  // Each case holds a label, an accessor wrapped to return a string, the expected result and the
  // exact stderr text. The string wrapper lets counts, output indices and conditions share one
  // table.
  struct Case {
    const char* what;
    std::string (*call)(tpen_fichier&);
    std::string result;
    std::string lines;
  };
  const std::string nbr = "PROBLEME DANS L'UTILISATION DE `nbr_actions()':\n";
  const std::string ident = "PROBLEME DANS L'UTILISATION DE `ident_output(int,int)':\n";
  const std::string cond = "PROBLEME DANS L'UTILISATION DE `cond_action()':\n";
  // nbr_actions and ident_output write a heading plus the rejected index and answer 0, and
  // ident_output checks the step before the action. cond_action answers "1" silently for any
  // out-of-range action, but for a step past the count it writes a message and answers an empty
  // string.
  const std::vector<Case> cases = {
      {"count", [](tpen_fichier& c) { return std::to_string(c.nbr_actions(1)); }, "2", ""},
      {"count of a step without actions", [](tpen_fichier& c) { return std::to_string(c.nbr_actions(2)); },
       "0", ""},
      {"count past the steps", [](tpen_fichier& c) { return std::to_string(c.nbr_actions(3)); }, "0",
       nbr + "IDENT ETAPE 3 DEMANDE\n"},
      {"output", [](tpen_fichier& c) { return std::to_string(c.ident_output(1, 1)); }, "1", ""},
      {"output of a missing action", [](tpen_fichier& c) { return std::to_string(c.ident_output(1, 2)); },
       "0", ident + "IDENT ACTION 2 DEMANDE\n"},
      {"output of a negative action", [](tpen_fichier& c) { return std::to_string(c.ident_output(0, -1)); },
       "0", ident + "IDENT ACTION -1 DEMANDE\n"},
      {"step tested first", [](tpen_fichier& c) { return std::to_string(c.ident_output(-1, 9)); }, "0",
       ident + "IDENT ETAPE -1 DEMANDE\n"},
      {"condition", [](tpen_fichier& c) { return c.cond_action(1, 1); }, "a", ""},
      {"condition of a missing action", [](tpen_fichier& c) { return c.cond_action(1, 5); }, "1", ""},
      {"condition of a negative action", [](tpen_fichier& c) { return c.cond_action(1, -1); }, "1", ""},
      {"condition at the largest index", [](tpen_fichier& c) { return c.cond_action(0, INT_MAX); }, "1",
       ""},
      {"condition past the steps", [](tpen_fichier& c) { return c.cond_action(4, 0); }, "",
       cond + "IDENT ETAPE 4 DEMANDE\n"},
  };
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    // The capture is read right after the call, so each case's stderr stays apart from the next.
    const std::string r = c.call(f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.lines) << c.what;
    EXPECT_EQ(r, c.result) << c.what;
  }
}

TEST(Queries, ExportStepsAddsTwoOutputsAndTwoActionsPerStep)
{
  tpen_fichier f = output_chart();
  f.export_etapes();
  // Exporting appends two outputs per step after the three existing ones: 3 + 2 × 3 = 9.
  ASSERT_EQ(f.nb_outputs, 9);
  // Step n (1 to 3) gets a "bool" EXPORTED_ZXn and an "event" EXPORTED_REn, in step order.
  const char* names[] = {"M1",          "P1",          "M2",          "EXPORTED_ZX1", "EXPORTED_RE1",
                         "EXPORTED_ZX2", "EXPORTED_RE2", "EXPORTED_ZX3", "EXPORTED_RE3"};
  const char* types[] = {"bool", "event", "bool", "bool", "event", "bool", "event", "bool", "event"};
  for (int o = 0; o < 9; ++o) {
    EXPECT_EQ(f.table_outputs[o].nom_variable, names[o]) << o;
    EXPECT_EQ(f.table_outputs[o].type_variable, types[o]) << o;
  }
  for (int s = 0; s < 3; ++s) {
    const std::list<tpen_action>& a = f.table_etapes[s].actions;
    ASSERT_GE(a.size(), 2u);
    // The two new actions go at the end of each step's list: the ZX output with qualifier 1 and
    // the RE output with qualifier 4, both with condition "1". For step 1 these are outputs 5 and
    // 6.
    EXPECT_EQ(*std::prev(a.end(), 2), tpen_action(3 + 2 * s, 1, std::string("1"))) << s;
    EXPECT_EQ(a.back(), tpen_action(4 + 2 * s, 4, std::string("1"))) << s;
  }
  // existing actions keep their outputs
  EXPECT_EQ(f.table_etapes[1].actions.front(), tpen_action(2, 1, std::string("1")));
  // Step 1 now holds its two earlier actions plus the two exported ones.
  EXPECT_EQ(f.nbr_actions(1), 4);
  // Step 2 had no actions, so its only continuous output is its own ZX3 at index 7.
  EXPECT_EQ(f.ens_ident_outputs_cont_etape(2), Set({7}));

  // a second call exports again, under the same names
  f.export_etapes();
  // Each call appends again: 9 + 6 = 15. The new names start at index 9, and step 0 reaches 2 + 2
  // + 2 = 6 actions.
  EXPECT_EQ(f.nb_outputs, 15);
  EXPECT_EQ(f.table_outputs[9].nom_variable, "EXPORTED_ZX1");
  EXPECT_EQ(f.nbr_actions(0), 6);
}

TEST(Queries, ExportStepsWithoutOutputsOrSteps)
{
  tpen_fichier f = loop_chart();
  f.export_etapes();
  // Without earlier outputs the exported ones start at index 0, so step 0's ZX action names output
  // 0.
  ASSERT_EQ(f.nb_outputs, 6);
  EXPECT_EQ(f.table_outputs[0].nom_variable, "EXPORTED_ZX1");
  EXPECT_EQ(f.table_outputs[5].nom_variable, "EXPORTED_RE3");
  EXPECT_EQ(f.table_etapes[0].actions.front(), tpen_action(0, 1, std::string("1")));

  tpen_fichier empty;
  std::string m = "m";
  empty.table_outputs = new gt_declaration_variables[1]{gt_declaration_variables("bool", &m)};
  empty.nb_outputs = 1;
  gt_declaration_variables* before = empty.table_outputs;
  empty.export_etapes();
  // With no steps nothing is appended and the output table is not replaced.
  EXPECT_EQ(empty.nb_outputs, 1);
  EXPECT_EQ(empty.table_outputs, before);
}

TEST(Queries, GlobalAssertion)
{
  const struct {
    std::vector<std::string> assertions;
    std::string global;
  } cases[] = {
      {{}, "1"},
      {{"a"}, "(a)"},
      {{"a", "b * c"}, "(a) and (b * c)"},
      {{"", "x y", "c"}, "() and (x y) and (c)"},  // texts go in unchecked
  };
  for (const auto& c : cases) {
    tpen_fichier f;
    std::list<std::string> l(c.assertions.begin(), c.assertions.end());
    // Each case's assertion texts go in through parse_body's third argument, with the other two
    // left null.
    f.parse_body(nullptr, nullptr, &l);
    // Each text is wrapped in parentheses and joined with " and "; with no texts the result is
    // "1".
    EXPECT_EQ(f.assertion_globale(), c.global);
  }
}

}  // namespace
