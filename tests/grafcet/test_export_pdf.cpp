// PDF drawing of a chart: coordinates, fonts and order of every element,
// page types, file names, and real readers on the files written.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <sstream>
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

using ops = std::vector<std::string>;

// Drops each backslash and keeps the character after it: a\) gives a). A lone trailing backslash
// is kept.
std::string unescape(const std::string& s)
{
    std::string r;
    for (std::string::size_type i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size())
            ++i;
        r += s[i];
    }
    return r;
}

// Removes leading spaces only.
std::string trim(const std::string& s)
{
    const std::string::size_type b = s.find_first_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b);
}

// The drawing in the page's content stream, one entry per operation:
// "L x1 y1 x2 y2" for a segment, "T size x y text" for a text.
ops drawing(const std::string& pdf)
{
    // Only lines strictly between the first "stream" and "endstream" are collected, and all of
    // them lose their leading spaces.
    std::vector<std::string> lines;
    std::istringstream in(pdf);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line == "stream") {
            inside = true;
            continue;
        }
        if (line == "endstream")
            break;
        if (inside)
            lines.push_back(trim(line));
    }
    ops r;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        // A segment is "x1 y1 m", "x2 y2 l", "S". The two coordinate pairs lose their last two
        // characters: "10 20 m", "30 40 l", "S" becomes "L 10 20 30 40".
        if (l.size() > 2 && l.compare(l.size() - 2, 2, " m") == 0 && i + 2 < lines.size() && lines[i + 2] == "S") {
            const std::string& to = lines[i + 1];
            r.push_back("L " + l.substr(0, l.size() - 2) + " " + to.substr(0, to.size() - 2));
            i += 2;
        } else if (l == "BT" && i + 4 < lines.size()) {
            const std::string tf = lines[i + 1];  // "/F1 6 Tf"
            const std::string td = lines[i + 2];  // "x y Td"
            const std::string tj = lines[i + 3];  // "(text) Tj"
            // "/F1 6 Tf" gives "6", "x y Td" gives "x y", and "(text) Tj" gives the unescaped
            // text.
            r.push_back("T " + tf.substr(4, tf.size() - 7) + " " + td.substr(0, td.size() - 3) + " " +
                        unescape(tj.substr(1, tj.size() - 5)));
            i += 4;
        } else {
            // Any other line is kept with a "? " prefix, so an unexpected operator makes the
            // comparison fail visibly.
            r.push_back("? " + l);
        }
    }
    return r;
}

std::string L(long x1, long y1, long x2, long y2)
{
    return "L " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
           std::to_string(y2);
}

std::string T(int size, long x, long y, const std::string& text)
{
    return "T " + std::to_string(size) + " " + std::to_string(x) + " " + std::to_string(y) + " " + text;
}

// The four sides run clockwise from the top-left corner, with y going down by h because PDF y
// grows upwards. box(45, 795, 10, 10) has its top at 795 and its bottom at 785.
ops box(long x, long y, long w, long h)
{
    return {L(x, y, x + w, y), L(x + w, y, x + w, y - h), L(x + w, y - h, x, y - h), L(x, y - h, x, y)};
}

ops cat(std::initializer_list<ops> parts)
{
    ops r;
    for (const ops& p : parts)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// Pixels that are not white on the page rendered in grey at 20 dpi, or -1
// when it cannot be rendered.
long ink(const std::string& pdf, const std::string& base)
{
    // Renders page 1 at 20 dpi in grey with pdftoppm, which writes base-ink-1.pgm.
    if (run("pdftoppm -r 20 -gray " + quoted(pdf) + " " + quoted(base + "-ink") + " >/dev/null 2>&1") != 0)
        return -1;
    const std::string pgm = read_file(base + "-ink-1.pgm");
    std::istringstream in(pgm);
    std::string magic;
    long w = 0, h = 0, top = 0;
    in >> magic >> w >> h >> top;
    in.get();
    const std::streamoff start = in.tellg();
    // Rejects a bad header or fewer than w * h data bytes.
    if (magic != "P5" || w <= 0 || h <= 0 || start < 0 || pgm.size() - start < static_cast<std::size_t>(w * h))
        return -1;
    long n = 0;
    for (std::size_t i = static_cast<std::size_t>(start); i < pgm.size(); ++i)
        if (static_cast<unsigned char>(pgm[i]) < 250)
            ++n;
    return n;
}

// Exports in portrait and returns the drawing.
ops portrait(tpen_fichier& c)
{
    // Page type 0 is portrait. `put_pdf` adds ".pdf" to the given name.
    const std::string path = temp_path("draw");
    c.put_pdf(path, 0);
    return drawing(read_file(path + ".pdf"));
}

}  // namespace

