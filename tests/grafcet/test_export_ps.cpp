// PostScript drawing of a chart: the prologue, one line per element, links
// by their shape, texts that need escaping, and Ghostscript on every file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export_test_support.h"

using export_test::branch;
using export_test::chart;
using export_test::quoted;
using export_test::run;
using export_test::transition;
using gt_test::read_file;
using gt_test::temp_path;

namespace {

// The exact prologue expected for a size unit of 10. body() strips it by comparing bytes, so any
// change in the writer's prologue fails every body test with "prologue differs". That includes
// spacing such as "div  def" or the space before the newline after some "def" tokens. The unit
// appears in the "/a 10 def" line, and the 7.5 case below checks that this value follows the unit
// that was passed.
const std::string prologue_a10 =
    "%!PS-Adobe-2.0\n"
    "%%BoundingBox 0 0 70 100\n"
    "35 -50 translate\n"
    "2.8346 2.8346 scale\n"
    "/a 10 def\n"
    "/epaisseur a 20 div  def\n"
    "epaisseur setlinewidth\n"
    "/translate_coord_etape {a 2 div sub exch a 2 div sub exch} def\n"
    "/translate_coord_trans {exch a 2 div sub exch} def\n"
    "/carre {a 0 rlineto 0 a rlineto a neg 0 rlineto closepath stroke}def\n"
    "/etape_initiale {carre moveto currentpoint a 7 div dup rmoveto a 5 7 div mul 0 rlineto 0 a 5 7 div "
    "mul rlineto a neg 5 7 div mul 0 rlineto closepath stroke}def\n"
    "/taille_defaut {/Times-Roman findfont a 4 7 div mul scalefont setfont show} def\n"
    "/taille_reduite {/Times-Roman findfont a 0.4 mul scalefont setfont show} def\n"
    "/etape_unite {3 1 roll moveto a 1 3 div mul a 2 7 div mul rmoveto /ch 1 string def ch cvs "
    "taille_defaut}def\n"
    "/etape_dizaine {3 1 roll moveto a 21 100 div mul a 2 7 div mul rmoveto /ch 2 string def ch cvs "
    "taille_defaut}def\n"
    "/etape_centaine {3 1 roll moveto a 1 5 div mul a 0.35 mul rmoveto /ch 3 string def ch cvs "
    "taille_reduite}def\n"
    "/etape_millier {3 1 roll moveto dup type /stringtype ne {24 string cvs} if dup length 1 max a 1.6 "
    "mul exch div a 0.4 mul 2 copy gt {exch} if pop /Times-Roman findfont exch scalefont setfont dup "
    "stringwidth pop a exch sub 2 div a 0.35 mul rmoveto show}def\n"
    "/ecrit_chiffre {3 2 roll dup type /stringtype eq {etape_millier} {dup 10 lt {etape_unite} {dup 100 "
    "lt {etape_dizaine} {dup 1000 lt {etape_centaine} {etape_millier} ifelse}ifelse}ifelse}ifelse} def\n"
    "/trace_etape {translate_coord_etape moveto currentpoint carre ecrit_chiffre} def \n"
    "/trace_etape_initiale {translate_coord_etape moveto currentpoint etape_initiale ecrit_chiffre} def "
    "\n"
    "/taille_var { exch a 2 mul add exch 2 copy a 2 7 div mul add exch a 2 15 div mul add exch moveto 3 "
    "2 roll dup taille_defaut stringwidth pop a 4 15 div mul add dup 4 2 roll moveto 0 rlineto 0 a "
    "rlineto neg 0 rlineto closepath stroke} def\n"
    "/taille_min { dup stringwidth pop a 2 mul exch sub 2 div 4 2 roll exch a 2 mul add exch 2 copy "
    "moveto 4 2 roll a 2 7 div mul rmoveto taille_defaut moveto a 2 mul 0 rlineto 0 a rlineto a 2 mul "
    "neg 0 rlineto closepath stroke } def\n"
    "/lien_direct {translate_coord_etape a 2 div add exch a add exch moveto epaisseur 0 rmoveto a "
    "epaisseur 2 mul sub 0 rlineto stroke} def\n"
    "/lien_decale { 3 1 roll translate_coord_etape moveto a 3 2 div mul a 2 div rmoveto a mul neg 0 exch "
    "rlineto a 2 div 0 rlineto stroke} def\n"
    "/trace_action { translate_coord_etape 2 copy exch a 2 mul add exch 2 copy a 2 7 div mul add exch a "
    "2 15 div mul add exch moveto 5 4 roll taille_defaut (N) stringwidth pop a 4 15 div mul add dup dup "
    "5 3 roll moveto 0 rlineto 0 a rlineto neg 0 rlineto closepath stroke exch 3 1 roll add exch "
    "taille_texte} def \n"
    "/taille_texte { 3 2 roll dup stringwidth pop a 2 mul lt {taille_min} {3 1 roll taille_var} ifelse} "
    "def\n"
    "/transition { moveto a 0 rlineto 0 a 5 div rlineto a neg 0 rlineto closepath fill stroke } def\n"
    "/texte_transition { translate_coord_trans 2 copy transition 3 2 roll dup stringwidth pop 4 2 roll 2 "
    "copy 6 2 roll 3 1 roll sub neg a 5 div sub exch a 15 div sub moveto taille_defaut moveto a 6 5 div "
    "mul a 15 div neg rmoveto taille_defaut} def\n"
    "/addcondition { translate_coord_etape a add exch a 2.2 mul add exch moveto 0 a 4 div rlineto a 5 "
    "div neg a 10 div rmoveto taille_defaut stroke} def\n"
    "/trace_trait {moveto lineto stroke} def\n"
    "/trace_double_barre {a add dup dup 2 div 5 4 roll exch sub 4 1 roll 4 2 roll a 8 div add moveto 0 "
    "rlineto 0 a 4 div neg rmoveto neg 0 rlineto stroke} def\n"
    "/trace_simple_barre {epaisseur add dup 2 div 4 3 roll exch sub 3 1 roll 3 1 roll moveto 0 rlineto "
    "stroke} def\n"
    ;

// Writes the chart under a fresh temp base name and reads back base + ".ps", so the writer adds
// the extension itself. LinksByShape later reopens temp_path("chart") + ".ps" after calling this,
// so these tests rely on temp_path returning the same name for the same tag.
std::string export_ps(tpen_fichier& c, float a = 10)
{
    const std::string base = temp_path("chart");
    // The first argument differs between callers ("ignored" here, "" elsewhere), and no
    // expectation in this file depends on it.
    c.put_postscripts("ignored", base, a);
    return read_file(base + ".ps");
}

// What follows the prologue (written with a = 10).
std::string body(tpen_fichier& c)
{
    // Uses the default unit of 10, which is the only unit prologue_a10 matches.
    const std::string ps = export_ps(c);
    // A mismatch, or a file shorter than the prologue, gives a nonzero compare. The whole file is
    // then returned with a prefix, so the caller's EXPECT_EQ prints everything that was written
    // instead of a truncated tail.
    if (ps.compare(0, prologue_a10.size(), prologue_a10) != 0)
        return "prologue differs:\n" + ps;
    // For an empty chart this leaves just "showpage\n", and for any other chart it leaves one line
    // per element before that.
    return ps.substr(prologue_a10.size());
}

bool ghostscript_renders(const std::string& file)
{
    // -dBATCH and -dNOPAUSE make gs exit after the file without waiting, -dSAFER limits file
    // access, and the nullpage device discards the drawing. A zero exit status means the whole
    // program was interpreted without a PostScript error. Output is discarded so the test log
    // holds only gtest's own messages.
    return run("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=nullpage " + quoted(file) + " >/dev/null 2>&1") == 0;
}

}  // namespace

