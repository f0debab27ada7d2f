// The viewer's line language, the screen filter and the text filter.
#include <gtest/gtest.h>

#include "formspp_afficheur_filtres.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Each shown row or rule starts with this string; with no table read, a line shows as the prefix
// alone.
const std::string prefix = "@f@S14 ";

// Names run from stem1 to stemN, so rows(3) gives r1, r2, r3 and a row's name tells its place in
// the document.
std::vector<std::string> rows(int n, const std::string& stem = "r") {
  std::vector<std::string> v;
  for (int i = 1; i <= n; i++) v.push_back(stem + std::to_string(i));
  return v;
}

// Screen lines of a page, without the final newline.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> v;
  std::string::size_type pos = 0, end;
  // Each piece ends at a newline; text after the last one is not returned, and the check below
  // fails on it. Empty text gives no lines and passes, as pos and size are both 0.
  while ((end = text.find('\n', pos)) != std::string::npos) {
    v.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  EXPECT_EQ(pos, text.size()) << "a page text ends with a newline";
  return v;
}

}  // namespace

// Only the first two characters decide: '#T' gives 3, '#C' 1, '#P' 2 and anything else 0, so '#Tx'
// is 3 while 'a#T', '##T' and the empty line are 0; the three filters must agree on each.
TEST(ViewerLanguage, LineTypes) {
  const struct {
    const char* line;
    int type;
  } cases[] = {{"#T", 3}, {"#Tx", 3}, {"#C", 1}, {"#C 10 ", 1}, {"#P", 2}, {"#", 0},
               {"#X", 0}, {"T", 0},   {"", 0},   {"abc", 0},    {"a#T", 0}, {"##T", 0}};
  OFD_afficheur_filtre_affichage screen(nullptr, 0);
  OFD_afficheur_filtre_impression print(nullptr, 0);
  OFD_afficheur_filtre_texte text(nullptr, 0);
  for (const auto& c : cases) {
    EXPECT_EQ(screen.typeligne(c.line), c.type) << c.line;
    EXPECT_EQ(print.typeligne(c.line), c.type) << c.line;
    EXPECT_EQ(text.typeligne(c.line), c.type) << c.line;
  }
}

// Each number ended by a blank is a width, a zero width is skipped, and 'T' marks the column whose
// width comes next: in '#C 10 20 T' the mark falls on column 2, and '#C 10 20' keeps only 10, as
// 20 has no blank after it.
TEST(ViewerLanguage, ColumnDefinitions) {
  const struct {
    std::string line;
    std::vector<int> widths;
    std::vector<int> marked;  // columns from 0
  } cases[] = {
      {"#C 10 T20 5 ", {10, 20, 5}, {1}},
      {"#C 10 20", {10}, {}},
      {"#C 0 7 ", {7}, {}},
      {"#C 10 20 T", {10, 20}, {2}},
      {"#P T10 20 T", {10, 20}, {0, 2}},
      {"#C1x2 ", {12}, {}},  // other characters are ignored, digits run on
      {"#C  ", {}, {}},
      // past the table: extra widths and marks are dropped
      {"#C 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 T",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
       {}},
      // a huge width stays bounded
      {"#C 99999999999999999999 ", {afficheur_largeur_max}, {}},
  };
  for (const auto& c : cases) {
    // Filled with 77 and 1 so that a slot the parser leaves alone shows up; the expectations need
    // every slot reset to 0 and unmarked.
    int widths[afficheur_nb_colonnes];
    unsigned char marks[afficheur_nb_colonnes];
    std::fill(widths, widths + afficheur_nb_colonnes, 77);
    std::fill(marks, marks + afficheur_nb_colonnes, 1);
    afficheur_lit_definition(c.line, widths, marks);
    std::vector<int> w(widths, widths + afficheur_nb_colonnes);
    std::vector<int> expected_w = c.widths;
    expected_w.resize(afficheur_nb_colonnes, 0);
    EXPECT_EQ(w, expected_w) << c.line;
    std::vector<int> m;
    for (int k = 0; k < afficheur_nb_colonnes; k++)
      if (marks[k]) m.push_back(k);
    EXPECT_EQ(m, c.marked) << c.line;
  }
}

