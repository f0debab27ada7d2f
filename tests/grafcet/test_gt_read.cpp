// The .gt reader: what it builds, its log, the grammar's edges, round trips
// through the writer, and its behaviour on broken input.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "gt_file_helpers.h"
#include "gt_norm.h"
#include "parse_gt.h"

using gt_test::example_file;
using gt_test::example_files;
using gt_test::load_text;
using gt_test::loaded;
using gt_test::read_file;
using gt_test::save_text;

namespace {

// Each reader loads its file again on every call, so a test that edits the text never changes what
// the next caller gets.
std::string example()
{
    return read_file(std::string(QOR_EXAMPLES) + "/example.gt");
}

std::string worked()
{
    return read_file(std::string(QOR_TEST_DATA) + "/worked_example.gt");
}

std::string all_kinds()
{
    return read_file(std::string(QOR_TEST_DATA) + "/gt_all_kinds.gt");
}

// text with its first occurrence of from replaced by to
std::string edited(std::string text, const std::string& from, const std::string& to)
{
    // Only the first occurrence is replaced. A missing pattern adds a test failure, but the text
    // is still returned unchanged so the case runs on.
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Renders each declaration as "name: type" so a whole table compares as one vector.
std::vector<std::string> declarations(const gt_declaration_variables* table, int count)
{
    std::vector<std::string> d;
    for (int i = 0; i < count; ++i)
        d.push_back(table[i].nom_variable + ": " + table[i].type_variable);
    return d;
}

// The graphic line is built from a pointer to the local list, and the element from a pointer to
// that line, both within this call.
lien_graphique_elem branch(int kind, int direction, int ident, std::list<long> values)
{
    tpe_graphique line(&values);
    return lien_graphique_elem(kind, direction, ident, &line);
}

// The trace lines of reading an example, the first step standing on first_row.
std::string example_trace(int first_row)
{
    std::vector<std::string> lines = {
        "3 --> pump",
        "5 --> liste inoutput vide",
        "7 --> \"start\"",
        "6 --> input/output bool",
        "5,2 --> ajoute inoutput liste",
        "7 --> \"stop\"",
        "6,2 --> input/output event",
        "5,2 --> ajoute inoutput liste",
        "4 --> definition de la liste des inputs",
        "5 --> liste inoutput vide",
        "7 --> \"motor\"",
        "6 --> input/output bool",
        "5,2 --> ajoute inoutput liste",
        "7 --> \"alarm\"",
        "6,2 --> input/output event",
        "5,2 --> ajoute inoutput liste",
        "8 --> definition de la liste des outputs",
        "2 --> entete et table bdd cree",
        "11 --> generation liste vide d'etapes",
        "15 --> etape de type IS",
        "16,2 --> 1",
        "13 --> 5",
        "14 --> " + std::to_string(first_row),
        "17 --> generation liste vide d'actions associee",
        "19 --> 0",
        "19,2 --> \"N\"",
        "20 --> \"1\"",
        "18 --> reconnaissance action associee",
        "17,2 --> ajoute action liste (actions associees)",
        // the second action closes the first step; the second step has none
        "19 --> 1",
        "19,2 --> \"P\"",
        "20 --> \"stop\"",
        "18 --> reconnaissance action associee",
        "17,2 --> ajoute action liste (actions associees)",
        "12 --> genere etape",
        "11,2 --> ajoute etape liste",
        "15,2 --> etape de type NS",
        "16,2 --> 2",
        "13 --> 5",
        "14 --> 6",
        "12,2 --> genere etape",
        "11,2 --> ajoute etape liste",
        "10 --> definition table etape",
        // the transition: no empty list before it
        "27 --> 1",
        "28 --> 5",
        "29 --> 4",
        "16,2 --> 0",
        "32,2 --> creation etape sous-liste",
        "30,3 --> inclue sous-liste etapes",
        "16,2 --> 1",
        "32,2 --> creation etape sous-liste",
        "31,3 --> inclue sous-liste etapes",
        "20 --> \"start\"",
        "26 --> genere transition avec receptivite",
        "25,2 --> ajoute transition liste",
        "24 --> definition table transition",
        "35 --> generation liste lien graphiques vide",
    };
    // a branch: its element's index, four coordinates, no pair, the branch built
    auto add_branch = [&lines](const char* element, const char* built) {
        // Each branch adds 8 lines: its element index, four coordinate lines, the empty pair list,
        // the graphic and the built element.
        lines.push_back(element);
        lines.insert(lines.end(), 4, "41 -->  coordonnee");
        lines.push_back("40 --> generation liste couple entier vide");
        lines.push_back("39 --> genere graphique");
        lines.push_back(std::string(built) + " --> genere lien graphique elementaire");
    };
    // each link: its transition branch, then its step branch
    const struct {
        const char* step;
        const char* link;
    } links[] = {
        {"16,2 --> 0", "36 --> genere lien graphique de convergence"},
        {"16,2 --> 1", "36,2 --> genere lien graphique de divergence"},
    };
    // Each link adds 8 + 1 + 8 + 3 = 20 lines. The two links add 40 to the 57 fixed lines before
    // them, and the 7 closing lines bring the total to 104.
    for (const auto& link : links) {
        add_branch("27 --> 0", "38,2");
        lines.push_back("37 --> generation liste lien graphiques elem");
        add_branch(link.step, "38");
        lines.push_back("37,2 --> ajoute lien elem liste");
        lines.push_back(link.link);
        lines.push_back("35,2 --> ajoute lien liste");
    }
    lines.insert(lines.end(), {
        "34 --> definition table liens graphiques",
        "20 --> \"X1 + X2\"",
        "44 --> assertion",
        "43,2 --> cree liste assertion",
        "42 --> definition table des assertions",
        "9 --> corps cree",
        "1 --> grafcet cree",
    });
    // Guards the hand-written list itself: a dropped or doubled line would change this count
    // before the trace comparison confused the cause.
    EXPECT_EQ(lines.size(), 104u);
    std::string trace;
    for (const std::string& line : lines)
        trace += line + "\n";
    return trace;
}

}  // namespace

TEST(GtRead, ExamplesBuildTheirCharts)
{
    for (const example_file& f : example_files) {
        SCOPED_TRACE(f.path);
        loaded r = load_text(read_file(f.path));
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        ASSERT_NE(r.chart, nullptr);
        const tpen_fichier& c = *r.chart;
        EXPECT_EQ(c.nom_module, "pump");
        // Declarations come back in file order, each with its type word as written.
        EXPECT_EQ(declarations(c.table_inputs, c.nb_inputs), (std::vector<std::string>{"start: bool", "stop: event"}));
        EXPECT_EQ(declarations(c.table_outputs, c.nb_outputs),
                  (std::vector<std::string>{"motor: bool", "alarm: event"}));

        ASSERT_EQ(c.nb_etapes, 2);
        const tpen_etape& s0 = c.table_etapes[0];
        EXPECT_EQ(s0.type_etape, 1);
        EXPECT_EQ(s0.nom, "1");
        EXPECT_EQ(s0.x, 5);
        EXPECT_EQ(s0.y, f.first_row);
        // Actions compare as whole values, in file order. Here output 0 has qualifier 1 and
        // condition "1", and output 1 has qualifier 4 and condition "stop".
        EXPECT_EQ(s0.actions, (std::list<tpen_action>{tpen_action(0, 1, std::string("1")),
                                                      tpen_action(1, 4, std::string("stop"))}));
        EXPECT_EQ(s0.ens_pre, std::set<int>{});
        // Steps and transitions refer to each other by table index: step 0 leads to transition 0,
        // and transition 0 leads to step 1.
        EXPECT_EQ(s0.ens_post, std::set<int>{0});
        const tpen_etape& s1 = c.table_etapes[1];
        EXPECT_EQ(s1.type_etape, 2);
        EXPECT_EQ(s1.nom, "2");
        EXPECT_EQ(s1.x, 5);
        EXPECT_EQ(s1.y, 6);
        EXPECT_TRUE(s1.actions.empty());
        EXPECT_EQ(s1.ens_pre, std::set<int>{0});
        EXPECT_EQ(s1.ens_post, std::set<int>{});

        ASSERT_EQ(c.nb_transitions, 1);
        const tpen_transition& t = c.table_transitions[0];
        EXPECT_EQ(t.numero, 1);
        EXPECT_EQ(t.x, 5);
        EXPECT_EQ(t.y, 4);
        EXPECT_EQ(t.receptivite, "start");
        EXPECT_EQ(t.ens_pre, std::set<int>{0});
        EXPECT_EQ(t.ens_post, std::set<int>{1});

        // branch directions come from the link kind
        ASSERT_EQ(c.nb_liens, 2);
        // In the link of type 1, the transition's branch has direction 2 and the step's branch has
        // direction 3. In the link of type 0 these two values are swapped.
        EXPECT_EQ(c.table_liens[0].type_lien, 1);
        EXPECT_EQ(c.table_liens[0].liste_liens_elem,
                  (std::list<lien_graphique_elem>{branch(1, 2, 0, {100, 70, 100, 80}),
                                                  branch(0, 3, 0, {100, 70, 100, f.first_step_end})}));
        EXPECT_EQ(c.table_liens[1].type_lien, 0);
        EXPECT_EQ(c.table_liens[1].liste_liens_elem,
                  (std::list<lien_graphique_elem>{branch(1, 3, 0, {100, 90, 100, 80}),
                                                  branch(0, 2, 1, {100, 90, 100, 120})}));

        ASSERT_EQ(c.nb_assertions, 1);
        EXPECT_EQ(c.table_assertions[0], "X1 + X2");
    }
}

TEST(GtRead, ExamplesTraceEveryProductionInOrder)
{
    for (const example_file& f : example_files) {
        SCOPED_TRACE(f.path);
        const std::string text = read_file(f.path);
        loaded r = load_text(text);
        ASSERT_EQ(r.code, 0) << r.err;
        // The same trace is expected from every example file, apart from the first step's row,
        // which example_trace takes as its argument.
        EXPECT_EQ(r.log, example_trace(f.first_row));

        // without the debug flag the log stays empty
        loaded quiet = load_text(text, 0);
        // Turning the trace off changes only the log. The parse still succeeds.
        EXPECT_EQ(quiet.code, 0);
        EXPECT_EQ(quiet.log, "");
    }
}

TEST(GtRead, RoundTripGivesTheSameBytes)
{
    // Each file must come back byte for byte, so the writer's layout, spacing and number formats
    // have to match what these files hold.
    for (const std::string& text : {worked(), example(), all_kinds()}) {
        loaded r = load_text(text);
        ASSERT_EQ(r.code, 0) << r.err << r.log;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(save_text(*r.chart, r.chart->nom_module), text);
    }
}

TEST(GtRead, NegativeValuesAndAllQualifiersSurviveAReload)
{
    loaded r = load_text(all_kinds());
    ASSERT_EQ(r.code, 0);
    const tpen_fichier& c = *r.chart;
    // This file has one step of each type code from 1 to 9, in order, so all nine step keywords
    // are read.
    ASSERT_EQ(c.nb_etapes, 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(c.table_etapes[i].type_etape, i + 1);
    EXPECT_EQ(c.table_etapes[1].x, -3);
    std::vector<int> codes;
    for (const tpen_etape& s : {c.table_etapes[0], c.table_etapes[1]})
        for (const tpen_action& a : s.actions)
            codes.push_back(a.qualificatif);
    // The actions of the first two steps together use every qualifier code from 1 to 10 once, in
    // file order.
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(c.table_etapes[1].actions.begin()->output, 0);
    // An output index of -1 is kept as read.
    EXPECT_EQ(std::next(c.table_etapes[1].actions.begin())->output, -1);
    EXPECT_EQ(c.table_transitions[1].x, -1);
    // A negative coordinate survives in the last value of the last branch of the first link.
    EXPECT_EQ(c.table_liens[0].liste_liens_elem.back().line.coords.back(), -20);
}

TEST(GtRead, UnknownQualifierBecomesNWithAMessage)
{
    loaded r = load_text(edited(example(), "\"P\"", "\"Q 1\""));
    ASSERT_EQ(r.code, 0);
    // The unknown qualifier is reported on the error stream, but the load still succeeds with an
    // exit code of 0.
    EXPECT_EQ(r.err, "type : Q 1 non encore implemente !\n remplace par : N\n");
    // The unknown qualifier is stored as code 1, the code "N" is read as elsewhere in these tests.
    EXPECT_EQ(r.chart->table_etapes[0].actions.back().qualificatif, 1);
}

TEST(GtRead, FreeLayoutReadsLikeTheWrittenOne)
{
    // Tokens need no separators where the scanner can split them, as in "Name:pump" and
    // "EndAction:NS:". "002" reads as step 2. "[0)" and "(1]" mix brackets, because "(" and "["
    // are one token and ")" and "]" are another.
    const std::string free_layout =
        "Name:pump Input:\"start\":bool\t\"stop\" :event EndInput: Output:\"motor\":bool \"alarm\":event\n"
        "EndOutput:\n\n\n\tStep:IS:1 5 2 Action:0\"N\":\"1\" 1 \"P\":\"stop\"EndAction:NS:002 5 6 EndStep:"
        "Transition:1 5 4 FR:[0)TO:(1]:\"start\"EndTransition:Link:BeginLink:Conv:IdentT:0 Line:100 70 100 80 "
        "EndLine:IdentS:0 Line:100 70 100 40 EndLine:EndLink:BeginLink:Div:IdentT:0 Line:100 90 100 80 EndLine:"
        "IdentS:1 Line:100 90 100 120 EndLine:EndLink:EndLinkTable:Assertion:\"X1 + X2\"EndAssertion:";
    loaded r = load_text(free_layout);
    ASSERT_EQ(r.code, 0) << r.err;
    // Saving the free layout gives exactly the worked example file, so that file holds this same
    // chart in the written layout.
    EXPECT_EQ(save_text(*r.chart, "pump"), worked());
}

TEST(GtRead, CrLfLineEnds)
{
    for (const example_file& f : example_files) {
        SCOPED_TRACE(f.path);
        const std::string text = read_file(f.path);
        std::string crlf;
        for (char c : text) {
            if (c == '\n')
                crlf += '\r';
            crlf += c;
        }
        // Every "\n" of the example gets a "\r" before it.
        loaded r = load_text(crlf);
        ASSERT_EQ(r.code, 0) << r.err;
        // The first 39 bytes are "3 --> pump\n" (11), then two skipped "\r" (2), then "5 --> liste
        // inoutput vide\n" (26). This shows skipped carriage returns landing between trace lines.
        EXPECT_EQ(r.log.substr(0, 39), "3 --> pump\n\r\r5 --> liste inoutput vide\n");
        // every carriage return is logged, among the same trace lines
        std::string trace = r.log;
        trace.erase(std::remove(trace.begin(), trace.end(), '\r'), trace.end());
        EXPECT_EQ(trace, example_trace(f.first_row));
        // The log holds 40 carriage returns, one for each line end of the example, so none of them
        // was dropped or taken into a token.
        EXPECT_EQ(r.log.size() - trace.size(), 40u);
        // The saved text uses plain "\n", so it equals the original file rather than the CRLF
        // version.
        EXPECT_EQ(save_text(*r.chart, "pump"), text);
    }
}

// Each case applies one edit to the example and gives the expected result: 0 for success with no
// message, 1 for a syntax error. The cases show that list commas may appear once but not twice or
// at the end. Line values must come in pairs beyond the first four. Integers must fit 32 bits
// signed, but step numbers may go up to 4294967295. After the final EndAssertion only whitespace
// or skipped characters may follow.
TEST(GtRead, GrammarEdges)
{
    struct {
        const char* from;
        const char* to;
        int code;
    } cases[] = {
        {"Transition:\n", "Transition:\n,", 0},
        {"Transition:\n", "Transition:\n,,", 1},
        {"\"start\"\n", "\"start\",\n", 1},
        {"\"start\"\n", "\"start\" 2 5 4 FR: TO: : \"\"\n", 1},
        {"\"start\"\n", "\"start\", 2 5 4 FR: TO: : \"\"\n", 0},
        {"Assertion:\n", "Assertion:\n,", 0},
        {"Assertion:\n", "Assertion:\n,,", 1},
        {"\"X1 + X2\"", "\"X1 + X2\",", 1},
        {"\"X1 + X2\"", "\"X1 + X2\" \"a\"", 1},
        {"\"X1 + X2\"", "", 0},
        {"Line: 100 70 100 80 EndLine:", "Line: 100 70 100 EndLine:", 1},
        {"Line: 100 70 100 80 EndLine:", "Line: 100 70 100 80 1 EndLine:", 1},
        {"Line: 100 70 100 80 EndLine:", "Line: 100 70 100 80 1 2 EndLine:", 0},
        {"BeginLink: Conv:\n", "BeginLink: Conv:\nEndLink: BeginLink: Conv:\n", 1},
        {"(0)", "(0]", 0},
        {"(0)", "[0,1,0]", 0},
        {"(0)", "()", 1},
        {"(0)", "(0,)", 1},
        {"Name:", "name:", 1},
        {"Name:", "Name :", 1},
        {"Name: pump", "Name: or", 1},
        {"Name: pump", "Name: event", 1},
        {"Name: pump", "Name: 123", 1},
        {"Name: pump", "Name: 12ab", 0},
        {"Name: pump", "Name: -12ab", 0},
        {"Name: pump", "Name: p.q", 1},
        {"Name: pump", "Name: pump +", 1},
        {"Name: pump", "Name: pump $", 0},
        {"IS:", "IS", 1},
        {"IS: 1 5 1", "SEIS: 1 5 1", 0},
        {"\": bool", "\": boolean", 1},
        {"\": bool", "\"\t: bool", 0},
        {"EndAssertion:  \n\n", "EndAssertion:", 0},
        {"EndAssertion:  \n\n", "EndAssertion:\r\n#\t\x01\xff \n", 0},
        {"EndAssertion:  \n\n", "EndAssertion:  \n\nx", 1},
        {"EndAssertion:  \n\n", "EndAssertion:  \n\n,", 1},
        {"Link:\n", "Link: EndLinkTable: Link:\n", 1},
        {"IS: 1 5 1", "IS: 1 2147483647 -2147483648", 0},
        {"IS: 1 5 1", "IS: 1 2147483648 1", 1},
        {"IS: 1 5 1", "IS: 1 5 -2147483649", 1},
        {"IS: 1 5 1", "IS: 1 5 99999999999999999999999", 1},
        {"Line: 100 70 100 80", "Line: 100 70 100 80 -1 2147483648", 1},
        {"IS: 1 5 1", "IS: 4294967295 5 1", 0},
        {"IS: 1 5 1", "IS: 4294967296 5 1", 1},
        {"(0)", "(2147483648)", 1},
        {"(0)", "(0,2147483648)", 1},
        {"IdentS: 1", "IdentS: 2147483648", 1},
        {"IdentT: 0", "IdentT: -2147483649", 1},
        {"0 \"N\"", "2147483648 \"N\"", 1},
        {"\"X1 + X2\"", "\"X/1\"", 1},
        {"\"X1 + X2\"", "\"a\tb\"", 1},
    };
    const std::string base = example();
    for (const auto& c : cases) {
        loaded r = load_text(edited(base, c.from, c.to));
        EXPECT_EQ(r.code, c.code) << c.from << " -> " << c.to;
        // A failing parse writes only "syntax error\n" to the error stream, and a passing one
        // writes nothing.
        EXPECT_EQ(r.err, c.code == 0 ? "" : "syntax error\n") << c.from << " -> " << c.to;
    }
}

TEST(GtRead, ValuesTakenFromTokens)
{
    // Replacing the whole action block with just "Action:" leaves the first step with an empty
    // action list.
    loaded r = load_text(edited(edited(example(), "IS: 1 5 1", "IS: 007 -0 -12"), "Action:\n0 \"N\" : \"1\"\n1 \"P\" : \"stop\"\n", "Action:\n"));
    ASSERT_EQ(r.code, 0);
    const tpen_etape& s = r.chart->table_etapes[0];
    // "007" is stored as "7" and "-0" as 0, so values are taken as numbers, not as the token text.
    EXPECT_EQ(s.nom, "7");
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, -12);
    EXPECT_TRUE(s.actions.empty());

    // a step's name is its number as 32-bit unsigned text, and reads back as itself
    for (const char* number : {"-1", "4294967295"}) {
        loaded n = load_text(edited(example(), "IS: 1 5 1", std::string("IS: ") + number + " 5 1"));
        ASSERT_EQ(n.code, 0) << number;
        // Both -1 and 4294967295 give the name "4294967295", and saving writes that form.
        EXPECT_EQ(n.chart->table_etapes[0].nom, "4294967295");
        std::string saved = save_text(*n.chart, "pump");
        EXPECT_EQ(saved, edited(example(), "IS: 1 5 1", "IS: 4294967295 5 1"));
        loaded again = load_text(saved);
        ASSERT_EQ(again.code, 0);
        // Reloading the saved text and saving again gives the same bytes, so the unsigned form is
        // stable.
        EXPECT_EQ(save_text(*again.chart, "pump"), saved);
    }

    // an assertion made only of excluded characters vanishes
    loaded v = load_text(edited(example(), "\"X1 + X2\"", "\"-/@^|\""));
    ASSERT_EQ(v.code, 0);
    // Every character of "-/@^|", and both quotes, is skipped, so no token reaches the assertion
    // list.
    EXPECT_EQ(v.chart->nb_assertions, 0);
}

TEST(GtRead, SkippedCharactersGoToTheLog)
{
    // a "-" that does not start a number is skipped like any other
    loaded r = load_text(edited(example(), "Input:", "# - Input:"));
    ASSERT_EQ(r.code, 0);
    // The skipped "#" and "-" go into the log directly between the two trace lines around them.
    EXPECT_NE(r.log.find("3 --> pump\n#-5 --> liste inoutput vide\n"), std::string::npos) << r.log;
    // without the debug flag the skipped characters are still logged
    EXPECT_EQ(load_text(edited(example(), "Input:", "# - Input:"), 0).log, "#-");

    // a "/" after the first letter of an assertion: its quote is skipped, the
    // letter is a WORD, and nothing after it is read
    loaded s = load_text(edited(example(), "\"X1 + X2\"", "\"X/1\" #"));
    // The parse stops at the first syntax error.
    EXPECT_EQ(s.code, 1);
    EXPECT_EQ(s.err, "syntax error\n");
    // The last log line starts with the skipped closing quote. The trace line for the empty
    // assertion list is the last production reduced before the error.
    const std::string last = "\"43 --> cree liste assertion vide\n";
    ASSERT_GE(s.log.size(), last.size());
    EXPECT_EQ(s.log.substr(s.log.size() - last.size()), last);
    // No "#" in the log shows the scanner read nothing past the failing token.
    EXPECT_EQ(s.log.find('#'), std::string::npos);
}

TEST(GtRead, FailureLeavesWhatWasBuilt)
{
    // before the header is complete there is no chart
    for (const char* text : {"", "   \n", "Step:", "Name: pump Input: EndInput: Output:"}) {
        // With no complete header there is no chart, whether the input is empty, blank, a stray
        // keyword, or stops before EndOutput.
        loaded r = load_text(text);
        EXPECT_EQ(r.code, 1) << text;
        EXPECT_EQ(r.err, "syntax error\n");
        EXPECT_EQ(r.chart, nullptr) << text;
    }
    EXPECT_EQ(load_text("").log, "");

    // an error in the Link section: declarations and steps are there, nothing else
    loaded r = load_text(edited(example(), "IdentS: 1", "IdentS: x"));
    EXPECT_EQ(r.code, 1);
    ASSERT_NE(r.chart, nullptr);
    EXPECT_EQ(r.chart->nb_inputs, 2);
    EXPECT_EQ(r.chart->nb_etapes, 2);
    // The transition that was read before the failing link is not in the chart's table: after this
    // error it has no transitions and no links.
    EXPECT_EQ(r.chart->nb_transitions, 0);
    EXPECT_EQ(r.chart->nb_liens, 0);
    const std::string last = "37 --> generation liste lien graphiques elem\n";
    ASSERT_GE(r.log.size(), last.size());
    // The log ends with the last production reduced before the bad IdentS value.
    EXPECT_EQ(r.log.substr(r.log.size() - last.size()), last);
}

namespace {

// A stream buffer that gives some text and then fails.
class failing_buffer : public std::streambuf {
public:
    explicit failing_buffer(const std::string& text) : text_(text) {}

protected:
    // The first call exposes the whole text and returns its first character. Any later call, which
    // the reader makes only after consuming all of it, throws instead of reporting end of file.
    int_type underflow() override
    {
        if (given_)
            throw std::runtime_error("read failure");
        given_ = true;
        setg(&text_[0], &text_[0], &text_[0] + text_.size());
        return traits_type::to_int_type(text_[0]);
    }

private:
    std::string text_;
    // Records that the text has already been handed out, so a second underflow throws.
    bool given_ = false;
};

}  // namespace

TEST(GtRead, InputFailureIsASyntaxError)
{
    // the whole chart is read, then the stream fails instead of ending
    failing_buffer buffer(example());
    std::istream in(&buffer);
    // The exception from the stream is caught inside the load and reported as a syntax error.
    loaded r = gt_test::load_stream(in);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "syntax error\n");
    ASSERT_NE(r.chart, nullptr);
    // The chart is complete up to the failure: its transition is present, since the whole text was
    // read before the stream threw.
    EXPECT_EQ(r.chart->nb_transitions, 1);
}

