// The .gt writer: exact layout of every section and element, renumbering of
// the written steps.
#include <gtest/gtest.h>

#include <list>
#include <sstream>
#include <string>

#include "gt_file_helpers.h"
#include "gt_norm.h"

using gt_test::read_file;
using gt_test::save_text;

namespace {

// The worked example's 40 lines.
const char* const worked_text =
    "Name: pump\n"
    "\n"
    "Input:\n"
    "\"start\": bool\n"
    "\"stop\": event\n"
    "EndInput:\n"
    "\n"
    "Output:\n"
    "\"motor\": bool\n"
    "\"alarm\": event\n"
    "EndOutput:\n"
    "\n"
    "Step:\n"
    "IS: 1 5 2 \n"
    "Action:\n"
    "0 \"N\" : \"1\"\n"
    "1 \"P\" : \"stop\"\n"
    "EndAction:\n"
    "NS: 2 5 6 \n"
    "EndStep:\n"
    "\n"
    "Transition:\n"
    "1 5 4 FR: (0) TO: (1)  : \"start\"\n"
    "EndTransition:\n"
    "\n"
    "Link:\n"
    "BeginLink: Conv:\n"
    "IdentT: 0 Line: 100 70 100 80 EndLine:\n"
    "IdentS: 0 Line: 100 70 100 40 EndLine:\n"
    "EndLink:\n"
    "BeginLink: Div:\n"
    "IdentT: 0 Line: 100 90 100 80 EndLine:\n"
    "IdentS: 1 Line: 100 90 100 120 EndLine:\n"
    "EndLink:\n"
    "EndLinkTable:\n"
    "\n"
    "Assertion:\n"
    "\"X1 + X2\"\n"
    "EndAssertion:  \n"
    "\n";

// Builds one link branch from its coordinate list; kind 0 is written as an IdentS line and any
// other kind as an IdentT line, as worked_text and ElementLines show.
lien_graphique_elem branch(int kind, int ident, std::list<long> values)
{
    tpe_graphique line(&values);
    return lien_graphique_elem(kind, 0, ident, &line);
}

// The worked example, built the way the reader builds it, with the first step
// on first_row and the convergence's step branch ending at first_step_end.
void build_example(tpen_fichier& chart, int first_row = 2, long first_step_end = 40)
{
    // Names and declarations are passed by pointer to locals, so the chart is built within this
    // scope and the test reads it only afterwards.
    std::string name = "pump";
    std::string start = "start", stop = "stop", motor = "motor", alarm = "alarm";
    std::list<gt_declaration_variables> inputs{gt_declaration_variables("bool", &start),
                                               gt_declaration_variables("event", &stop)};
    std::list<gt_declaration_variables> outputs{gt_declaration_variables("bool", &motor),
                                                gt_declaration_variables("event", &alarm)};
    chart = tpen_fichier(&name, &inputs, &outputs);

    // Action code 1 is written as "N" and code 4 as "P"; ElementLines adds 9 as "SL" and a default
    // action as -1 "VIDE" : "1".
    std::list<tpen_action> actions{tpen_action(0, 1, std::string("1")), tpen_action(1, 4, std::string("stop"))};
    // The first constructor argument picks the type text (1 gives IS, 2 gives NS); the next three
    // numbers are written after it, so the first step becomes "IS: 1 5 first_row".
    std::list<tpen_etape> steps{tpen_etape(1, 1, 5, first_row, &actions), tpen_etape(2, 2, 5, 6, nullptr)};
    chart.parse_etapes(&steps);

    std::list<int> pre{0}, post{1};
    std::string condition = "start";
    // The pre and post sets hold step indices, which are written in the FR: and TO: lists, so {0}
    // and {1} become "(0)" and "(1)".
    std::list<tpe_transition> transitions{tpe_transition(1, 5, 4, &pre, &post, &condition)};
    std::list<lien_graphique_elem> conv{branch(1, 0, {100, 70, 100, 80}),
                                        branch(0, 0, {100, 70, 100, first_step_end})};
    std::list<lien_graphique_elem> div{branch(1, 0, {100, 90, 100, 80}), branch(0, 1, {100, 90, 100, 120})};
    // Link kind 1 is written as Conv: and 0 as Div:, matching the two BeginLink blocks of
    // worked_text.
    std::list<lien_graphique> links{lien_graphique(1, &conv), lien_graphique(0, &div)};
    std::list<std::string> assertions{"X1 + X2"};
    chart.parse_body(&transitions, &links, &assertions);
}

}  // namespace