// With widths 3 and 4, a cell ended by '#' is padded to its width, a longer one is cut and the
// last is not padded, so '#x' shows three blanks then 'x'; a rule has 3 + 4 = 7 dashes.
TEST(ViewerScreen, RowsCellsAndRules) {
  const struct {
    const char* definition;  // nullptr: none processed
    const char* line;
    std::string shown;
  } cases[] = {
      {"#C 3 4 ", "ab#cdefgh", prefix + "ab cdef"},
      {"#C 3 4 ", "#x", prefix + "   x"},
      {"#C 3 4 ", "abcdef", prefix + "abc"},
      {"#C 3 4 ", "##", prefix + "       "},  // two empty cells ended by '#'
      {"#C 3 4 ", "a#b#c", prefix + "a  b   "},  // no third width: nothing shown
      {"#C 3 4 ", "#T", prefix + "-------"},
      {"#C 10 20 ", "#T", prefix + std::string(30, '-')},
      {nullptr, "abc#def", prefix},
      {nullptr, "#T", prefix},
  };
  for (const auto& c : cases) {
    OFD_afficheur_filtre_affichage screen(nullptr, 0);
    if (c.definition) {
      // A definition line shows nothing; it sets the table for the next line.
      EXPECT_EQ(screen.visu_ligne(c.definition), "");
    }
    EXPECT_EQ(screen.visu_ligne(c.line), c.shown) << c.line;
  }
}

// The width 99999 is held at afficheur_largeur_max: a 200000-character cell is cut to it and 'y'
// adds one; forty '#' give an empty cell padded to the maximum, one padded to 5, and nothing past
// the two widths.
TEST(ViewerScreen, LinesOfAnyLength) {
  OFD_afficheur_filtre_affichage screen(nullptr, 0);
  screen.visu_ligne("#C 99999 5 ");
  const std::string longrow(200000, 'x');
  EXPECT_EQ(screen.visu_ligne(longrow + "#y").size(), prefix.size() + afficheur_largeur_max + 1);
  EXPECT_EQ(screen.visu_ligne(std::string(40, '#')).size(), prefix.size() + afficheur_largeur_max + 5);
}

// A page holds 77 counted lines: definitions do not count but rules do, so 76 rows and '#T' fill
// page 0. nb_pages gives the number of the last page, from 0, and a page past it has -1 as its
// first line.
TEST(ViewerPaging, PagesAndTheirFirstLines) {
  std::vector<std::string> r77 = rows(77), r78 = rows(78);
  std::vector<std::string> defs_then_rows(200, "#C 5 ");
  for (const std::string& r : rows(77)) defs_then_rows.push_back(r);
  std::vector<std::string> def_after_full_page = rows(77);
  def_after_full_page.push_back("#C 5 ");
  def_after_full_page.push_back("last");
  std::vector<std::string> rules_count = rows(76);
  rules_count.push_back("#T");
  rules_count.push_back("after");
  const struct {
    const char* name;
    std::vector<std::string>* lines;
    int last_page;
    std::string first_of_last;
  } cases[] = {
      {"77 rows", &r77, 0, "r1"},
      {"78 rows", &r78, 1, "r78"},
      {"200 definitions, 77 rows", &defs_then_rows, 0, "#C 5 "},
      {"definition after a full page", &def_after_full_page, 1, "#C 5 "},
      {"a rule line counts", &rules_count, 1, "after"},
  };
  for (const auto& c : cases) {
    std::string* lines = c.lines->data();
    const int n = static_cast<int>(c.lines->size());
    OFD_afficheur_filtre_affichage screen(lines, n);
    EXPECT_EQ(screen.nb_pages(), c.last_page) << c.name;
    const int first = afficheur_debut_page(lines, n, c.last_page);
    ASSERT_GE(first, 0) << c.name;
    EXPECT_EQ(lines[first], c.first_of_last) << c.name;
    EXPECT_EQ(afficheur_debut_page(lines, n, c.last_page + 1), -1) << c.name;
  }
  EXPECT_EQ(afficheur_nb_pages(nullptr, 0), 0);
  EXPECT_EQ(afficheur_nb_pages(r78.data(), -3), 0);
}