TEST(PsExport, EmptyChartIsPrologueAndShowpage)
{
    tpen_fichier c;
    // An empty chart draws nothing: the prologue is followed directly by showpage.
    EXPECT_EQ(prologue_a10 + "showpage\n", export_ps(c));

    // the size unit is written as the stream writes a float; the name keeps its extension
    const std::string base = temp_path("plan.v2");
    // The base "plan.v2" has a dot, and the file read back is "plan.v2.ps", so the writer appends
    // ".ps" rather than replacing what looks like an extension.
    c.put_postscripts("", base, 7.5f);
    const std::string ps = read_file(base + ".ps");
    // The newlines on both sides make this match a whole line, so for example "/a 7.5 def" inside
    // a longer line would not count.
    EXPECT_NE(std::string::npos, ps.find("\n/a 7.5 def\n"));
    EXPECT_TRUE(ghostscript_renders(base + ".ps"));
}

TEST(PsExport, ShippedExample)
{
    std::unique_ptr<tpen_fichier> c = export_test::load(std::string(QOR_EXAMPLES) + "/example.gt");
    ASSERT_TRUE(c);
    // Each coordinate is left as an expression in a, with y counted down from 297. For the initial
    // step named 1 at grid (5,1), "a 5 mul" gives x = 5a and "297 a 1 mul sub" gives y = 297 - a,
    // which is 287 with a = 10. The action whose condition is "1" gets no addcondition line, while
    // the one with condition "stop" does.
    EXPECT_EQ("1 a 5 mul 297 a 1 mul sub trace_etape_initiale\n"
              "a 5 mul 297 a 1 mul sub lien_direct\n"
              "(motor) (N) a 5 mul  297 a 1 mul sub  trace_action\n"
              "(alarm) (P) a 5 mul  297 a 1 mul sub 2 a mul sub trace_action\n"
              "(stop) a 5 mul  297 a 1 mul sub a 2 mul sub addcondition\n"
              "5 a mul 297 1 a  mul sub 2 lien_decale\n"
              "2 a 5 mul 297 a 6 mul sub trace_etape\n"
              "(start) ((1)) 5 a mul 297 4 a mul sub texte_transition\n"
              "5 a mul 297 4 a mul sub 5 a mul 297 1 a mul a 2 div add sub trace_trait\n"
              "5 a mul 297 4 a mul sub 5 a mul 297 6 a mul a 2 div sub sub trace_trait\n"
              "showpage\n",
              body(*c));
}