TEST(PdfExport, ShippedExampleIsDrawnElementByElement)
{
    // The expected list is in drawing order. A cell (x, y) has its centre at (10x, 800 - 10y), so
    // step 1 at (5, 1) is centred at (50, 790) and its box starts at (45, 795).
    std::unique_ptr<tpen_fichier> c = export_test::load(std::string(QOR_EXAMPLES) + "/example.gt");
    ASSERT_TRUE(c);
    ops bar;
    // A transition bar is ten vertical segments 2 high, at x 45 to 54, around the centre y 760 of
    // row 4.
    for (long x = 45; x < 55; ++x)
        bar.push_back(L(x, 759, x, 761));
    const ops expected = cat({
        // step 1, initial, at (5, 1), with its two actions
        box(45, 795, 10, 10), {T(5, 48, 788, "1")}, box(47, 793, 6, 6), {L(55, 790, 60, 790)},
        box(65, 795, 27, 10), {T(7, 67, 787, "motor"), L(60, 790, 65, 790)},
        {L(70, 775, 70, 777), T(6, 65, 778, "stop")}, box(65, 775, 36, 10),
        {L(75, 775, 75, 765), T(7, 67, 767, "P"), T(7, 77, 767, "alarm"), L(60, 770, 65, 770)},
        {L(60, 790, 60, 770)},
        // step 2 at (5, 6)
        box(45, 745, 10, 10), {T(6, 48, 738, "2")},
        // transition 1 at (5, 4)
        bar, {T(7, 33, 758, "(1)"), T(7, 60, 758, "start")},
        // convergence, then divergence: the step ends stop on the box edges
        {L(50, 765, 50, 760), L(50, 765, 50, 785)},
        {L(50, 755, 50, 760), L(50, 755, 50, 745)},
    });
    EXPECT_EQ(expected, portrait(*c));
}

// The same box and name are drawn for types 0 to 10, followed by the type's own mark. The name is
// size 5 for types 0, 1, 7, 9 and 10 and size 6 otherwise.
TEST(PdfExport, EachStepTypeHasItsMarkAndNameSize)
{
    // a step named 1 at (2, 3): centre (20, 770)
    const ops inner = box(17, 773, 6, 6);
    // One diagonal segment at each corner of the box.
    const ops corners = {L(15, 772, 17, 775), L(15, 767, 17, 765), L(25, 772, 23, 775), L(25, 767, 23, 765)};
    // The three strokes of a star left of the box.
    const ops star = {L(2, 770, 8, 770), L(3, 767, 7, 773), L(7, 767, 3, 773)};
    struct row {
        int type;
        int size;
        ops mark;
    };
    const row rows[] = {
        {0, 5, {}},
        {1, 5, inner},
        {2, 6, {}},
        {3, 6, {L(15, 773, 25, 773), L(15, 767, 25, 767)}},
        {4, 6, {L(15, 773, 25, 773)}},
        {5, 6, {L(15, 767, 25, 767)}},
        {6, 6, corners},
        {7, 5, cat({inner, corners})},
        {8, 6, star},
        {9, 5, cat({inner, star})},
        {10, 5, {}},
    };
    for (const row& r : rows) {
        std::unique_ptr<tpen_fichier> c = chart({tpen_etape(r.type, 1, 2, 3, nullptr)});
        EXPECT_EQ(cat({box(15, 775, 10, 10), {T(r.size, 18, 768, "1")}, r.mark}), portrait(*c)) << "type " << r.type;
    }
}

