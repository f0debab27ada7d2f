// Condition syntax over a chart's vocabulary and the structural checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include "gt_norm.h"

namespace {

// A step to build: its type code, name and grid cell.
struct StepSpec {
  int type;
  std::string name;
  int x, y;
};

// A transition to build; pre and post are step indexes copied as they stand into ens_pre and
// ens_post.
struct TransitionSpec {
  int numero;
  std::string condition;
  int x, y;
  std::set<int> pre, post;
};

// Declares each name as a bool variable; n is a copy whose address is handed to the constructor.
std::list<gt_declaration_variables> declarations(const std::vector<std::string>& names)
{
  std::list<gt_declaration_variables> r;
  for (std::string n : names)
    r.push_back(gt_declaration_variables("bool", &n));
  return r;
}

// Builds a chart named "m" whose steps all have number 0 and take the given names. Only the
// transitions receive pre and post sets; nothing is written into the steps' ens_pre or ens_post.
tpen_fichier make_chart(const std::vector<StepSpec>& steps,
                        const std::vector<TransitionSpec>& transitions,
                        const std::vector<std::string>& inputs = {},
                        const std::vector<std::string>& outputs = {})
{
  std::string name = "m";
  std::list<gt_declaration_variables> in = declarations(inputs), out = declarations(outputs);
  tpen_fichier f(&name, &in, &out);
  for (const StepSpec& s : steps) {
    tpen_etape e(s.type, 0, s.x, s.y, nullptr);
    e.nom = s.name;
    f.add_fin_etape(e);
  }
  for (const TransitionSpec& t : transitions) {
    tpen_transition tr(t.x, t.y, t.numero);
    tr.receptivite = t.condition;
    tr.ens_pre = t.pre;
    tr.ens_post = t.post;
    f.add_fin_transition(tr);
  }
  return f;
}

// Runs expression_valide with the error stream captured and dropped, since each call prints a
// trace there.
int valid(tpen_fichier& f, const std::string& condition)
{
  testing::internal::CaptureStderr();
  const int r = f.expression_valide(condition);
  testing::internal::GetCapturedStderr();
  return r;
}

// ---------------------------------------------------------------- condition syntax

// Output names, bare step names and edges of inputs are no operands.
TEST(ConditionSyntax, OperandsAreInputsConstantsAndStepVariables)
{
  // Steps are named "1" and "2", inputs a and b, output m; so X1 and X2 are operands but X3 and m
  // are not, and RE and FE take step names, not input names.
  tpen_fichier f = make_chart({{1, "1", 0, 0}, {2, "2", 0, 2}}, {}, {"a", "b"}, {"m"});
  const struct {
    const char* text;
    int ok;
  } cases[] = {
      {"a*X1", 1},         {"RE1 + FE2", 1}, {"not(a)", 1}, {"a AND NOT b", 1},
      {"[a + b) * X2", 1}, {"1", 1},         {"tick", 1},   {"0 or ! b", 1},
      {"X3", 0},           {"REa", 0},       {"X1 X2", 0},  {"a & b", 0},
      {"1a", 0},           {"", 0},          {"m", 0},      {"2", 0},
      {"a +", 0},          {"(a", 0},        {"a)", 0},     {"X 1", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(valid(f, c.text), c.ok) << "'" << c.text << "'";
}

TEST(ConditionSyntax, EmptyChartKnowsOnlyConstantsAndTick)
{
  // A default-built chart declares no names; X, RE and the empty text alone are rejected.
  tpen_fichier f;
  for (const char* ok : {"1", "0", "tick", "1 + tick * !0"})
    EXPECT_EQ(valid(f, ok), 1) << ok;
  for (const char* bad : {"a", "X1", "X", "RE", ""})
    EXPECT_EQ(valid(f, bad), 0) << bad;
}

TEST(ConditionSyntax, TraceGoesToTheErrorStreamAndChartIsUnchanged)
{
  tpen_fichier f = make_chart({{1, "1", 0, 0}}, {}, {"a"});
  testing::internal::CaptureStderr();
  EXPECT_EQ(f.expression_valide("a"), 1);
  // One trace line per token with the parser's state, ending with an empty token.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "tok=a state=2\ntok= state=3\n");
  // the vocabulary is rebuilt at every call: a renamed step is seen at once
  f.table_etapes[0].nom = "9";
  EXPECT_EQ(valid(f, "X9"), 1);
  EXPECT_EQ(valid(f, "X1"), 0);
  EXPECT_EQ(f.nb_etapes, 1);
  EXPECT_EQ(f.nb_inputs, 1);
}

// ---------------------------------------------------------------- declaration names

TEST(StructuralChecks, DeclarationNamesWithBlanksAreAllListed)
{
  // Each name holding a space is listed in quotes with a newline, in declaration order; leading
  // and trailing blanks count.
  tpen_fichier f = make_chart({}, {}, {"go on", "stop", "x y z"}, {"ok", " lead", "tail "});
  EXPECT_EQ(f.verif_syntaxe_inputs(), "\"go on\"\n\"x y z\"\n");
  EXPECT_EQ(f.verif_syntaxe_outputs(), "\" lead\"\n\"tail \"\n");
  tpen_fichier clean = make_chart({}, {}, {"a", "b_c"}, {"tab\there"});
  EXPECT_EQ(clean.verif_syntaxe_inputs(), "");
  EXPECT_EQ(clean.verif_syntaxe_outputs(), "");  // only the space character counts
  tpen_fichier none;
  EXPECT_EQ(none.verif_syntaxe_inputs(), "");
  EXPECT_EQ(none.verif_syntaxe_outputs(), "");
}

// ---------------------------------------------------------------- the step and transition checks

enum Check { Initial, Kinds, Names, Empty, OverT, OverS, OverST, Connected };

// Runs one check and turns its result into text; only the overlap checks receive other. "?" is
// reached only for a value outside the enum.
std::string run(Check c, tpen_fichier& f, std::string& other)
{
  switch (c) {
  case Initial:
    return std::to_string(f.verif_existence_etape_initiale());
  case Kinds:
    return f.verif_traitement_tout_type_etape_tzrw();
  case Names:
    return f.verif_noms_identiques_etapes();
  case Empty:
    return f.verif_non_existence_receptivite_vide();
  case OverT:
    return f.verif_aucune_superposition_transition(other);
  case OverS:
    return f.verif_aucune_superposition_etape(other);
  case OverST:
    return f.verif_aucune_superposition_etape_transition(other);
  case Connected:
    return f.verif_connexion_transition();
  }
  return "?";
}

// st leaves every step on cell (0,0) named "1" unless told otherwise; at makes a type 2 step on a
// chosen cell.
StepSpec st(int type, const char* name = "1", int x = 0, int y = 0) { return {type, name, x, y}; }
StepSpec at(const char* name, int x, int y) { return {2, name, x, y}; }
// By default a transition has condition "1", is preceded by step 0 and followed by nothing, so it
// passes the connection check.
TransitionSpec tr(int numero, int x, int y, const char* cond = "1", std::set<int> pre = {0},
                  std::set<int> post = {})
{
  return {numero, cond, x, y, pre, post};
}

// result is the text a check returns; other is what an overlap check must leave in its second
// output.
struct CheckCase {
  const char* what;
  Check check;
  std::vector<StepSpec> steps;
  std::vector<TransitionSpec> transitions;
  std::string result;
  std::string other;  // "keep" when the check must leave it alone
};

TEST(StructuralChecks, TableOfCases)
{
  // Initial gives 1 once any step has type 1, 7 or 9. Kinds names the first step in table order
  // whose type is 3 to 9; types 1, 2, 0, 10 and negatives pass. Names and the overlap checks
  // report the first pair by lowest i, then lowest j: in 1,2,3,2,3 the first repeat is "2", and
  // with t1 and t4 on one cell t1/t4 wins over t2/t3. Two empty names match and give "". A
  // negative number is printed unsigned, -1 as t4294967295.
  const std::vector<CheckCase> cases = {
      {"no step", Initial, {}, {}, "0", "keep"},
      {"normal steps only", Initial, {st(2), st(2), st(3)}, {}, "0", "keep"},
      {"initial step", Initial, {st(2), st(1)}, {}, "1", "keep"},
      {"encapsulated initial", Initial, {st(7)}, {}, "1", "keep"},
      {"start encapsulated initial", Initial, {st(2), st(9)}, {}, "1", "keep"},
      {"unknown type", Initial, {st(0), st(10), st(-1)}, {}, "0", "keep"},

      {"first unhandled kind", Kinds, {st(1), st(3), st(4)}, {}, "Macro Step", "keep"},
      {"order decides", Kinds, {st(4), st(3)}, {}, "Begin Macro Step", "keep"},
      {"handled kinds", Kinds, {st(1), st(2)}, {}, "", "keep"},
      {"outside the codes", Kinds, {st(10), st(0), st(-3)}, {}, "", "keep"},
      {"end macro", Kinds, {st(2), st(5)}, {}, "End Macro Step", "keep"},
      {"encapsulated", Kinds, {st(6)}, {}, "Encapsulated Step", "keep"},
      {"encapsulated initial", Kinds, {st(10), st(7)}, {}, "Encapsulated Initial Step", "keep"},
      {"start encapsulated", Kinds, {st(8)}, {}, "Start Encapsulated Step", "keep"},
      {"start encapsulated initial", Kinds, {st(9)}, {}, "Start Encapsulated Initial Step", "keep"},

      {"later duplicate", Names, {st(2, "1"), st(2, "2"), st(2, "3"), st(2, "2"), st(2, "3")}, {}, "2",
       "keep"},
      {"lowest i wins", Names, {st(2, "5"), st(2, "6"), st(2, "6"), st(2, "5")}, {}, "5", "keep"},
      {"distinct names", Names, {st(2, "1"), st(2, "01"), st(2, "1 ")}, {}, "", "keep"},
      {"empty names are equal", Names, {st(2, "3"), st(2, ""), st(2, "")}, {}, "", "keep"},
      {"no step", Names, {}, {}, "", "keep"},

      {"first empty condition", Empty, {}, {tr(1, 0, 0, "a"), tr(2, 0, 1, ""), tr(3, 0, 2, "")}, "t2",
       "keep"},
      {"blank is not empty", Empty, {}, {tr(1, 0, 0, " "), tr(2, 0, 1, ":")}, "", "keep"},
      {"negative number", Empty, {}, {tr(-1, 0, 0, "")}, "t4294967295", "keep"},

      {"pairs by i then j", OverT, {}, {tr(1, 1, 1), tr(2, 2, 2), tr(3, 2, 2), tr(4, 1, 1)}, "t1", "t4"},
      {"three on a cell", OverT, {}, {tr(7, 0, 5), tr(8, 3, 3), tr(9, 3, 3), tr(10, 3, 3)}, "t8", "t9"},
      {"same column only", OverT, {}, {tr(1, 1, 1), tr(2, 1, 2), tr(3, 2, 1)}, "", "keep"},
      {"negative cells", OverT, {}, {tr(1, -1, 0), tr(2, 0, -1), tr(3, -1, 0)}, "t1", "t3"},

      {"steps by i then j", OverS, {at("1", 1, 1), at("2", 2, 2), at("3", 2, 2), at("4", 1, 1)}, {}, "1",
       "4"},
      {"steps apart", OverS, {at("1", 1, 1), at("2", 1, 2)}, {}, "", "keep"},
      {"x and y not swapped", OverS, {at("1", 1, 2), at("2", 2, 1)}, {}, "", "keep"},

      {"transition order decides", OverST, {at("1", 1, 1), at("2", 2, 2), at("3", 2, 2)},
       {tr(1, 5, 5), tr(2, 2, 2), tr(3, 1, 1)}, "t2", "2"},
      {"lowest step on the cell", OverST, {at("8", 0, 0), at("5", 3, 3), at("9", 3, 3)}, {tr(4, 3, 3)},
       "t4", "5"},
      {"nothing shared", OverST, {at("1", 1, 1)}, {tr(1, 1, 2)}, "", "keep"},

      {"neither side", Connected, {st(1), st(2)},
       {tr(1, 0, 0, "1", {0}, {}), tr(2, 0, 1, "1", {}, {1}), tr(3, 0, 2, "1", {}, {})}, "t3", "keep"},
      {"all connected", Connected, {st(1)}, {tr(1, 0, 0, "1", {0}, {0})}, "", "keep"},
      {"no transition", Connected, {st(1)}, {}, "", "keep"},
  };
  // Each case starts from a fresh chart with other preset to "keep", so a check that writes
  // nothing leaves "keep" to compare.
  for (const CheckCase& c : cases) {
    tpen_fichier f = make_chart(c.steps, c.transitions);
    std::string other = "keep";
    EXPECT_EQ(run(c.check, f, other), c.result) << c.what;
    EXPECT_EQ(other, c.other) << c.what;
  }
}

TEST(StructuralChecks, EmptyChartFindsNothingButTheMissingInitialStep)
{
  tpen_fichier f;
  std::string other = "keep";
  // other is shared across the loop; no check writes it on an empty chart.
  for (Check c : {Kinds, Names, Empty, OverT, OverS, OverST, Connected})
    EXPECT_EQ(run(c, f, other), "") << c;
  EXPECT_EQ(f.verif_existence_etape_initiale(), 0);
  EXPECT_EQ(other, "keep");
}

// Arrays may be longer than their counts: the elements past the count are
// not part of the chart.
TEST(StructuralChecks, ElementsPastTheCountAreIgnored)
{
  // The third step repeats step 0's name and cell with type 3, and the third transition repeats
  // t1's number, shares t2's cell and has neither condition nor connections; once the counts are
  // cut to 2 none of this may be seen.
  tpen_fichier f = make_chart({at("1", 1, 1), at("2", 2, 2), {3, "1", 1, 1}},
                              {tr(1, 2, 2), tr(2, 5, 5, "a"), tr(1, 5, 5, "", {}, {})});
  f.nb_etapes = 2;
  f.nb_transitions = 2;
  std::string other = "keep";
  EXPECT_EQ(f.verif_noms_identiques_etapes(), "");
  EXPECT_EQ(f.verif_aucune_superposition_etape(other), "");
  EXPECT_EQ(f.verif_aucune_superposition_transition(other), "");
  EXPECT_EQ(f.verif_non_existence_receptivite_vide(), "");
  EXPECT_EQ(f.verif_connexion_transition(), "");
  EXPECT_EQ(f.verif_traitement_tout_type_etape_tzrw(), "");
  EXPECT_EQ(other, "keep");
  // Within the counts t1 sits on step "2"'s cell (2,2), so the mixed check still finds that pair.
  EXPECT_EQ(f.verif_aucune_superposition_etape_transition(other), "t1");
  EXPECT_EQ(other, "2");
}

// The keyed checks against the plain scan of every pair, on random charts
// crowded onto a small grid so that cells and names collide often.
struct Pairwise {
  // Each scan visits pairs lower index first and returns on the first match, writing the second
  // element's label to other.
  static std::string names(const tpen_fichier& f)
  {
    for (int i = 0; i < f.nb_etapes; ++i)
      for (int j = i + 1; j < f.nb_etapes; ++j)
        if (f.table_etapes[i].nom == f.table_etapes[j].nom)
          return f.table_etapes[i].nom;
    return "";
  }
  static std::string transitions(const tpen_fichier& f, std::string& other)
  {
    for (int i = 0; i < f.nb_transitions; ++i)
      for (int j = i + 1; j < f.nb_transitions; ++j)
        if (f.table_transitions[i].x == f.table_transitions[j].x &&
            f.table_transitions[i].y == f.table_transitions[j].y) {
          other = "t" + std::to_string(f.table_transitions[j].numero);
          return "t" + std::to_string(f.table_transitions[i].numero);
        }
    return "";
  }
  static std::string steps(const tpen_fichier& f, std::string& other)
  {
    for (int i = 0; i < f.nb_etapes; ++i)
      for (int j = i + 1; j < f.nb_etapes; ++j)
        if (f.table_etapes[i].x == f.table_etapes[j].x && f.table_etapes[i].y == f.table_etapes[j].y) {
          other = f.table_etapes[j].nom;
          return f.table_etapes[i].nom;
        }
    return "";
  }
  static std::string mixed(const tpen_fichier& f, std::string& other)
  {
    // Transitions run in the outer loop and steps in the inner one, so the earliest transition
    // wins, then the earliest step on its cell.
    for (int t = 0; t < f.nb_transitions; ++t)
      for (int s = 0; s < f.nb_etapes; ++s)
        if (f.table_transitions[t].x == f.table_etapes[s].x &&
            f.table_transitions[t].y == f.table_etapes[s].y) {
          other = f.table_etapes[s].nom;
          return "t" + std::to_string(f.table_transitions[t].numero);
        }
    return "";
  }
};

TEST(StructuralChecks, SameFirstHitAsThePairwiseScan)
{
  // A fixed seed makes the 400 charts the same on every run.
  std::srand(12345);
  for (int round = 0; round < 400; ++round) {
    // Grids go from 2 × 2 to 10 × 10 in turn, with up to 11 steps and 11 transitions each.
    const int grid = 2 + round % 9;
    const int ns = std::rand() % 12, nt = std::rand() % 12;
    std::vector<StepSpec> steps;
    std::vector<TransitionSpec> transitions;
    // Names are drawn from 0 to ns + 1, so repeats are frequent.
    for (int i = 0; i < ns; ++i)
      steps.push_back(at(std::to_string(std::rand() % (ns + 2)).c_str(), std::rand() % grid,
                         std::rand() % grid));
    for (int i = 0; i < nt; ++i)
      transitions.push_back(tr(i + 1, std::rand() % grid, std::rand() % grid));
    tpen_fichier f = make_chart(steps, transitions);

    // got and want are compared after every check, so a value left from the previous check still
    // matches when both sides leave it alone.
    std::string got = "keep", want = "keep";
    ASSERT_EQ(f.verif_noms_identiques_etapes(), Pairwise::names(f)) << round;
    ASSERT_EQ(f.verif_aucune_superposition_transition(got), Pairwise::transitions(f, want)) << round;
    ASSERT_EQ(got, want) << round;
    ASSERT_EQ(f.verif_aucune_superposition_etape(got), Pairwise::steps(f, want)) << round;
    ASSERT_EQ(got, want) << round;
    ASSERT_EQ(f.verif_aucune_superposition_etape_transition(got), Pairwise::mixed(f, want)) << round;
    ASSERT_EQ(got, want) << round;
  }
}

}  // namespace