TEST(PsExport, ActionRowsAndConditions)
{
    struct row {
        std::vector<tpen_action> actions;
        const char* lines;
    };
    // A condition of "1" is the case in which no addcondition line is written, as rows 2 and 3
    // show for their actions with this condition.
    const std::string one = "1";
    // Each row is a step's action list and the lines expected after the step and its direct link.
    // In these rows output 0 is written as (m) and output 1 as (p), and an output with no name, 7
    // in the last row, as (?). Qualifier 1 gives (N), 4 gives (P) and 2 gives (R). The last row's
    // condition "(a) + b\" comes out as \(a\) + b\\, because each parenthesis and the backslash
    // get a backslash so the PostScript string stays balanced.
    const row rows[] = {
        {{tpen_action(0, 1, std::string("a"))},
         "(m) (N) a 2 mul  297 a 3 mul sub  trace_action\n"
         "(a) a 2 mul  297 a 3 mul sub addcondition\n"},
        {{tpen_action(0, 1, std::string("a")), tpen_action(1, 4, one)},
         "(m) (N) a 2 mul  297 a 3 mul sub  trace_action\n"
         "(a) a 2 mul  297 a 3 mul sub addcondition\n"
         "(p) (P) a 2 mul  297 a 3 mul sub 1 a mul sub trace_action\n"
         "2 a mul 297 3 a  mul sub 1 lien_decale\n"},
        {{tpen_action(0, 1, one), tpen_action(1, 4, std::string("b")), tpen_action(0, 1, one)},
         "(m) (N) a 2 mul  297 a 3 mul sub  trace_action\n"
         "(p) (P) a 2 mul  297 a 3 mul sub 2 a mul sub trace_action\n"
         "(b) a 2 mul  297 a 3 mul sub a 2 mul sub addcondition\n"
         "2 a mul 297 3 a  mul sub 2 lien_decale\n"
         "(m) (N) a 2 mul  297 a 3 mul sub 3 a mul sub trace_action\n"
         "2 a mul 297 3 a  mul sub 3 lien_decale\n"},
        {{tpen_action(7, 2, std::string("(a) + b\\"))},
         "(?) (R) a 2 mul  297 a 3 mul sub  trace_action\n"
         "(\\(a\\) + b\\\\) a 2 mul  297 a 3 mul sub addcondition\n"},
    };
    for (const row& r : rows) {
        // The step is built from a pointer to this list, so the list is kept alive for the whole
        // iteration in which the chart is built and drawn.
        std::list<tpen_action> actions(r.actions.begin(), r.actions.end());
        // Every row uses a type-2 step named 1 at grid (2,3). That is why every expected body
        // starts with "1 a 2 mul 297 a 3 mul sub trace_etape" followed by its lien_direct line.
        std::unique_ptr<tpen_fichier> c = chart({tpen_etape(2, 1, 2, 3, &actions)});
        ::testing::internal::CaptureStderr();
        // Anything the writer prints to stderr while drawing these rows is captured and then
        // dropped, so it is neither checked nor shown.
        const std::string b = body(*c);
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::string("1 a 2 mul 297 a 3 mul sub trace_etape\n"
                              "a 2 mul 297 a 3 mul sub lien_direct\n") +
                      r.lines + "showpage\n",
                  b);
    }
}