namespace {

// The tokens of text as "code=text", with what the scanner copied to its output.
std::string scanned(const std::string& text, std::string* skipped)
{
    std::istringstream in(text);
    std::ostringstream out;
    gtFlexLexer scanner(&in, &out);
    std::string tokens;
    // yylex returns 0 at end of input, which ends the loop. Every token before that is recorded
    // with its code and its exact text.
    for (int code = scanner.yylex(); code != 0; code = scanner.yylex()) {
        if (!tokens.empty())
            tokens += ' ';
        tokens += std::to_string(code) + "=" + std::string(scanner.YYText(), scanner.YYLeng());
    }
    *skipped = out.str();
    return tokens;
}

}  // namespace

// Codes 300, 301 and 302 are NUMBER, WORD and STRING. Case four shows longest match: "ISx:" scans
// as a WORD and ":". Case four also shows that "EndLinkTable:" is taken before "EndLink:". In the
// sign case four "-" are skipped: the one before a space, the one before "x", the first of "--3",
// and the one in "-12ab".
TEST(GtScan, TokenRules)
{
    struct {
        const char* text;
        const char* tokens;
        const char* skipped;
    } cases[] = {
        {"IS: NS: MS: BMS: EMS: ES: EIS: SES: SEIS:SEIS:EIS:ES:",
         "258=IS: 259=NS: 260=MS: 261=BMS: 262=EMS: 263=ES: 264=EIS: 265=SES: 266=SEIS: 266=SEIS: 264=EIS: 263=ES:",
         ""},
        {": , or OR + and AND * not NOT ! pre PRE ( [ ) ]",
         "267=: 268=, 269=or 269=OR 269=+ 270=and 270=AND 270=* 271=not 271=NOT 271=! 272=pre 272=PRE "
         "273=( 273=[ 274=) 274=]",
         ""},
        {"Name: Input: EndInput: Output: EndOutput: Step: EndStep: Action: EndAction: Transition: "
         "EndTransition: TO: FR: Line: EndLine: Link: EndLinkTable: BeginLink: Conv: Div: EndLink: "
         "Assertion: EndAssertion: IdentS: IdentT: bool event",
         "275=Name: 276=Input: 277=EndInput: 278=Output: 279=EndOutput: 280=Step: 281=EndStep: 282=Action: "
         "283=EndAction: 284=Transition: 285=EndTransition: 286=TO: 287=FR: 288=Line: 289=EndLine: 290=Link: "
         "291=EndLinkTable: 292=BeginLink: 293=Conv: 294=Div: 295=EndLink: 296=Assertion: 297=EndAssertion: "
         "298=IdentS: 299=IdentT: 303=bool 304=event",
         ""},
        // longest match, and the earlier rule on a tie
        {"007 12ab IS ISx: Name :name: orx order boolean events Pre EndLinkTable:EndLink:",
         "300=007 301=12ab 301=IS 301=ISx 267=: 301=Name 267=: 301=name 267=: 301=orx 301=order 301=boolean "
         "301=events 301=Pre 291=EndLinkTable: 295=EndLink:",
         ""},
        {"\"\" \"a b:,()!*+[]{}~#\"\"x\"Name:", "302=\"\" 302=\"a b:,()!*+[]{}~#\" 302=\"x\" 275=Name:", ""},
        // a quote that opens no complete STRING and the excluded characters are skipped
        {"\"a-b\"\n\"tab\there\"\n\"open", "301=a 301=b 301=tab 301=here 301=open", "\"-\"\"\"\""},
        {"\"/@^|\"", "", "\"/@^|\""},
        // a sign belongs to the digits that follow it, unless they start a word
        {"-12 -0 - 5 -x --3 -12ab 12-3", "300=-12 300=-0 300=5 301=x 300=-3 301=12ab 300=12 300=-3", "----"},
        {" \t\n#$%&'.;<=>?@\\^`{|}~\r\f\v\x7f\x80\xff\x01", "", "#$%&'.;<=>?@\\^`{|}~\r\f\v\x7f\x80\xff\x01"},
    };
    for (const auto& c : cases) {
        std::string skipped;
        EXPECT_EQ(scanned(c.text, &skipped), c.tokens) << c.text;
        // The skipped output also has to match exactly, so whitespace must never appear in it.
        EXPECT_EQ(skipped, c.skipped) << c.text;
    }
}

