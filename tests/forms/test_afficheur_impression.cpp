// The viewer's print filter: PostScript and PDF pages, checked line by line
// and with the real tools (qpdf, pdftotext, pdftoppm, Ghostscript).
#include <gtest/gtest.h>

#include "formspp_afficheur_filtres.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// A temporary directory removed with its files.
class scratch {
 public:
  // mkdtemp replaces the X's in place; if it fails dir_ stays empty, ok() is false and the
  // destructor removes nothing.
  scratch() {
    char t[] = "/tmp/qor_viewer_print_XXXXXX";
    if (mkdtemp(t)) dir_ = t;
  }
  ~scratch() {
    if (!dir_.empty()) {
      // The path is quoted so that rm -rf takes the folder with the files written in it.
      const std::string cmd = "rm -rf '" + dir_ + "'";
      const int ignored = std::system(cmd.c_str());
      (void)ignored;
    }
  }
  // Not copyable, so no two objects remove the same folder.
  scratch(const scratch&) = delete;
  scratch& operator=(const scratch&) = delete;
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  bool ok() const { return !dir_.empty(); }

 private:
  std::string dir_;
};

std::string slurp(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Uses getline, so a last line without a newline is still returned and an empty text gives no
// lines.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) v.push_back(line);
  return v;
}

enum kind { ps, pdf };

// The whole document for the lines, written to the file and read back.
std::string print(std::vector<std::string> lines, kind k, const std::string& name) {
  // The stream is closed before reading back, so the whole document has reached the file.
  std::fstream f(name, std::ios::out | std::ios::trunc);
  OFD_afficheur_filtre_impression filter(lines.data(), static_cast<int>(lines.size()));
  if (k == ps)
    filter.imprime_postscript(f);
  else
    filter.imprime_pdf(f);
  f.close();
  return slurp(name);
}

// The scratch folder lives only for this call; the file is read back before the folder is removed.
std::string print(const std::vector<std::string>& lines, kind k) {
  scratch s;
  return print(lines, k, s.path(k == ps ? "out.ps" : "out.pdf"));
}

std::vector<std::string> matching(const std::string& text, const std::string& part) {
  std::vector<std::string> v;
  for (const std::string& l : split(text))
    if (l.find(part) != std::string::npos) v.push_back(l);
  return v;
}

// Counts lines equal to the whole of line, not those that contain it.
int count(const std::string& text, const std::string& line) {
  const std::vector<std::string> v = split(text);
  return static_cast<int>(std::count(v.begin(), v.end(), line));
}

// Output and errors are discarded; the status from system is 0 when the command exits with 0.
int run(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()); }

std::vector<std::string> rows(int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; i++) v.push_back("row " + std::to_string(i));
  return v;
}

}  // namespace

// Even an empty document gets the full header, the font setup and one showpage.
TEST(ViewerPrint, PostScriptHead) {
  const std::vector<std::string> got = split(print({}, ps));
  const std::vector<std::string> expected = {
      "%!PS-Adobe-2.0", "%%Creator: tolvemar",        "%%Title: tmp.ps",
      "%%Pages: 1",     "%%PageOrder: Ascend",        "%%BoundingBox: 0 0 612 792",
      "%%DocumentPaperSizes: a4", "%%EndComments",    "a4",
      "/Times-Roman findfont",    "7 scalefont",      "setfont",
      "showpage"};
  EXPECT_EQ(got, expected);
}

