// Text dump of a chart and the stream output of its records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "export_test_support.h"

using export_test::branch;

namespace {

template <class T>
std::string text_of(const T& v)
{
    // Renders any record through its stream operator.
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string dump(tpen_fichier& c)
{
    // put writes the whole chart to the given stream; the chart is taken non-const.
    std::ostringstream s;
    c.put(s);
    return s.str();
}

// The shared tail of every dump: four identifier sets with heading, "{}" and a blank line each,
// one extra blank line, then the links section. Tests edit a copy of it.
const char* const sets_and_links_of_nothing =
    " ENSEMBLE DES IDENTIFICATEURS DES CONDITIONS EXTERNES\n"
    "{}\n"
    "\n"
    " ENSEMBLE DES IDENTIFICATEURS DES EVENEMENTS EXTERNES\n"
    "{}\n"
    "\n"
    " ENSEMBLE DES IDENTIFICATEURS DES CONDITIONS INTERNES\n"
    "{}\n"
    "\n"
    " ENSEMBLE DES IDENTIFICATEURS DES EVENEMENTS INTERNES\n"
    "{}\n"
    "\n"
    "\n";

}  // namespace

TEST(ChartDump, EmptyChart)
{
    tpen_fichier c;
    // A default chart prints every section header with count 0 and no rows.
    EXPECT_EQ(std::string("  NOM MODULE : \n"
                          "\n"
                          "  NB INPUTS : 0\n"
                          "\n"
                          "  TABLE DES INPUTS\n"
                          "  n  variables : type\n"
                          "\n"
                          "  NB OUTPUTS : 0\n"
                          "\n"
                          "  TABLE DES OUTPUTS\n"
                          "  n  variables : type\n"
                          "\n"
                          "  NB ASSERTIONS : 0\n"
                          "\n"
                          "  TABLE DES ASSERTIONS\n"
                          "  n  bdd \n"
                          "\n"
                          "  NB ETAPES : 0\n"
                          "\n"
                          "  TABLE DES ETAPES \n"
                          "  n   type        nom    actions associees  transitions associees\n"
                          "\n"
                          "  NB TRANSITIONS : 0\n"
                          "\n"
                          "  TABLE DES TRANSITIONS\n"
                          "  n nom gardee receptivite   etapes associees\n"
                          "\n") +
                  sets_and_links_of_nothing + "LIENS GRAPHIQUES 0\n",
              dump(c));
}

TEST(ChartDump, ShippedExample)
{
    // The example file is read from the directory named by QOR_EXAMPLES. The ASSERT stops the test
    // before a null chart is dereferenced.
    std::unique_ptr<tpen_fichier> c = export_test::load(std::string(QOR_EXAMPLES) + "/example.gt");
    ASSERT_TRUE(c);
    c->ens_conditions_externes = {3, 1};  // the sets print ascending, comma separated
    std::string sets = sets_and_links_of_nothing;
    // The first "{}" in the tail belongs to the external-conditions set, the one filled above.
    sets.replace(sets.find("{}"), 2, "{1,3}");
    EXPECT_EQ(std::string("  NOM MODULE : pump\n"
                          "\n"
                          "  NB INPUTS : 2\n"
                          "\n"
                          "  TABLE DES INPUTS\n"
                          "  n  variables : type\n"
                          "  0 start : bool\n"
                          "  1 stop : event\n"
                          "\n"
                          "  NB OUTPUTS : 2\n"
                          "\n"
                          "  TABLE DES OUTPUTS\n"
                          "  n  variables : type\n"
                          "  0 motor : bool\n"
                          "  1 alarm : event\n"
                          "\n"
                          "  NB ASSERTIONS : 1\n"
                          "\n"
                          "  TABLE DES ASSERTIONS\n"
                          "  n  bdd \n"
                          "  0 X1 + X2\n"
                          "\n"
                          "  NB ETAPES : 2\n"
                          "\n"
                          "  TABLE DES ETAPES \n"
                          "  n   type        nom    actions associees  transitions associees\n"
                          "  0 IS 1 (0 1 1, 1 4 stop)  PRE={}  POST={0}\n"
                          "  1 NS 2 ()  PRE={0}  POST={}\n"
                          "\n"
                          "  NB TRANSITIONS : 1\n"
                          "\n"
                          "  TABLE DES TRANSITIONS\n"
                          "  n nom gardee receptivite   etapes associees\n"
                          "  0 1 \"start\"   PRE={0}  POST={1}\n"
                          "\n") +
                  sets +
                  "LIENS GRAPHIQUES 2\n"
                  "100 70 0 CONVERGENCE  (to transition: 0 : (100, 70, 100, 80)\n"
                  ", from step: 0 : (100, 70, 100, 20)\n"
                  ")\n"
                  "100 90 0 DIVERGENCE  (from transition: 0 : (100, 90, 100, 80)\n"
                  ", to step: 1 : (100, 90, 100, 120)\n"
                  ")\n",
              dump(*c));
}

TEST(ChartDump, OnlyTheCountedElementsArePrinted)
{
    // The chart holds two steps and at least one output.
    std::unique_ptr<tpen_fichier> c =
        export_test::chart({tpen_etape(1, 1, 0, 0, nullptr), tpen_etape(2, 2, 0, 4, nullptr)});
    c->nb_etapes = 1;  // as after a deletion: the array is longer than its count
    c->nb_outputs = 1;
    const std::string d = dump(*c);
    // The step table must end right after row 0, straight into the transitions header, so row 1 is
    // never printed.
    EXPECT_NE(std::string::npos, d.find("  0 IS 1 ()  PRE={}  POST={}\n\n  NB TRANSITIONS"));
    // Only output 0, named "m", is printed before the assertions section.
    EXPECT_NE(std::string::npos, d.find("  0 m : bool\n\n  NB ASSERTIONS"));
}

TEST(RecordDump, BranchesPolylinesAndLinks)
{
    // Each row pairs a branch with its expected text.
    struct row {
        lien_graphique_elem e;
        const char* text;
    };
    tpe_graphique empty;
    // In these rows the second field chooses the wording: 2 prints "to", while 0 and 3 print
    // "from". A first field of 1 prints "transition"; 0 and 5 print "step".
    const row rows[] = {
        {lien_graphique_elem(1, 2, 4, &empty), "to transition: 4 : ()\n"},
        {lien_graphique_elem(1, 3, 4, &empty), "from transition: 4 : ()\n"},
        {lien_graphique_elem(1, 0, 4, &empty), "from transition: 4 : ()\n"},
        {lien_graphique_elem(0, 2, 7, &empty), "to step: 7 : ()\n"},
        {lien_graphique_elem(0, 3, -1, &empty), "from step: -1 : ()\n"},
        {lien_graphique_elem(5, 2, 7, &empty), "to step: 7 : ()\n"},
    };
    for (const row& r : rows)
        EXPECT_EQ(r.text, text_of(r.e));

    std::list<long> values{-20, 5, 100000, 0};
    // Polylines print their values in list order, comma separated in parentheses, negatives and
    // large values as they are.
    EXPECT_EQ("(-20, 5, 100000, 0)\n", text_of(tpe_graphique(&values)));

    std::list<lien_graphique_elem> none;
    // With no branches, link types 1 and 7 print the same fixed header and the word CONVERGENCE.
    EXPECT_EQ("536870912 0 0 CONVERGENCE  ()", text_of(lien_graphique(1, &none)));
    EXPECT_EQ("536870912 0 0 CONVERGENCE  ()", text_of(lien_graphique(7, &none)));
    std::list<lien_graphique_elem> three{branch(0, 4, {100, 60, 100, 40}), branch(0, 5, {180, 60}),
                                         branch(1, 2, {140, 60, 140, 80})};
    // Branches print in list order, each after ", " at a line start except the first. The closing
    // ")" has no newline after it.
    EXPECT_EQ("140 60 80 DIVERGENCE  (to step: 4 : (100, 60, 100, 40)\n"
              ", to step: 5 : (180, 60)\n"
              ", from transition: 2 : (140, 60, 140, 80)\n"
              ")",
              text_of(lien_graphique(0, &three)));
}

TEST(RecordDump, ParsedTransitionAndStep)
{
    std::list<int> pre{2, 0}, post;
    std::string condition = "a:b";
    // Fields print in this order: numero, condition, x, y, then the pre and post lists. The lists
    // keep their given order (2, 0 is not sorted), and an empty list prints as "()".
    EXPECT_EQ("3 a:b 5 -4 (2, 0) ()\n", text_of(tpe_transition(3, 5, -4, &pre, &post, &condition)));

    // Type 9 prints "SEIS" before number, x and y.
    EXPECT_EQ("SEIS 12 4 5 ", text_of(tpen_etape(9, 12, 4, 5, nullptr)));
    // Type 0 prints an empty type field.
    EXPECT_EQ(" 0 0 0 ", text_of(tpen_etape(0, 0, 0, 0, nullptr)));
    std::list<tpen_action> actions{tpen_action(0, 1, std::string("1")), tpen_action(-1, 10, std::string(""))};
    // With actions, the step line is followed by "table des actions:" and one entry per action.
    EXPECT_EQ("NS 2 5 6 table des actions:\n: 0 \"1\" : \"1\": -1 \"10\" : \"\"",
              text_of(tpen_etape(2, 2, 5, 6, &actions)));
}