TEST(GtRead, EveryProductionTracesItsLabelAndMessage)
{
    // Every section is present but empty, so only the empty-list and section productions run.
    const std::string empty_chart =
        "Name: m\n\nInput:\nEndInput:\n\nOutput:\nEndOutput:\n\nStep:\nEndStep:\n\n"
        "Transition:\n\nEndTransition:\n\nLink:\nEndLinkTable:\n\nAssertion:\nEndAssertion:  \n\n";
    loaded e = load_text(empty_chart);
    ASSERT_EQ(e.code, 0);
    ASSERT_NE(e.chart, nullptr);
    EXPECT_EQ(e.chart->nom_module, "m");
    EXPECT_EQ(e.chart->nb_inputs + e.chart->nb_outputs + e.chart->nb_etapes + e.chart->nb_transitions +
                  e.chart->nb_liens + e.chart->nb_assertions,
              0);
    // Sixteen trace lines, one for each production that applies to an empty chart, in the order
    // the parser reduces them.
    EXPECT_EQ(e.log,
              "3 --> m\n5 --> liste inoutput vide\n4 --> definition de la liste des inputs\n"
              "5 --> liste inoutput vide\n8 --> definition de la liste des outputs\n"
              "2 --> entete et table bdd cree\n11 --> generation liste vide d'etapes\n"
              "10 --> definition table etape\n25 --> generation liste de transition vide\n"
              "24 --> definition table transition\n35 --> generation liste lien graphiques vide\n"
              "34 --> definition table liens graphiques\n43 --> cree liste assertion vide\n"
              "42 --> definition table des assertions\n9 --> corps cree\n1 --> grafcet cree\n");

    // the productions the worked example does not apply
    loaded r = load_text(all_kinds());
    ASSERT_EQ(r.code, 0);
    // EMS, ES, EIS, SES and SEIS all trace under the same label "15,5", each with its own message.
    const char* const lines[] = {
        "3 --> Rich_chart_2",
        "7 --> \"c d\"",
        "15,2 --> etape de type NS",
        "15,3 --> etape de type MS",
        "15,4 --> etape de type BMS",
        "15,5 --> etape de type EMS",
        "15,5 --> etape de type ES",
        "15,5 --> etape de type EIS",
        "15,5 --> etape de type SES",
        "15,5 --> etape de type SEIS",
        "13 --> -3",
        "14 --> -6",
        "16,2 --> 9",
        "19 --> -1",
        "19,2 --> \"VIDE\"",
        "20 --> \"\"",
        "25,3 --> ajoute transition liste",
        "28 --> -1",
        "29 --> -2",
        "30 --> generation liste des etapes preced vide",
        "31 --> generation liste des etapes suiv vide",
        "32 --> ajoute etape sous-liste",
        "40,2 --> add couple liste",
        "41,2 -->  lcoordonnee",
        "43,3 --> ajoute assertion liste",
    };
    // Prepending "\n" lets the first log line match the same whole-line pattern as every other
    // line.
    for (const char* line : lines)
        EXPECT_NE(("\n" + r.log).find("\n" + std::string(line) + "\n"), std::string::npos) << line;
    // the second pair of a polyline: two long coordinates, then the pair is added
    EXPECT_NE(r.log.find("40 --> generation liste couple entier vide\n41,2 -->  lcoordonnee\n"
                         "41,2 -->  lcoordonnee\n40,2 --> add couple liste\n41,2 -->  lcoordonnee\n"
                         "41,2 -->  lcoordonnee\n40,2 --> add couple liste\n39 --> genere graphique\n"),
              std::string::npos);
}