TEST(PdfExport, TransitionBarLabelAndCondition)
{
    // Transition 4 at (2, 4), condition "a", and transition 12 at (2, 8) with an empty condition;
    // their bars are centred at y 760 and 720.
    std::unique_ptr<tpen_fichier> c = chart({}, {transition(4, 2, 4, "a"), transition(12, 2, 8, "")});
    ops expected;
    for (long x = 15; x < 25; ++x)
        expected.push_back(L(x, 759, x, 761));
    expected.push_back(T(7, 3, 758, "(4)"));  // "(4)" is 7 wide at size 6
    expected.push_back(T(7, 30, 758, "a"));
    for (long x = 15; x < 25; ++x)
        expected.push_back(L(x, 719, x, 721));
    // The wider label "(12)" starts further left, at 0 instead of 3; the condition stays at 30.
    expected.push_back(T(7, 0, 718, "(12)"));
    expected.push_back(T(7, 30, 718, ""));  // an empty condition is still written
    EXPECT_EQ(expected, portrait(*c));
}

TEST(PdfExport, ActionRowsFollowTheirConditions)
{
    // step at (2, 3); its actions start in column 3 (A = 30); "m" is 5 wide at
    // size 7 and "p" 3, so the boxes are 11 (N) and 18 (P) wide
    const ops step = cat({box(15, 775, 10, 10), {T(6, 18, 768, "1")}, {L(25, 770, 30, 770)}});
    struct row {
        std::string first_condition;
        ops actions;
    };
    // The second action (qualifier 4, output "p") lands on row 4 when the first action takes one
    // row, and on row 5 when the first action's condition takes a row of its own.
    const ops second_on_row_4 = cat({box(35, 765, 18, 10), {L(45, 765, 45, 755), T(7, 37, 757, "P"),
                                                             T(7, 47, 757, "p"), L(30, 760, 35, 760)}});
    const ops second_on_row_5 = cat({box(35, 755, 18, 10), {L(45, 755, 45, 745), T(7, 37, 747, "P"),
                                                             T(7, 47, 747, "p"), L(30, 750, 35, 750)}});
    // A conditioned first action gets a tick and its condition text above its box, which pushes
    // the second action down one row and lengthens the joining line to 750.
    auto conditioned = [&](const std::string& k) {
        return cat({{L(40, 765, 40, 767), T(6, 35, 768, k)}, box(35, 765, 11, 10),
                    {T(7, 37, 757, "m"), L(30, 760, 35, 760)}, second_on_row_5, {L(30, 770, 30, 750)}});
    };
    // Only a condition of exactly "1" counts as none: "1 " with its trailing space and "(1)" are
    // drawn as conditions.
    const row rows[] = {
        {"1", cat({box(35, 775, 11, 10), {T(7, 37, 767, "m"), L(30, 770, 35, 770)}, second_on_row_4,
                   {L(30, 770, 30, 760)}})},
        {"1 ", conditioned("1 ")},
        {"(1)", conditioned("(1)")},
        {"[a + b) * X2", conditioned("[a + b) * X2")},
    };
    for (const row& r : rows) {
        std::list<tpen_action> actions{tpen_action(0, 1, r.first_condition), tpen_action(1, 4, std::string("1"))};
        std::unique_ptr<tpen_fichier> c = chart({tpen_etape(2, 1, 2, 3, &actions)});
        EXPECT_EQ(cat({step, r.actions}), portrait(*c)) << "condition '" << r.first_condition << "'";
    }

    // a single action without condition: the joining segment has length 0
    std::list<tpen_action> one{tpen_action(0, 1, std::string("1"))};
    std::unique_ptr<tpen_fichier> c = chart({tpen_etape(2, 1, 2, 3, &one)});
    // With one action the joining line from 770 to 770 has zero length but is still emitted.
    EXPECT_EQ(cat({step, box(35, 775, 11, 10), {T(7, 37, 767, "m"), L(30, 770, 35, 770), L(30, 770, 30, 770)}}),
              portrait(*c));
}