TEST(PsExport, LinksByShape)
{
    // b is taken by value and handed over by address while the link is built, so each row's branch
    // list lives only for that call.
    auto link = [](int kind, std::list<lien_graphique_elem> b) { return lien_graphique(kind, &b); };
    struct row {
        const char* what;
        lien_graphique link;
        const char* lines;
    };
    // Branch coordinates are divided by 20 to give multiples of a. For example, 100 becomes "5 a
    // mul" and 70 becomes "3.5 a mul". A simple bar spanning x 60..100 is drawn at its midpoint
    // 80/20 = 4 with width 40/20 = 2. A double bar spanning 60..140 is centred at 5 with width 4.
    // The end of a step branch at the step's level gets an extra a/2, as "a 2 mul a 2 div add"
    // does for y 40.
    const row rows[] = {
        {"two branches apart: a simple bar and the polylines",
         link(1, {branch(1, 0, {100, 70, 100, 80}), branch(0, 0, {60, 70, 60, 40})}),
         "4 a mul 297 3.5 a mul sub 2 a mul trace_simple_barre\n"
         "5 a mul  297 a 3.5 mul sub moveto\n"
         "5 a mul  297 a 4 mul sub lineto\n"
         "stroke\n"
         "3 a mul  297 a 3.5 mul sub moveto\n"
         "3 a mul  297 a 2 mul a 2 div add sub lineto\n"
         "stroke\n"},
        {"three branches: a double bar, each branch starting on its nearer line",
         link(0, {branch(1, 0, {100, 90, 100, 80}), branch(0, 1, {60, 90, 60, 120}), branch(0, 2, {140, 90, 140, 120})}),
         "5 a mul 297 4.5 a mul sub 4 a mul trace_double_barre\n"
         "5 a mul  297 a 4.5 mul a 8 div  sub sub  moveto\n"
         "5 a mul  297 a 4 mul sub lineto\n"
         "stroke\n"
         "3 a mul  297 a 4.5 mul a 8 div  add sub  moveto\n"
         "3 a mul  297 a 6 mul a 2 div  sub sub lineto\n"
         "stroke\n"
         "7 a mul  297 a 4.5 mul a 8 div  add sub  moveto\n"
         "7 a mul  297 a 6 mul a 2 div  sub sub lineto\n"
         "stroke\n"},
        {"loop back, no bar: y values matched by value",
         link(0, {branch(1, 4, {260, 370, 260, 360}), branch(0, 0, {260, 370, 260, 380, 40, 380, 40, 20, 100, 20, 100, 40})}),
         "13 a mul  297 a 18.5 mul sub moveto\n"
         "13 a mul  297 a 18 mul sub lineto\n"
         "stroke\n"
         "13 a mul  297 a 18.5 mul sub moveto\n"
         "13 a mul  297 a 19 mul sub lineto\n"
         "2 a mul  297 a 19 mul sub lineto\n"
         "2 a mul  297 a 1 mul sub lineto\n"
         "5 a mul  297 a 1 mul sub lineto\n"
         "5 a mul  297 a 2 mul a 2 div sub sub lineto\n"
         "stroke\n"},
        {"a point back at the bar's level starts a new subpath; at the step's level gets the offset",
         link(1, {branch(1, 0, {100, 70, 100, 80}), branch(0, 0, {60, 70, 60, 40, 20, 40, 20, 70, 20, 40})}),
         "4 a mul 297 3.5 a mul sub 2 a mul trace_simple_barre\n"
         "5 a mul  297 a 3.5 mul sub moveto\n"
         "5 a mul  297 a 4 mul sub lineto\n"
         "stroke\n"
         "3 a mul  297 a 3.5 mul sub moveto\n"
         "3 a mul  297 a 2 mul a 2 div add sub lineto\n"
         "1 a mul  297 a 2 mul a 2 div add sub lineto\n"
         "1 a mul  297 a 3.5 mul sub moveto\n"
         "1 a mul  297 a 2 mul a 2 div add sub lineto\n"
         "stroke\n"},
        {"double bar with a two-value branch: its side follows the sign of its y",
         link(1, {branch(1, 0, {100, 70, 100, 80}), branch(0, 1, {60, -10}), branch(0, 2, {140, 10})}),
         "5 a mul 297 3.5 a mul sub 4 a mul trace_double_barre\n"
         "5 a mul  297 a 3.5 mul a 8 div  add sub  moveto\n"
         "5 a mul  297 a 4 mul sub lineto\n"
         "stroke\n"
         "3 a mul  297 a -0.5 mul a 8 div  add sub  moveto\n"
         "stroke\n"
         "7 a mul  297 a 0.5 mul a 8 div  sub sub  moveto\n"
         "stroke\n"},
        {"straight, three branches: a line between the first two only",
         link(0, {branch(1, 0, {100, 90, 100, 80}), branch(0, 1, {100, 90, 100, 120}), branch(0, 2, {100, 90, 100, 130})}),
         "5 a mul 297 4 a mul sub 5 a mul 297 6 a mul a 2 div sub sub trace_trait\n"
         "5 a mul 297 6.5 a mul a 2 div sub sub "},
        {"straight, one branch: its point only",
         link(1, {branch(0, 0, {100, 70, 100, 45})}),
         "5 a mul 297 2.25 a mul a 2 div add sub "},
        {"no branch: nothing", link(1, {}), ""},
    };
    for (const row& r : rows) {
        // The chart has no steps and no transitions, only the row's link, so the body holds just
        // that link's lines.
        std::unique_ptr<tpen_fichier> c = chart({}, {}, {r.link});
        EXPECT_EQ(std::string(r.lines) + "showpage\n", body(*c)) << r.what;
        // The check renders the same file body() just wrote, so each link shape must also be valid
        // PostScript, including the rows whose last line ends without an operator.
        EXPECT_TRUE(ghostscript_renders(temp_path("chart") + ".ps")) << r.what;
    }
}