// Cells start at x 45 and each unit of width is 5 points, so with '#C 10 20 ' the second cell is
// at 45 + 10 × 5 = 95, and the first line is at y 790. The character right after '#' is dropped,
// so 'abc#def' gives 'ef'; parentheses are left out but use their width, and a cell left empty is
// still shown as '()'.
TEST(ViewerPrint, CellsOfARow) {
  const struct {
    const char* definition;
    const char* row;
    std::vector<std::string> shown;
  } cases[] = {
      {"#C 10 ", "abc", {"45 790 moveto (abc) show"}},
      {"#C 10 20 ", "abc# def", {"45 790 moveto (abc) show", "95 790 moveto (def) show"}},
      {"#C 10 20 ", "abc#def", {"45 790 moveto (abc) show", "95 790 moveto (ef) show"}},
      {"#C 10 20 ", "abc#  ", {"45 790 moveto (abc) show"}},
      {"#C 10 20 ", "abc#", {"45 790 moveto (abc) show", "95 790 moveto () show"}},
      {"#C 10 20 ", "abc# ", {"45 790 moveto (abc) show", "95 790 moveto () show"}},
      {"#C 10 ", "f(x)", {"45 790 moveto (fx) show"}},
      {"#C 3 ", "a(b)cd", {"45 790 moveto (ab) show"}},  // parentheses use their positions
      {"#C 3 ", "abcdef", {"45 790 moveto (abc) show"}},
      {"#C 2 2 2 ", " #  # x", {"65 790 moveto (x) show"}},  // single blanks are not written
      {"#C 10 ", "a\\", {"45 790 moveto (a\\\\) show"}},  // a backslash is escaped
      {nullptr, "abc", {"45 790 moveto () show"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines;
    if (c.definition) lines.push_back(c.definition);
    lines.push_back(c.row);
    EXPECT_EQ(matching(print(lines, ps), " show"), c.shown) << c.row;
  }
}

// In PDF each row is a BT/ET text object in font F1 at size 7, the first row at y 770 and the next
// 10 points lower, with parentheses dropped and a backslash doubled.
TEST(ViewerPrint, PdfTextObject) {
  const std::string got = print({"#C 10 ", "abc", "x(y\\"}, pdf);
  EXPECT_NE(got.find("   BT\n     /F1 7 Tf\n     45 770 Td\n(abc) Tj\n   ET\n"), std::string::npos);
  EXPECT_NE(got.find("     45 760 Td\n(xy\\\\) Tj\n"), std::string::npos);
}

// A marked column's rule is drawn when its table ends, at x 40 plus 5 × the widths before it: '#C
// T10 20 T' gives 40 and 190, from y 800, one line above the first row, down to 770, the last row.
// The new definition takes no line, so 'd' follows 'c' at 760.
TEST(ViewerPrint, RulesAndLineNumbers) {
  // vertical rules of the table that a new definition ends
  const std::string v = print({"#C T10 20 T", "a", "b", "c", "#C 5 ", "d"}, ps);
  EXPECT_EQ(matching(v, "newpath"),
            (std::vector<std::string>{"newpath 40 770 moveto 40 800 lineto stroke ",
                                      "newpath 190 770 moveto 190 800 lineto stroke "}));
  EXPECT_EQ(matching(v, "(d)"), std::vector<std::string>{"45 760 moveto (d) show"});

  // a horizontal rule takes a line
  const std::string h = print({"#C 10 20 ", "#T", "x"}, ps);
  // The '#T' is drawn at 790 across both widths, 40 to 190, and 'x' moves down to 780.
  EXPECT_EQ(matching(h, "newpath"),
            std::vector<std::string>{"newpath 40 790 moveto 190 790 lineto stroke "});
  EXPECT_EQ(matching(h, "(x)"), std::vector<std::string>{"45 780 moveto (x) show"});

  // '#P' restarts the numbering one line above the top, draws nothing
  const std::string p = print({"#C T10 ", "a", "b", "#P T10 ", "c"}, ps);
  EXPECT_EQ(matching(p, "(c)"), std::vector<std::string>{"45 800 moveto (c) show"});
  // the end of the document closes the marked table: from A = 1 to B = 1
  EXPECT_EQ(matching(p, "newpath"), std::vector<std::string>{"newpath 40 800 moveto 40 800 lineto stroke "});

  // PDF: four blanks before a rule inside the document, six at its end
  const std::string d = print({"#C T10 ", "a", "#C T10 ", "b", "#T"}, pdf);
  // The first row is at 770, so the first table's rule spans 770 to 780; 'b' is at 760, the '#T'
  // at 750 spans 40 to 40 + 10 × 5 = 90, and the closing rule spans 750 to 770.
  EXPECT_NE(d.find("    40 770 m\n    40 780 l\n       S\n"), std::string::npos);
  EXPECT_NE(d.find("    40 750 m\n    90 750 l\n       S\n"), std::string::npos);
  EXPECT_NE(d.find("      40 750 m\n      40 770 l\n       S\n"), std::string::npos);
}

// 77 rows fit one page; 78 with a definition need a second, marked '%%page : 1 1', where row 78 is
// back at the top at y 790, and 77 × 3 + 1 rows reach '%%page : 3 3'. In PDF each new page adds a
// page object and its content stream, numbered in pairs: page 12 after page 10, with contents 13.
TEST(ViewerPrint, PageBreaks) {
  const std::string ps77 = print(rows(77), ps);
  EXPECT_EQ(count(ps77, "showpage"), 1);
  std::vector<std::string> r78 = rows(78);
  r78.insert(r78.begin(), "#C 20 ");
  const std::string ps78 = print(r78, ps);
  EXPECT_EQ(count(ps78, "showpage"), 2);
  EXPECT_EQ(count(ps78, "%%page : 1 1"), 1);
  EXPECT_EQ(matching(ps78, "(row 78)"), std::vector<std::string>{"45 790 moveto (row 78) show"});
  std::vector<std::string> many = rows(77 * 3 + 1);
  EXPECT_EQ(count(print(many, ps), "%%page : 3 3"), 1);

  const std::string pdf77 = print(rows(77), pdf);
  EXPECT_EQ(count(pdf77, "     /Count 1"), 1);
  const std::string pdf78 = print(rows(78), pdf);
  EXPECT_NE(pdf78.find("     /Kids [\n10 0 R\n         12 0 R\n         ]\n     /Count 2\n"),
            std::string::npos);
  EXPECT_NE(pdf78.find("12 0 obj\n  << /Type /Page\n     /Parent 3 0 R\n     /MediaBox [0 0 612 792]\n"
                       "     /Contents 13 0 R\n"),
            std::string::npos);
  EXPECT_EQ(count(pdf78, "13 0 obj"), 1);
}

// Objects 1 to 5 are fixed; the first page is object 10 and its contents are object 11.
TEST(ViewerPrint, PdfHeadAsWritten) {
  const std::vector<std::string> got = split(print({}, pdf));
  const std::vector<std::string> head = {
      "%PDF-1.4", "1 0 obj", "  << /Type /Catalog", "     /Outlines 2 0 R", "     /Pages 3 0 R", "  >>",
      "endobj", "", "2 0 obj", "  << /Type /Outlines", "     /Count 0", "  >>", "endobj", "",
      "3 0 obj", "  << /Type /Pages", "     /Kids [", "10 0 R", "         ]", "     /Count 1", "  >>",
      "endobj", "", "4 0 obj", "   [/PDF /Text]", "endobj", "", "5 0 obj", "  << /Type /Font",
      "     /Subtype /Type1", "     /Name /F1", "     /BaseFont /Times-Roman",
      "     /Encoding /WinAnsiEncoding", "  >>", "endobj", "", "10 0 obj", "  << /Type /Page",
      "     /Parent 3 0 R", "     /MediaBox [0 0 612 792]", "     /Contents 11 0 R",
      "     /Resources << /ProcSet 4 0 R", "                   /Font << /F1 5 0 R >>",
      "                >>", "  >>", "endobj", "", "11 0 obj"};
  // Three lines past the head must exist before they are indexed.
  ASSERT_GT(got.size(), head.size() + 3);
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + static_cast<long>(head.size())), head);
  // an empty page: its stream has no data
  EXPECT_EQ(got[head.size()].rfind("  << /Length 0", 0), 0u) << got[head.size()];
  EXPECT_EQ(got[head.size() + 1], "stream");
  EXPECT_EQ(got[head.size() + 2], "endstream");
}