TEST(PdfExport, UndeclaredOutputIsDrawnAsQuestionMark)
{
    // Output indices outside the declared outputs: each is drawn as "?" and reported on stderr
    // with "nom_output()".
    for (int output : {-1, 2, 1000000}) {
        std::list<tpen_action> actions{tpen_action(output, 1, std::string("1"))};
        std::unique_ptr<tpen_fichier> c = chart({tpen_etape(2, 1, 2, 3, &actions)});
        ::testing::internal::CaptureStderr();
        const ops d = portrait(*c);
        const std::string err = ::testing::internal::GetCapturedStderr();
        // 13 operations: 6 for the step and joining line, 5 for the action box and its text, then
        // 2 more; only positions 6 to 10 are compared.
        ASSERT_EQ(13u, d.size()) << "output " << output;
        // "?" is 9 wide at size 18, 3 at size 7: box 3 * 10 / 8 + 5 wide
        EXPECT_EQ(cat({box(35, 775, 8, 10), {T(7, 37, 767, "?")}}), ops(d.begin() + 6, d.begin() + 11));
        EXPECT_NE(std::string::npos, err.find("nom_output()")) << err;
    }
}

TEST(PdfExport, LinksDrawBranchesArrowsAndJunctionBars)
{
    struct row {
        const char* what;
        lien_graphique link;
        ops expected;
    };
    // `branch` takes a type (1 to a transition, 0 to a step), an ident and coordinates in link
    // units. A link unit is half a PDF point, with y measured down from 800: (100, 90) is drawn at
    // (50, 755).
    auto link = [](int kind, std::list<lien_graphique_elem> b) { return lien_graphique(kind, &b); };
    const row rows[] = {
        {"three branches: first points shifted onto a double bar",
         link(0, {branch(1, 0, {100, 90, 100, 80}), branch(0, 1, {60, 90, 60, 120}), branch(0, 2, {140, 90, 140, 120})}),
         {L(50, 756, 50, 760), L(30, 754, 30, 745), L(70, 754, 70, 745), L(25, 756, 75, 756), L(25, 754, 75, 754)}},
        {"the shifted first y decides the arrow: a level first segment becomes a rising one",
         link(0, {branch(1, 0, {100, 90, 100, 80}), branch(0, 1, {60, 90, 60, 90, 60, 120}),
                  branch(0, 2, {140, 90, 140, 120})}),
         {L(50, 756, 50, 760), L(30, 754, 30, 755), L(32, 755, 30, 760), L(27, 755, 30, 760), L(30, 755, 30, 745),
          L(70, 754, 70, 745), L(25, 756, 75, 756), L(25, 754, 75, 754)}},
        {"loop back up: an arrowhead on the rising segment only",
         link(0, {branch(1, 0, {100, 170, 100, 160}),
                  branch(0, 0, {100, 170, 100, 180, 60, 180, 60, 20, 100, 20, 100, 40})}),
         {L(50, 715, 50, 720), L(50, 715, 50, 710), L(50, 710, 30, 710), L(30, 710, 30, 790), L(32, 750, 30, 755),
          L(27, 750, 30, 755), L(30, 790, 50, 790), L(50, 790, 50, 785)}},
        {"convergence of a step below its bar: arrows on both rising branches",
         link(1, {branch(1, 0, {100, 70, 100, 40}), branch(0, 1, {100, 70, 100, 100})}),
         {L(50, 765, 50, 780), L(52, 773, 50, 778), L(47, 773, 50, 778), L(50, 765, 50, 755), L(52, 758, 50, 763),
          L(47, 758, 50, 763)}},
        {"bar of 2 link units: one junction line",
         link(1, {branch(1, 0, {100, 70, 100, 80}), branch(0, 0, {102, 70, 102, 40})}),
         {L(50, 765, 50, 760), L(51, 765, 51, 775), L(50, 765, 51, 765)}},
        {"bar of 1 link unit: no junction line",
         link(1, {branch(1, 0, {100, 70, 100, 80}), branch(0, 0, {101, 70, 101, 40})}),
         {L(50, 765, 50, 760), L(50, 765, 50, 775)}},
        {"a last x without its y and a single point draw what is whole",
         link(1, {branch(1, 0, {100, 70, 100, 80, 60}), branch(0, 0, {100, 70})}),
         {L(50, 765, 50, 760)}},
        {"no branch", link(1, {}), {}},
    };
    // Each link is drawn alone, in a chart with no step or transition.
    for (const row& r : rows) {
        std::unique_ptr<tpen_fichier> c = chart({}, {}, {r.link});
        EXPECT_EQ(r.expected, portrait(*c)) << r.what;
    }
}