TEST(GtRead, TokenNamesAndTraceLines)
{
    struct {
        int code;
        const char* name;
    } names[] = {{258, "I_S"},   {262, "E_M_S"},  {263, "OTHER"}, {266, "OTHER"}, {267, "DEUX_POINTS"},
                 {274, "PARENTHESE_FERMANTE"},      {287, "FROM"},  {293, "OTHER"}, {294, "OTHER"},
                 {295, "ENDLINK"}, {302, "STRING"}, {304, "EVENT"}, {305, "OTHER"}, {0, "OTHER"},
                 {-1, "OTHER"}};
    // Codes without a name of their own give "OTHER", including 0, -1, 305 and several keyword
    // codes.
    for (const auto& n : names)
        EXPECT_EQ(type_lexeme(n.code), n.name) << n.code;

    std::ostringstream log;
    // An alternative of 1 is left out of the label. The message is written as given, so its
    // leading space gives the double space.
    gt_debuger_law(41, 1, " coordonnee", 1, log);
    gt_debuger_law(15, 5, "x", 1, log);
    // A flag of 0 writes nothing, which is why only two lines are expected.
    gt_debuger_law(15, 5, "x", 0, log);
    EXPECT_EQ(log.str(), "41 -->  coordonnee\n15,5 --> x\n");
}

TEST(GtRead, ParserObjectLifecycle)
{
    // pgt_parser is shared global state: it is null whenever no parser object exists.
    EXPECT_EQ(pgt_parser, nullptr);
    {
        class_gt_parser parser;
        // Constructing a parser makes it the global one.
        EXPECT_EQ(pgt_parser, &parser);
        EXPECT_EQ(parser.scanner, nullptr);
        EXPECT_EQ(parser.result, nullptr);
        // no scanner: nothing to read
        std::fstream log;
        ::testing::internal::CaptureStderr();
        // With no scanner, parse returns 1, writes the usual message to stderr and builds no
        // chart. The unopened log stream receives nothing that is checked.
        EXPECT_EQ(parser.parse(log, 1), 1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "syntax error\n");
        EXPECT_EQ(parser.result, nullptr);
    }
    // Destroying the parser resets the global pointer to null, so later tests start with none.
    EXPECT_EQ(pgt_parser, nullptr);
}