// The length, offsets and startxref are those of the file written, so the
// tools read every page.
TEST(ViewerPrint, RealToolsReadEveryPage) {
  scratch s;
  // Without a folder every path would point at the root.
  ASSERT_TRUE(s.ok());
  // A '#P' table with three marks, a header, a rule and 160 rows holding parentheses and
  // backslashes, then a new table: enough lines for three pages of 77.
  std::vector<std::string> lines = {"#P T12 T30 T", "Name#  Value (unit)", "#T"};
  for (int i = 1; i <= 160; i++)
    lines.push_back("item" + std::to_string(i) + "#  f(x) = \\" + std::to_string(i * 7));
  lines.push_back("#C 20 ");
  lines.push_back("closing line");
  const std::string pdf_name = s.path("tmp.pdf");
  const std::string ps_name = s.path("tmp.ps");
  print(lines, pdf, pdf_name);
  print(lines, ps, ps_name);

  // qpdf checks the file's structure, pdftotext must find each kind of cell with its parentheses
  // gone, and pdftoppm must render one PNG per page.
  EXPECT_EQ(run("qpdf --check '" + pdf_name + "'"), 0);
  EXPECT_EQ(run("pdftotext -layout '" + pdf_name + "' '" + s.path("out.txt") + "'"), 0);
  const std::string text = slurp(s.path("out.txt"));
  for (const char* part : {"Name", "Value unit", "item1", "fx = \\7", "item160", "closing line"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 3);  // three pages

  EXPECT_EQ(run("pdftoppm -r 30 -png '" + pdf_name + "' '" + s.path("page") + "'"), 0);
  for (const char* png : {"page-1.png", "page-2.png", "page-3.png"})
    EXPECT_EQ(access(s.path(png).c_str(), R_OK), 0) << png;

  // Ghostscript writes one PNG per page through the %d in the name, so an absent ps4.png shows
  // there are exactly three; txtwrite then checks the text of the PostScript.
  EXPECT_EQ(run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r30 -sOutputFile='" + s.path("ps%d.png") +
                "' '" + ps_name + "'"),
            0);
  for (const char* png : {"ps1.png", "ps2.png", "ps3.png"})
    EXPECT_EQ(access(s.path(png).c_str(), R_OK), 0) << png;
  EXPECT_NE(access(s.path("ps4.png").c_str(), R_OK), 0);
  EXPECT_EQ(run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile='" + s.path("ps.txt") + "' '" +
                ps_name + "'"),
            0);
  const std::string pstext = slurp(s.path("ps.txt"));
  for (const char* part : {"Name", "item1", "item160", "closing line"})
    EXPECT_NE(pstext.find(part), std::string::npos) << part;

  // an empty document is one empty page
  print({}, pdf, pdf_name);
  // The file names are reused, each print truncating its file first; qpdf must accept the single
  // empty page and Ghostscript must run the PostScript through the nullpage device without error.
  EXPECT_EQ(run("qpdf --check '" + pdf_name + "'"), 0);
  print({}, ps, ps_name);
  EXPECT_EQ(run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '" + ps_name + "'"), 0);
}