TEST(PsExport, StepNumbersOfAnyLengthAndTextsThatBreakStringsRender)
{
    std::list<tpen_etape> steps;
    // The numbers cover every length class of the prologue's ecrit_chiffre (below 10, below 100,
    // below 1000, and anything longer), up to the largest 32-bit unsigned value.
    const unsigned numbers[] = {0, 7, 42, 512, 999, 1000, 65535, 4294967295u};
    // y goes 2, 4, ..., 16. Steps with y divisible by 3 (6 and 12) are made type 1 so that initial
    // steps are also drawn with each kind of number. The last number, at y 16 and type 2, is the
    // one checked with trace_etape.
    int y = 2;
    for (unsigned n : numbers) {
        // The expected line for the last entry shows 4294967295, so the number is written back as
        // its unsigned value even though it passes through an int here.
        steps.push_back(tpen_etape(y % 3 == 0 ? 1 : 2, static_cast<int>(n), 3, y, nullptr));
        y += 2;
    }
    // A step whose name is not a number is written as a PostScript string. The prologue's
    // ecrit_chiffre sends strings to etape_millier, so the empty name and "a(b" must still draw.
    tpen_etape odd(2, 0, 10, 2, nullptr);
    odd.nom = "";  // not a number: written as a string and still drawn
    steps.push_back(odd);
    odd.nom = "a(b";
    steps.push_back(odd);
    // Each text contains characters that can break a PostScript string. Only the two containing
    // ")" are matched exactly below. "\" and "(((" are checked only by rendering, which fails if
    // their escaping leaves a string unbalanced. Transition number -1 is written as the text
    // "(-1)".
    std::list<tpe_transition> transitions{transition(1, 10, 4, "[a + b) * X2"), transition(2, 10, 6, "\\"),
                                          transition(3, 10, 8, "((("), transition(-1, 10, 10, ")")};
    std::unique_ptr<tpen_fichier> c = chart(steps, transitions);
    const std::string b = body(*c);
    // Matching with a leading and a trailing newline keeps each find to a whole line of the body.
    EXPECT_NE(std::string::npos, b.find("\n4294967295 a 3 mul 297 a 16 mul sub trace_etape\n"));
    EXPECT_NE(std::string::npos, b.find("\n() a 10 mul 297 a 2 mul sub trace_etape\n"));
    EXPECT_NE(std::string::npos, b.find("\n(a\\(b) a 10 mul 297 a 2 mul sub trace_etape\n"));
    // Only the closing parenthesis is escaped here. The "[" passes through unchanged, because it
    // does not end a PostScript string.
    EXPECT_NE(std::string::npos, b.find("\n([a + b\\) * X2) ((1)) 10 a mul 297 4 a mul sub texte_transition\n"));
    EXPECT_NE(std::string::npos, b.find("\n(\\)) ((-1)) 10 a mul 297 10 a mul sub texte_transition\n"));
    EXPECT_TRUE(ghostscript_renders(temp_path("chart") + ".ps"));
}

TEST(PsExport, GhostscriptRendersEveryChart)
{
    // Every fixture is drawn at three units, including 2.5, so a unit with a fractional part is
    // also written into the prologue and rendered.
    for (const std::string& file : export_test::fixtures()) {
        std::unique_ptr<tpen_fichier> c = export_test::load(file);
        ASSERT_TRUE(c) << file;
        for (float a : {5.0f, 10.0f, 2.5f}) {
            // One base name serves all units and fixtures, and each put_postscripts call rewrites
            // the file before it is rendered.
            const std::string base = temp_path("fixture");
            c->put_postscripts("", base, a);
            EXPECT_TRUE(ghostscript_renders(base + ".ps")) << file << " a " << a;
        }
    }
}