TEST(GtWrite, ExamplesByteForByte)
{
    // The reference file must match the literal text, so any edit to one must be made to the
    // other.
    EXPECT_EQ(read_file(std::string(QOR_TEST_DATA) + "/worked_example.gt"), worked_text);
    // each example file is exactly what its chart writes
    for (const gt_test::example_file& f : gt_test::example_files) {
        tpen_fichier chart;
        build_example(chart, f.first_row, f.first_step_end);
        // Each example file differs only in the first step's row and the step branch's end, which
        // are fed back into build_example.
        EXPECT_EQ(save_text(chart, "pump"), read_file(f.path)) << f.path;
    }
}

TEST(GtWrite, NameIsTheModuleArgumentNotTheStoredName)
{
    tpen_fichier chart;
    build_example(chart);
    std::string text = save_text(chart, "other");
    // "Name: other\n\n" is 6 + 5 + 2 = 13 characters, so the first 13 characters hold the whole
    // name line and its blank line.
    EXPECT_EQ(text.substr(0, 13), "Name: other\n\n");
    EXPECT_EQ(chart.nom_module, "pump");
}

TEST(GtWrite, EmptyChart)
{
    tpen_fichier chart;
    // With no content, every section still keeps its begin and end markers and the blank lines
    // between sections.
    EXPECT_EQ(save_text(chart, "m"),
              "Name: m\n\nInput:\nEndInput:\n\nOutput:\nEndOutput:\n\nStep:\nEndStep:\n\n"
              "Transition:\n\nEndTransition:\n\nLink:\nEndLinkTable:\n\nAssertion:\nEndAssertion:  \n\n");
}

TEST(GtWrite, SeveralTransitionsAndAssertionsAreSeparatedByCommaLines)
{
    tpen_fichier chart;
    build_example(chart);
    tpen_transition second(7, 8, 2);
    second.receptivite = "b";
    second.ens_pre.insert(1);
    chart.add_fin_transition(second);
    tpen_transition third(-1, -2, 3);
    third.ens_post.insert(0);
    third.ens_post.insert(1);
    chart.add_fin_transition(third);
    // The count is zeroed before the old table is freed and set to 3 only once the new table is in
    // place, so count and table never disagree.
    chart.nb_assertions = 0;
    delete[] chart.table_assertions;
    chart.table_assertions = new std::string[3]{"a", "", "b * c"};
    chart.nb_assertions = 3;

    std::string text = save_text(chart, "pump");
    // Every transition line but the last ends with a comma; an empty pre or post set leaves its
    // keyword bare, and an empty condition is written as "".
    EXPECT_NE(text.find("Transition:\n"
                        "1 5 4 FR: (0) TO: (1)  : \"start\",\n"
                        "2 7 8 FR: (1) TO:  : \"b\",\n"
                        "3 -1 -2 FR: TO: (0,1)  : \"\"\n"
                        "EndTransition:\n"),
              std::string::npos)
        << text;
    // The empty assertion is still written as a quoted "" with its comma, so three entries give
    // three lines.
    EXPECT_NE(text.find("Assertion:\n\"a\",\n\"\",\n\"b * c\"\nEndAssertion:  \n\n"), std::string::npos) << text;
}

TEST(GtWrite, ElementLines)
{
    std::ostringstream out;
    tpen_fichier chart;

    std::string name = "x_1";
    // Element writers add no trailing newline; the section writer supplies line ends and commas.
    gt_declaration_variables("event", &name).put_gt(out);
    EXPECT_EQ(out.str(), "\"x_1\": event");

    out.str("");
    tpen_action(-1, 9, std::string("a + b")).put_gt(out, chart);
    EXPECT_EQ(out.str(), "-1 \"SL\" : \"a + b\"");

    // a step of an unknown type writes an empty type text
    out.str("");
    // Type 12 maps to no type name, so the line starts directly with ": ".
    tpen_etape(12, 3, -4, 7, nullptr).put_gt(out, chart);
    EXPECT_EQ(out.str(), ": 3 -4 7 ");

    out.str("");
    std::list<tpen_action> actions{tpen_action()};
    tpen_etape(7, 10, 1, 2, &actions).put_gt(out, chart);
    EXPECT_EQ(out.str(), "EIS: 10 1 2 \nAction:\n-1 \"VIDE\" : \"1\"\nEndAction:");

    // any link kind but 1 is a divergence, any branch kind but 0 reaches a transition
    out.str("");
    // Link kind 7 writes Div: and branch kind 5 writes IdentT:; an empty coordinate list leaves
    // "Line: EndLine:".
    std::list<lien_graphique_elem> branches{branch(5, 2, {1, -2, 3, 4, 5, 6}), branch(0, 9, {})};
    lien_graphique link(7, &branches);
    link.put_gt(out);
    EXPECT_EQ(out.str(), "BeginLink: Div:\nIdentT: 2 Line: 1 -2 3 4 5 6 EndLine:\nIdentS: 9 Line: EndLine:\nEndLink:");

    // the stored indices, with no renumbering
    out.str("");
    // The constructor's third argument is written first: (3, 5, 4) gives "4 3 5".
    tpen_transition t(3, 5, 4);
    t.ens_pre.insert(0);
    t.ens_pre.insert(12);
    t.receptivite = "a";
    t.put_gt(out, chart);
    EXPECT_EQ(out.str(), "4 3 5 FR: (0,12) TO:  : \"a\"");
}