// Page type 0 gives a 612 by 810 page, type 1 a 810 by 612 page, and type 2 a page sized to the
// chart. The first drawn operation, the top edge of the step box, shows where the page height
// places the chart.
TEST(PdfExport, PageTypesSetPageBoxAndHeight)
{
    struct row {
        int type;
        const char* media_box;
        long box_top;  // top of the box of a step at (2, 3)
    };
    // the chart's extent: largest x 2 (width 10 * 12), largest y 3 (height 11 * 3)
    const row rows[] = {{0, "/MediaBox [0 0 612 810]", 775}, {1, "/MediaBox [0 0 810 612]", 575},
                        {2, "/MediaBox [0 0 120 33]", 8}};
    for (const row& r : rows) {
        std::unique_ptr<tpen_fichier> c = chart({tpen_etape(2, 1, 2, 3, nullptr)});
        const std::string path = temp_path("page");
        c->put_pdf(path, r.type);
        const std::string pdf = read_file(path + ".pdf");
        EXPECT_NE(std::string::npos, pdf.find(r.media_box)) << "type " << r.type;
        const ops d = drawing(pdf);
        ASSERT_FALSE(d.empty());
        EXPECT_EQ(L(15, r.box_top, 25, r.box_top), d[0]) << "type " << r.type;
    }
}

TEST(PdfExport, UnknownPageTypeWritesNothing)
{
    std::unique_ptr<tpen_fichier> c = chart({tpen_etape(2, 1, 2, 3, nullptr)});
    const std::string kept = temp_path("kept");
    gt_test::write_file(kept + ".pdf", "old");
    // Unknown page types must return false, create no file, leave an existing file untouched and
    // name the type on stderr.
    for (int type : {3, -1, 1000}) {
        // type + 1 gives names fresh4, fresh0 and fresh1001, one per type.
        const std::string fresh = temp_path("fresh" + std::to_string(type + 1));
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(c->put_pdf(fresh, type));
        EXPECT_FALSE(c->put_pdf(kept, type));
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(std::ifstream((fresh + ".pdf").c_str()).good()) << type;
        EXPECT_EQ("old", read_file(kept + ".pdf")) << type;
        EXPECT_NE(std::string::npos, err.find("page type " + std::to_string(type))) << err;
    }
}