TEST(ViewerScreen, PagesShowTheirLines) {
  std::vector<std::string> lines = rows(150);
  OFD_afficheur_filtre_affichage screen(lines.data(), 150);
  // The table read here stays with the filter and shapes the rows that visu_page shows.
  screen.visu_ligne("#C 6 ");
  const std::vector<std::string> p0 = split(screen.visu_page(0));
  ASSERT_EQ(p0.size(), 77u);
  EXPECT_EQ(p0.front(), prefix + "r1");
  const std::vector<std::string> p1 = split(screen.visu_page(1));
  ASSERT_EQ(p1.size(), 73u);
  EXPECT_EQ(p1.front(), prefix + "r78");
  EXPECT_EQ(p1.back(), prefix + "r150");
  EXPECT_EQ(screen.visu_page(2), "");
  EXPECT_EQ(screen.visu_page(-1), "");

  OFD_afficheur_filtre_affichage none(nullptr, 0);
  EXPECT_EQ(none.visu_page(0), "");
  std::vector<std::string> three(200, "x");
  OFD_afficheur_filtre_affichage last2(three.data(), 200);
  // 200 lines make pages of 77, 77 and 46, so the last is page 2.
  EXPECT_EQ(last2.nb_pages(), 2);
  EXPECT_EQ(last2.visu_page(5), "");
}

TEST(ViewerScreen, DefinitionBetweenRowsAndTheTableLeftBehind) {
  std::vector<std::string> lines = {"#C 2 ", "abcd", "#C 3 ", "abcd"};
  for (const std::string& r : rows(77, "xxxx")) lines.push_back(r);
  OFD_afficheur_filtre_affichage screen(lines.data(), static_cast<int>(lines.size()));
  const std::vector<std::string> p0 = split(screen.visu_page(0));
  ASSERT_GE(p0.size(), 4u);
  // A definition takes an empty line on the screen page.
  EXPECT_EQ(p0[0], "");
  EXPECT_EQ(p0[1], prefix + "ab");
  EXPECT_EQ(p0[2], "");
  EXPECT_EQ(p0[3], prefix + "abc");
  // page 1 alone is shown with the table left by page 0
  const std::vector<std::string> p1 = split(screen.visu_page(1));
  // Definitions do not count, so the 79 rows leave 77 on page 0 and 2 on page 1.
  ASSERT_EQ(p1.size(), 2u);
  EXPECT_EQ(p1[0], prefix + "xxx");
}

// Rows are written as they are, '#', parentheses and backslash included; definition and rule lines
// each become 55 dashes and an empty line stays empty.
TEST(ViewerText, RowsUnchangedOtherLinesAsDashes) {
  char dir[] = "/tmp/qor_viewer_text_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string name = std::string(dir) + "/out.txt";
  std::vector<std::string> lines = {"#C 10 ", "a#b", "#T", "#P 4 ", "", "plain (x) \\"};
  {
    // Closing the stream at the block's end writes the file out before it is read back.
    std::fstream f(name, std::ios::out | std::ios::trunc);
    OFD_afficheur_filtre_texte text(lines.data(), static_cast<int>(lines.size()));
    text.imprime(f);
  }
  std::ifstream in(name);
  std::stringstream got;
  got << in.rdbuf();
  const std::string dashes(55, '-');
  EXPECT_EQ(got.str(), dashes + "\na#b\n" + dashes + "\n" + dashes + "\n\nplain (x) \\\n");
  std::remove(name.c_str());
  rmdir(dir);
}