TEST(GtWrite, RenumberingOfWrittenSteps)
{
    // Step i is kept when keep[i] is 1; the five entries match the size 5 passed below.
    const int keep[] = {1, 0, 1, 1, 0};
    struct {
        int s;
        int expected;
        bool message;
    } cases[] = {
        {-3, 0, false}, {0, 0, false}, {1, 1, false}, {2, 1, false},
        {3, 2, false},  {4, 3, false}, {5, 5, true},  {40, 40, true},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        // The new number counts kept steps below s: for s = 3, keep[0] + keep[1] + keep[2] = 2. A
        // negative s gives 0, and s at or above 5 prints the message and is returned unchanged.
        EXPECT_EQ(tpen_transition::renum_conserv_step(c.s, 5, keep), c.expected) << c.s;
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, c.message ? "internal error in ``tpen_transition::renum_conserv_step()''\n"
                                   "ident out of range ! \n"
                                 : "")
            << c.s;
    }
}

// Keeping steps {0, 2} maps pre step 1 to 1 (one kept step below it) and post step 2 to 1 (keep[0]
// + keep[1]), giving "FR: (1) TO: (1)".
TEST(GtWrite, PartialStepSetRenumbersTransitionsButNotLinks)
{
    tpen_fichier chart;
    build_example(chart);
    tpen_etape third(2, 3, 5, 10, nullptr);
    chart.add_fin_etape(third);
    tpen_transition t(5, 8, 2);
    t.ens_pre.insert(1);
    t.ens_post.insert(2);
    chart.add_fin_transition(t);

    const std::string path = gt_test::temp_path("partial.gt");
    // The third and fourth arguments are the step and transition indices to write; unlisted steps
    // are dropped and kept ones renumbered in transitions.
    chart.put_gt(path, "pump", {0, 2}, {1});
    std::string text = read_file(path);
    EXPECT_NE(text.find("Step:\nIS: 1 5 2 \nAction:\n0 \"N\" : \"1\"\n1 \"P\" : \"stop\"\nEndAction:\n"
                        "NS: 3 5 10 \nEndStep:\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Transition:\n2 5 8 FR: (1) TO: (1)  : \"\"\nEndTransition:\n"), std::string::npos) << text;
    // The divergence's IdentS: 1 is written as stored, since link idents are not renumbered.
    EXPECT_NE(text.find("IdentS: 1 Line: 100 90 100 120 EndLine:"), std::string::npos);
}

TEST(GtWrite, TransitionsWithoutAnyStepAreWritten)
{
    tpen_fichier chart;
    // Transitions here point at no step, so both FR: and TO: stay empty.
    tpen_transition a(5, 4, 1), b(6, 7, 2);
    a.receptivite = "c";
    chart.add_fin_transition(a);
    chart.add_fin_transition(b);
    std::string text = save_text(chart, "m");
    EXPECT_NE(text.find("Transition:\n1 5 4 FR: TO:  : \"c\",\n2 6 7 FR: TO:  : \"\"\nEndTransition:\n"),
              std::string::npos)
        << text;
}

TEST(GtWrite, UnwritableFileIsIgnoredAndToldToTheCaller)
{
    tpen_fichier chart;
    build_example(chart);
    // A path that cannot be opened gives false, while the same chart written to a writable path
    // gives true.
    EXPECT_FALSE(chart.put_gt(gt_test::temp_path("no/such/dir/x.gt"), "pump", chart.ens_ident_etapes(),
                              chart.ens_ident_transitions()));
    EXPECT_TRUE(chart.put_gt(gt_test::temp_path("written.gt"), "pump", chart.ens_ident_etapes(),
                             chart.ens_ident_transitions()));
    // a full disk: the writer's result says so
    EXPECT_FALSE(chart.put_gt("/dev/full", "pump", chart.ens_ident_etapes(), chart.ens_ident_transitions()));
}