TEST(PdfExport, FileNameLosesOnePdfExtensionAtMost)
{
    struct row {
        const char* given;
        const char* written;
    };
    // Only a final ".pdf", in any case, in the last path component is kept as it is; otherwise
    // ".pdf" is appended, so "plan.v2" keeps its ".v2".
    const row rows[] = {
        {"plan.v2", "plan.v2.pdf"}, {"plan.v2.pdf", "plan.v2.pdf"}, {"export", "export.pdf"},
        {"chart.gt", "chart.gt.pdf"}, {"dir.pdf/x", "dir.pdf/x.pdf"}, {"SHOUT.PDF", "SHOUT.PDF"},
    };
    const std::string dir = temp_path("names");
    // Creates the dir.pdf directory so the "dir.pdf/x" row has somewhere to write.
    run("rm -rf " + quoted(dir) + " && mkdir -p " + quoted(dir + "/dir.pdf"));
    std::unique_ptr<tpen_fichier> c = chart({tpen_etape(1, 1, 2, 3, nullptr)});
    for (const row& r : rows) {
        c->put_pdf(dir + "/" + r.given, 0);
        EXPECT_NE(std::string::npos, read_file(dir + "/" + r.written).find("%PDF-1.4")) << r.given;
    }
    // nothing else appeared: "plan.v2" must not turn into "plan.pdf"
    EXPECT_FALSE(std::ifstream((dir + "/plan.pdf").c_str()).good());
    // A name that already ends in ".pdf" must not get a second extension.
    EXPECT_FALSE(std::ifstream((dir + "/plan.v2.pdf.pdf").c_str()).good());
}

// Every fixture is exported in all three page types. Each file must pass qpdf's check, render to a
// PNG over 100 bytes with more than 50 ink pixels, and yield text holding every step name and each
// transition as "(number) condition".
TEST(PdfExport, RealReadersAcceptEveryExport)
{
    std::vector<std::string> charts = export_test::fixtures();
    for (const std::string& file : charts) {
        std::unique_ptr<tpen_fichier> c = export_test::load(file);
        ASSERT_TRUE(c) << file;
        for (int type = 0; type < 3; ++type) {
            const std::string base = temp_path("real" + std::to_string(type));
            c->put_pdf(base, type);
            const std::string pdf = base + ".pdf";
            EXPECT_EQ(0, run("qpdf --check " + quoted(pdf) + " >/dev/null 2>&1")) << file << " type " << type;
            EXPECT_EQ(0, run("pdftoppm -r 20 -png " + quoted(pdf) + " " + quoted(base) + " >/dev/null 2>&1"))
                << file << " type " << type;
            // pdftoppm names the PNG of page 1 base-1.png.
            EXPECT_GT(read_file(base + "-1.png").size(), 100u) << file << " type " << type;
            EXPECT_GT(ink(pdf, base), 50) << file << " type " << type;
            ASSERT_EQ(0, run("pdftotext -raw " + quoted(pdf) + " " + quoted(base + ".txt") + " 2>/dev/null"));
            const std::string text = read_file(base + ".txt");
            for (int i = 0; i < c->nbr_etapes(); ++i)
                EXPECT_NE(std::string::npos, text.find(c->nom_etape(i))) << file << " step " << c->nom_etape(i);
            for (int i = 0; i < c->nb_transitions; ++i) {
                const tpen_transition& t = c->table_transitions[i];
                EXPECT_NE(std::string::npos, text.find("(" + std::to_string(t.numero) + ") " + t.receptivite))
                    << file << " transition " << t.numero << "\n" << text;
            }
        }
    }
}

// Texts with unbalanced parentheses and backslashes. They must be escaped in the PDF strings, and
// pdftotext must still give them back as written.
TEST(PdfExport, TextsThatBreakStringsStayReadable)
{
    const std::vector<std::string> texts = {"[a + b) * X2", "((a", "a)) + b\\", "\\(", ")"};
    std::list<tpe_transition> transitions;
    int n = 1;
    for (const std::string& t : texts) {
        // Transition n is placed at (5, 4n) with the n-th text as its condition.
        transitions.push_back(transition(n, 5, 4 * n, t));
        ++n;
    }
    std::list<tpen_action> actions{tpen_action(0, 1, texts[0])};
    std::unique_ptr<tpen_fichier> c = chart({tpen_etape(2, 7, 20, 2, &actions)}, transitions);
    const std::string base = temp_path("texts");
    c->put_pdf(base, 0);
    EXPECT_EQ(0, run("qpdf --check " + quoted(base + ".pdf") + " >/dev/null 2>&1"));
    ASSERT_EQ(0, run("pdftotext -raw " + quoted(base + ".pdf") + " " + quoted(base + ".txt") + " 2>/dev/null"));
    const std::string text = read_file(base + ".txt");
    for (const std::string& t : texts)
        EXPECT_NE(std::string::npos, text.find(t)) << t << "\n" << text;
}

TEST(PdfExport, ExtremeValuesAreDrawnWithoutOverflow)
{
    // Extreme int and long values for numbers, cells and link coordinates. Every page type must
    // still pass qpdf's check.
    const int big = std::numeric_limits<int>::max();
    const int small = std::numeric_limits<int>::min();
    const long far = std::numeric_limits<long>::max();
    const long near = std::numeric_limits<long>::min();
    std::list<tpen_action> actions{tpen_action(0, 1, std::string("a")), tpen_action(1, 4, std::string("b"))};
    // The second branch has an odd count of five coordinates.
    std::list<lien_graphique_elem> branches{branch(1, 0, {far, near, far, far}),
                                            branch(0, 0, {near, far, near, near, 0})};
    std::unique_ptr<tpen_fichier> c =
        chart({tpen_etape(1, -1, big, big, &actions), tpen_etape(9, 1, small, small, &actions)},
              {transition(small, big, small, "a"), transition(big, small, big, "b")}, {lien_graphique(0, &branches)});
    for (int type = 0; type < 3; ++type) {
        const std::string base = temp_path("extreme" + std::to_string(type));
        c->put_pdf(base, type);
        EXPECT_EQ(0, run("qpdf --check " + quoted(base + ".pdf") + " >/dev/null 2>&1")) << type;
    }
    const std::string ps = temp_path("extreme");
    // The PostScript export only has to run; its output is not checked.
    c->put_postscripts("", ps, 1.0f);
    std::ostringstream dump;
    c->put(dump);
    // The text dump must contain "4294967295".
    EXPECT_NE(std::string::npos, dump.str().find("4294967295"));
}

// An empty chart and a chart whose only step lies on row 0 both get sized pages, 100 by 110 and
// 120 by 110, which qpdf and pdftoppm must accept.
TEST(PdfExport, SizedPageOfAnEmptyOrFlatChartOpens)
{
    std::vector<std::unique_ptr<tpen_fichier>> charts;
    charts.push_back(chart({}));
    charts.push_back(chart({tpen_etape(1, 1, 2, 0, nullptr)}));
    const char* boxes[] = {"/MediaBox [0 0 100 110]", "/MediaBox [0 0 120 110]"};
    int k = 0;
    for (const auto& c : charts) {
        const std::string base = temp_path("flat" + std::to_string(k));
        c->put_pdf(base, 2);
        const std::string pdf = base + ".pdf";
        EXPECT_NE(std::string::npos, read_file(pdf).find(boxes[k++])) << k;
        EXPECT_EQ(0, run("qpdf --check " + quoted(pdf) + " >/dev/null 2>&1")) << k;
        EXPECT_EQ(0, run("pdftoppm -r 20 -png " + quoted(pdf) + " " + quoted(base) + " >/dev/null 2>&1")) << k;
    }
}

// `put_pdf` returns true when it wrote the file and false when the directory does not exist.
// `nom_fichier_pdf` gives the name it uses.
TEST(PdfExport, TellsWhetherTheFileWasWritten)
{
    std::unique_ptr<tpen_fichier> c = chart({tpen_etape(2, 1, 2, 3, nullptr)});
    EXPECT_TRUE(c->put_pdf(temp_path("told"), 0));
    EXPECT_FALSE(c->put_pdf(temp_path("no/such/dir/told"), 0));
    EXPECT_EQ(nom_fichier_pdf("plan.v2"), "plan.v2.pdf");
    EXPECT_EQ(nom_fichier_pdf("plan.PDF"), "plan.PDF");
    EXPECT_EQ(nom_fichier_pdf("dir.pdf/x"), "dir.pdf/x.pdf");
}
