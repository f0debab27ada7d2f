/*
 * Exercises the PDF writer declared in g_pdf.h by writing real files into a per-run temporary
 * folder and reading them back byte for byte. Helpers turn a callback on an std::fstream into file
 * text and parse runs of segment primitives into coordinates. check_structure verifies the
 * cross-reference table, trailer and stream lengths of a finished file. Tests cover the width
 * table and text width, the fixed header and trailer of a one-page file, each drawing primitive at
 * ordinary, edge and extreme sizes, and whole files. Whole files are built as a header call, then
 * primitives, then genere_fin_pdf on the same stream, and are passed to external PDF tools when
 * those are installed.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "g_pdf.h"

namespace {

// A folder of this run's files, removed at exit.
struct TempDir {
  std::string path;
  TempDir()
  {
    // mkdtemp replaces the six X's with a unique suffix in place. On failure path stays empty:
    // temp_dir then falls back to /tmp, and the destructor removes nothing.
    char name[] = "/tmp/qor_pdf_XXXXXX";
    if (mkdtemp(name))
      path = name;
  }
  ~TempDir()
  {
    if (!path.empty()) {
      std::error_code ec;
      // The error_code overload keeps a failed removal from throwing during static destruction at
      // exit.
      std::filesystem::remove_all(path, ec);
    }
  }
};

std::string temp_dir()
{
  // A function-local static: the folder is made on first use and removed when the program exits.
  static TempDir dir;
  return dir.path.empty() ? std::string("/tmp") : dir.path;
}

std::string read_file(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  // Binary mode with buffer iterators returns every byte and line end exactly as written, which
  // offset checks depend on.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes a file through the callback, opened as the chart export opens it.
std::string write_pdf(const std::string& name, const std::function<void(std::fstream&)>& body)
{
  std::string path = temp_dir() + "/" + name;
  {
    std::fstream f(path.c_str(), std::ios::out);
    body(f);
  }
  return path;
}

std::vector<std::string> split_lines(const std::string& s)
{
  std::vector<std::string> lines;
  std::string cur;
  for (char c : s) {
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  // A last line without '\n' is kept, while a trailing '\n' adds no empty line.
  if (!cur.empty())
    lines.push_back(cur);
  return lines;
}

// What the primitives alone write, without header or trailer.
std::string primitives(const std::function<void(std::fstream&)>& body)
{
  // The counter gives each call its own file, so no call can read an earlier call's output.
  static int n = 0;
  std::string path = write_pdf("prim" + std::to_string(n++) + ".txt", body);
  return read_file(path);
}

std::string seg(long x1, long y1, long x2, long y2)
{
  std::ostringstream s;
  // The exact text one segment primitive writes: a six-space indent, then the move, the line and
  // the stroke operators.
  s << "      " << x1 << ' ' << y1 << " m\n      " << x2 << ' ' << y2 << " l\n      S\n";
  return s.str();
}

struct Segment {
  long x1, y1, x2, y2;
  bool operator==(const Segment& o) const
  {
    return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
  }
};

// The same for calls that could run away: tried on /dev/null first, so that a
// loop that does not end fills no disk.
std::string bounded_primitives(const std::function<void(std::fstream&)>& body)
{
  {
    // If the body never returns, the test hangs here having written nothing to disk; only a body
    // that returns is run again into a real file.
    std::fstream null("/dev/null", std::ios::out);
    body(null);
  }
  return primitives(body);
}

// Parses the output of a run of segment primitives.
std::vector<Segment> segments(const std::string& text)
{
  std::vector<Segment> out;
  std::vector<std::string> l = split_lines(text);
  // Each segment takes three lines; any leftover lines are reported by the size check after the
  // loop.
  for (size_t i = 0; i + 2 < l.size(); i += 3) {
    Segment s{};
    char m = 0, k = 0;
    std::istringstream a(l[i]), b(l[i + 1]);
    a >> s.x1 >> s.y1 >> m;
    b >> s.x2 >> s.y2 >> k;
    EXPECT_EQ('m', m);
    EXPECT_EQ('l', k);
    EXPECT_EQ("      S", l[i + 2]);
    out.push_back(s);
  }
  EXPECT_EQ(0u, l.size() % 3);
  return out;
}

// Checks the byte structure: every xref entry is 20 bytes and points at its
// object, startxref points at "xref", /Size is one past the highest object and
// every stream's /Length ends its data right before the line end of "endstream".
void check_structure(const std::string& pdf)
{
  size_t sx = pdf.rfind("startxref\n");
  ASSERT_NE(std::string::npos, sx);
  // Adding 10 skips "startxref\n"; the number that follows is the byte offset where "xref" must
  // start.
  long long xref = std::atoll(pdf.c_str() + sx + 10);
  ASSERT_GT(xref, 0);
  ASSERT_EQ(0, pdf.compare(static_cast<size_t>(xref), 5, "xref\n"));

  size_t p = static_cast<size_t>(xref) + 5;
  int highest = 0;
  bool first = true;
  // Subsections follow one another until a blank line or the trailer keyword.
  while (pdf.compare(p, 1, "\n") != 0 && pdf.compare(p, 7, "trailer") != 0) {
    size_t eol = pdf.find('\n', p);
    ASSERT_NE(std::string::npos, eol);
    int start = 0, count = 0;
    // Each subsection starts with a line "first count", e.g. "10 2" for objects 10 and 11.
    ASSERT_EQ(2, std::sscanf(pdf.substr(p, eol - p).c_str(), "%d %d", &start, &count));
    if (first) {
      EXPECT_EQ(0, start);
    }
    p = eol + 1;
    for (int k = 0; k < count; ++k) {
      std::string entry = pdf.substr(p, 20);
      ASSERT_EQ(20u, entry.size());
      // Each entry is exactly 20 bytes: a 10-digit offset, a blank, a 5-digit generation, a blank
      // and a flag in the first 18 bytes, then a blank and a line end.
      EXPECT_EQ(" \n", entry.substr(18));
      int num = start + k;
      if (first && k == 0) {
        // Entry 0 of the first subsection is the head of the free list.
        EXPECT_EQ("0000000000 65535 f", entry.substr(0, 18));
      } else {
        EXPECT_EQ(" 00000 n", entry.substr(10, 8)) << entry;
        size_t off = static_cast<size_t>(std::atoll(entry.substr(0, 10).c_str()));
        std::string head = std::to_string(num) + " 0 obj\n";
        EXPECT_EQ(0, pdf.compare(off, head.size(), head)) << "object " << num;
        // An object must start at a line start.
        if (off > 0) {
          EXPECT_EQ('\n', pdf[off - 1]);
        }
        // highest ends as the last in-use entry read; with ascending subsections that is the top
        // number, and /Size must be one past it, e.g. 12 when the objects end at 11.
        highest = num;
      }
      p += 20;
    }
    first = false;
  }
  size_t size_at = pdf.find("/Size ", p);
  ASSERT_NE(std::string::npos, size_at);
  EXPECT_EQ(highest + 1, std::atoi(pdf.c_str() + size_at + 6));
  EXPECT_EQ("%%EOF\n", pdf.substr(pdf.size() - 6));

  size_t at = 0;
  int streams = 0;
  while ((at = pdf.find("/Length ", at)) != std::string::npos) {
    // Adding 8 skips "/Length ".
    long long len = std::atoll(pdf.c_str() + at + 8);
    size_t data = pdf.find("stream\n", at);
    ASSERT_NE(std::string::npos, data);
    data += 7;
    // A zero-length stream has "endstream" right after "stream\n"; any other length must be
    // followed by a line end and then "endstream".
    std::string after = len == 0 ? "endstream\n" : "\nendstream\n";
    EXPECT_EQ(0, pdf.compare(data + static_cast<size_t>(len), after.size(), after))
        << "stream at " << at << " length " << len;
    // The next search resumes inside this stream's data, so its own /Length is not found again.
    at = data;
    ++streams;
  }
  EXPECT_GT(streams, 0);
}

bool have_tool(const char* name)
{
  // The shell's command -v exits with 0 only when the tool is on the path.
  std::string cmd = std::string("command -v ") + name + " >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// Renders the first page to a grey map and returns the count of dark pixels,
// or -1 when the page did not render.
long dark_pixels(const std::string& pdf_path)
{
  std::string out = pdf_path + "_page";
  // Renders at 72 dpi in grey; -singlefile makes the output file name out + ".pgm".
  std::string cmd = "pdftoppm -gray -r 72 -singlefile '" + pdf_path + "' '" + out + "' 2>/dev/null";
  if (std::system(cmd.c_str()) != 0)
    return -1;
  std::string img = read_file(out + ".pgm");
  std::istringstream in(img);
  std::string magic;
  int w = 0, h = 0, max = 0;
  in >> magic >> w >> h >> max;
  if (magic != "P5" || w <= 0 || h <= 0)
    return -1;
  // Skips the single whitespace byte between the header and the pixel data.
  in.get();
  size_t start = static_cast<size_t>(in.tellg());
  // An image shorter than its header claims counts as not rendered.
  if (img.size() < start + static_cast<size_t>(w) * static_cast<size_t>(h))
    return -1;
  long dark = 0;
  // Each byte below 128 counts as one dark pixel, so a blank page gives 0.
  for (size_t i = start; i < img.size(); ++i)
    if (static_cast<unsigned char>(img[i]) < 128)
      ++dark;
  return dark;
}

// ---------------------------------------------------------------- widths

TEST(PdfWidths, TableEntries)
{
  // fonte_12 and the exported table must agree. The table is indexed by the byte as unsigned char,
  // and control bytes and bytes from 0x80 up have width 0.
  struct Case {
    char c;
    int width;
  } cases[] = {
      {' ', 5}, {'!', 6},  {'0', 9},  {'9', 9},   {'A', 13}, {'M', 17}, {'W', 18},
      {'a', 9}, {'i', 5},  {'l', 5},  {'m', 15},  {'\\', 3}, {'@', 17}, {'|', 4},
      {'\x7f', 6}, {'\x1f', 0}, {'\0', 0}, {'\x80', 0}, {'\xe9', 0}, {'\xff', 0},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(k.width, fonte_12(k.c)) << static_cast<int>(static_cast<unsigned char>(k.c));
    EXPECT_EQ(k.width, g_pdf_fonte_12_length_table[static_cast<unsigned char>(k.c)]);
  }
}

TEST(PdfWidths, TextWidthTruncatesOnce)
{
  // The table widths are summed, then scaled by the size and truncated once, toward zero for
  // negative sizes: "1" gives 3 at size 7 and -3 at size -7.
  struct Case {
    const char* text;
    int size;
    int width;
  } cases[] = {
      {"", 7, 0},         {"", 100, 0},       {"1", 7, 3},      {"t12", 7, 9},
      {"M", 18, 17},      {"\xe9\xff\x80", 18, 0}, {"1", 6, 3}, {"ab", 1, 1},
      {"1", -7, -3},      {"W", 0, 0},
      // per-character rounding would give 0 + 0 + 0 = 0 here, not 1
      {"iii", 2, 1},
  };
  for (const Case& k : cases)
    EXPECT_EQ(k.width, longueur_chaine_pdf(k.text, k.size)) << k.text << " size " << k.size;
}

TEST(PdfWidths, HugeSizesDoNotOverflow)
{
  // The result is clamped to the int range instead of wrapping, for one wide character or a
  // thousand.
  EXPECT_EQ(INT_MAX, longueur_chaine_pdf("W", INT_MAX));
  EXPECT_EQ(INT_MIN, longueur_chaine_pdf("W", INT_MIN));
  EXPECT_EQ(INT_MAX, longueur_chaine_pdf(std::string(1000, 'W'), INT_MAX));
  EXPECT_EQ(INT_MIN, longueur_chaine_pdf(std::string(1000, 'W'), INT_MIN));
}

// ---------------------------------------------------------------- header and trailer

std::vector<std::string> expected_header(const std::string& media_box)
{
  // Only the MediaBox line varies. The fixed lines hold objects 1 to 6 and page object 10, then
  // stop at the "stream" keyword of content object 11, whose /Length line is written as it stands.
  return {"%PDF-1.4",
          "1 0 obj",
          "  << /Type /Catalog",
          "     /Outlines 2 0 R",
          "     /Pages 3 0 R",
          "  >>",
          "endobj",
          "",
          "2 0 obj",
          "  << /Type /Outlines",
          "     /Count 0",
          "  >>",
          "endobj",
          "",
          "3 0 obj",
          "  << /Type /Pages",
          "     /Kids [",
          "10 0 R",
          "         ]",
          "     /Count 1",
          "  >>",
          "endobj",
          "",
          "4 0 obj",
          "   [/PDF /Text]",
          "endobj",
          "",
          "5 0 obj",
          "  << /Type /Font",
          "     /Subtype /Type1",
          "     /Name /F1",
          "     /BaseFont /Times-Roman",
          "     /Encoding /WinAnsiEncoding",
          "  >>",
          "endobj",
          "",
          "6 0 obj",
          "  << /Type /Font",
          "     /Subtype /Type1",
          "     /Name /F2",
          "     /BaseFont /Times-Bold",
          "     /Encoding /WinAnsiEncoding",
          "  >>",
          "endobj",
          "",
          "10 0 obj",
          "  << /Type /Page",
          "     /Parent 3 0 R",
          "     /MediaBox [0 0 " + media_box + "]",
          "     /Contents 11 0 R",
          "     /Resources << /ProcSet 4 0 R",
          "                   /Font << /F1 5 0 R",
          "                            /F2 6 0 R >>",
          "                >>",
          "  >>",
          "endobj",
          "",
          "11 0 obj",
          "  << /Length 0          >>",
          "stream"};
}

TEST(PdfFile, EmptyPageHeadersAndTrailer)
{
  struct Case {
    const char* name;
    std::function<void(std::fstream&)> header;
    const char* box;
  } cases[] = {
      {"portrait", [](std::fstream& f) { genere_debut_pdf_portrait(f); }, "612 810"},
      {"landscape", [](std::fstream& f) { genere_debut_pdf_landscape(f); }, "810 612"},
      {"sized", [](std::fstream& f) { genere_debut_pdf_taille_non_standard(f, 300, 220); }, "300 220"},
      {"zero", [](std::fstream& f) { genere_debut_pdf_taille_non_standard(f, 0, -5); }, "0 -5"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::string pdf = read_file(write_pdf(std::string("empty_") + k.name + ".pdf", [&](std::fstream& f) {
      k.header(f);
      genere_fin_pdf(f);
    }));
    std::vector<std::string> lines = split_lines(pdf);
    std::vector<std::string> header = expected_header(k.box);
    // The 23 lines after the header are 5 lines opening the trailer, 7 entries under "0 7", the
    // "10 2" line with its 2 entries, and the 8 tail lines.
    ASSERT_EQ(header.size() + 23, lines.size());
    for (size_t i = 0; i < header.size(); ++i)
      EXPECT_EQ(header[i], lines[i]) << "line " << i + 1;

    // the trailer: objects 0 to 6 and 10 to 11 in two subsections
    std::string xref = std::to_string(pdf.find("xref\n"));
    std::vector<std::string> trailer = {"endstream", "endobj", "", "xref", "0 7"};
    std::vector<std::string> tail = {"", "trailer", "  << /Size 12", "     /Root 1 0 R", "  >>",
                                     "startxref", xref, "%%EOF"};
    size_t t = header.size();
    for (size_t i = 0; i < trailer.size(); ++i)
      EXPECT_EQ(trailer[i], lines[t + i]);
    EXPECT_EQ("0000000000 65535 f ", lines[t + 5]);
    // Lines t + 5 to t + 11 are the 7 entries for objects 0 to 6, so line t + 12 opens the
    // subsection for 10 and 11.
    EXPECT_EQ("10 2", lines[t + 12]);
    for (size_t i = 0; i < tail.size(); ++i)
      EXPECT_EQ(tail[i], lines[lines.size() - tail.size() + i]);
    check_structure(pdf);
  }
}

// ---------------------------------------------------------------- primitives

TEST(PdfPrimitives, TextObjects)
{
  // A text object selects F1 for genere_chaine_pdf or F2 for the bold call at the given size,
  // moves with Td and shows the string in parentheses.
  EXPECT_EQ("   BT\n     /F1 7 Tf\n     18 -768 Td\n     (S1 a) Tj\n   ET\n",
            primitives([](std::fstream& f) { genere_chaine_pdf(f, 18, -768, 7, "S1 a"); }));
  EXPECT_EQ("   BT\n     /F2 12 Tf\n     0 0 Td\n     () Tj\n   ET\n",
            primitives([](std::fstream& f) { genere_chaine_bold_pdf(f, 0, 0, 12, ""); }));
}

TEST(PdfPrimitives, TextIsEscaped)
{
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {"(a)", "\\(a\\)"},
      {"f(x", "f\\(x"},
      {"y)", "y\\)"},
      {"a\\b", "a\\\\b"},
      {"\\)", "\\\\\\)"},
      {"a/b%c", "a/b%c"},
      {"\xe9t\xe9", "\xe9t\xe9"},
  };
  for (const Case& k : cases) {
    // Only parentheses and backslashes get a backslash in front; every other byte, including bytes
    // from 0x80 up, passes through unchanged. The Tj line is the fourth line of the text object.
    EXPECT_EQ(k.written, pdf_echappe_chaine(k.text));
    std::string out = primitives([&](std::fstream& f) { genere_chaine_pdf(f, 1, 2, 6, k.text); });
    EXPECT_EQ(std::string("     (") + k.written + ") Tj", split_lines(out)[3]);
  }
}

TEST(PdfPrimitives, LineAndBox)
{
  EXPECT_EQ(seg(1, -2, 30, 40), primitives([](std::fstream& f) { genere_ligne_pdf(f, 1, -2, 30, 40); }));
  // the box hangs down from its top edge
  EXPECT_EQ(seg(15, 775, 25, 775) + seg(25, 775, 25, 765) + seg(25, 765, 15, 765) + seg(15, 765, 15, 775),
            primitives([](std::fstream& f) { genere_boite_pdf(f, 15, 775, 10, 10); }));
  EXPECT_EQ(seg(3, 4, 3, 4) + seg(3, 4, 3, 4) + seg(3, 4, 3, 4) + seg(3, 4, 3, 4),
            primitives([](std::fstream& f) { genere_boite_pdf(f, 3, 4, 0, 0); }));
}

TEST(PdfPrimitives, HatchedRectangle)
{
  // A width of 0 or below draws nothing.
  EXPECT_EQ("", primitives([](std::fstream& f) { genere_rectangle_plein_pdf(f, 5, 5, 0, 10, 0); }));
  EXPECT_EQ("", primitives([](std::fstream& f) { genere_rectangle_plein_pdf(f, 5, 5, -3, 10, 0); }));
  std::vector<Segment> s =
      segments(primitives([](std::fstream& f) { genere_rectangle_plein_pdf(f, 15, 759, 10, 2, 7); }));
  ASSERT_EQ(10u, s.size());
  for (long i = 0; i < 10; ++i)
    EXPECT_EQ((Segment{15 + i, 759, 15 + i, 761}), s[static_cast<size_t>(i)]);
}

TEST(PdfPrimitives, RectangleWithHole)
{
  // 6 by 6 with a centred hole of 2: columns 2 and 3 are split at 2 and 4
  std::vector<Segment> expected = {
      {0, 0, 0, 6}, {1, 0, 1, 6}, {2, 0, 2, 2}, {2, 4, 2, 6}, {3, 0, 3, 2},
      {3, 4, 3, 6}, {4, 0, 4, 6}, {5, 0, 5, 6},
  };
  EXPECT_EQ(expected, segments(primitives([](std::fstream& f) { genere_rectangle_trou_pdf(f, 0, 0, 6, 6, 2, 0); })));

  // odd sizes: divisions truncate toward zero (a = 10 + 1, b = 10 + 4, lo = 20 + 2, hi = 20 + 5)
  std::vector<Segment> odd =
      segments(primitives([](std::fstream& f) { genere_rectangle_trou_pdf(f, 10, 20, 5, 7, 3, 0); }));
  std::vector<Segment> expected_odd = {
      {10, 20, 10, 27}, {11, 20, 11, 22}, {11, 25, 11, 27}, {12, 20, 12, 22}, {12, 25, 12, 27},
      {13, 20, 13, 22}, {13, 25, 13, 27}, {14, 20, 14, 27},
  };
  EXPECT_EQ(expected_odd, odd);

  // a hole of 0 is the plain hatched rectangle, split nowhere
  EXPECT_EQ(primitives([](std::fstream& f) { genere_rectangle_plein_pdf(f, 0, 0, 4, 3, 0); }),
            primitives([](std::fstream& f) { genere_rectangle_trou_pdf(f, 0, 0, 4, 3, 0, 0); }));

  // a hole wider than the rectangle splits its own columns only (a = 7 and b = 17 kept to 10 and 14)
  std::vector<Segment> wide = segments(
      bounded_primitives([](std::fstream& f) { genere_rectangle_trou_pdf(f, 10, 20, 4, 6, 10, 0); }));
  // Here lo = 20 + (6 - 10) / 2 = 18 and hi = 20 + (6 + 10) / 2 = 28, so each column is drawn from
  // y down to lo and from hi back down to y + h, even though both runs point the wrong way.
  std::vector<Segment> expected_wide = {
      {10, 20, 10, 18}, {10, 28, 10, 26}, {11, 20, 11, 18}, {11, 28, 11, 26},
      {12, 20, 12, 18}, {12, 28, 12, 26}, {13, 20, 13, 18}, {13, 28, 13, 26},
  };
  EXPECT_EQ(expected_wide, wide);
  // For extreme or negative holes a 3 by 3 rectangle must still give two vertical segments per
  // column, 6 in all, inside columns 0 to 2. bounded_primitives guards against a run that never
  // ends.
  for (long hole : {LONG_MAX, LONG_MIN, -5L}) {
    std::vector<Segment> s = segments(
        bounded_primitives([&](std::fstream& f) { genere_rectangle_trou_pdf(f, 0, 0, 3, 3, hole, 0); }));
    EXPECT_EQ(6u, s.size()) << hole;
    for (const Segment& g : s) {
      EXPECT_TRUE(g.x1 >= 0 && g.x1 < 3 && g.x2 == g.x1) << hole;
    }
  }
}

TEST(PdfPrimitives, OvalPolygons)
{
  // rx = 10, ry = 5, centre (110, 205); the outermost polygon has r = 10, m = 5
  std::vector<Segment> s =
      segments(primitives([](std::fstream& f) { genere_ovale_plein_pdf(f, 100, 200, 20, 10, 0); }));
  // Each polygon has 32 segments, one polygon per radius from 1 to w / 2 = 10.
  ASSERT_EQ(32u * 10u, s.size());
  const Segment* last = &s[32 * 9];
  // offsets at 5..85 degrees: x 9 9 9 8 7 5 2 0, y 0 1 1 2 3 4 4 4
  EXPECT_EQ((Segment{119, 205, 119, 205}), last[0]);
  EXPECT_EQ((Segment{101, 205, 101, 205}), last[1]);
  EXPECT_EQ((Segment{119, 205, 119, 206}), last[2]);   // 5-15 upper right
  EXPECT_EQ((Segment{119, 205, 119, 204}), last[3]);   // lower right
  EXPECT_EQ((Segment{101, 205, 101, 206}), last[4]);   // upper left
  EXPECT_EQ((Segment{101, 205, 101, 204}), last[5]);   // lower left
  EXPECT_EQ((Segment{119, 206, 118, 207}), last[10]);  // 20-30: 30 uses m / 2
  EXPECT_EQ((Segment{117, 208, 115, 209}), last[18]);  // 45-60: 60 uses r / 2
  EXPECT_EQ((Segment{112, 209, 110, 209}), last[26]);  // 75-85 upper right
  EXPECT_EQ((Segment{110, 209, 110, 209}), last[30]);  // top
  EXPECT_EQ((Segment{110, 201, 110, 201}), last[31]);  // bottom

  // every polygon is closed: each end point is shared by two segments
  for (size_t p = 0; p < s.size(); p += 32) {
    std::vector<std::pair<long, long>> ends;
    for (size_t i = p; i < p + 32; ++i) {
      ends.push_back({s[i].x1, s[i].y1});
      ends.push_back({s[i].x2, s[i].y2});
    }
    for (const auto& e : ends) {
      long n = 0;
      for (const auto& o : ends)
        n += (o == e);
      EXPECT_EQ(0, n % 2) << "polygon " << p / 32 << " point " << e.first << "," << e.second;
    }
  }
}

TEST(PdfPrimitives, OvalEdgeSizes)
{
  struct Case {
    long w, h, hole;
    bool ring;
    size_t polygons;
  } cases[] = {
      {1, 50, 0, false, 0},  {0, 0, 0, false, 0},  {-8, 8, 0, false, 0}, {2, 2, 0, false, 1},
      {9, 1, 0, false, 4},   {20, 10, 8, true, 7}, {20, 10, 1, true, 11}, {20, 10, 30, true, 0},
      {1, 10, 0, true, 0},
      // a negative hole starts at a negative radius, never beyond -w / 2
      {20, 10, -6, true, 14}, {20, 10, -7, true, 14}, {20, 10, -20, true, 21}, {20, 10, -40, true, 21},
      {4, 4, LONG_MIN, true, 5},
  };
  // A plain oval draws one polygon per radius from 1 to w / 2: {2, 2} gives 1 and {1, 50} gives
  // none. A ring runs from hole / 2 to w / 2 inclusive: hole 8 gives 4 to 10, which is 7, hole 1
  // gives 0 to 10, which is 11, and hole 30 gives none. Hole -20 gives -10 to 10, which is 21, and
  // -40 or LONG_MIN is held at -w / 2.
  for (const Case& k : cases) {
    std::string out = bounded_primitives([&](std::fstream& f) {
      if (k.ring)
        genere_ovale_trou_pdf(f, 0, 0, k.w, k.h, k.hole, 0);
      else
        genere_ovale_plein_pdf(f, 0, 0, k.w, k.h, 0);
    });
    std::vector<Segment> s = segments(out);
    EXPECT_EQ(32 * k.polygons, s.size()) << k.w << "x" << k.h << " hole " << k.hole;
    if (k.h < 2) {
      for (const Segment& g : s)
        EXPECT_TRUE(g.y1 == 0 && g.y2 == 0);  // flat: m = 0
    }
  }
  // the ring starts at radius hole / 2
  std::vector<Segment> ring =
      segments(primitives([](std::fstream& f) { genere_ovale_trou_pdf(f, 0, 0, 20, 10, 8, 0); }));
  EXPECT_EQ((Segment{13, 5, 13, 5}), ring[0]);  // r = 4, m = 2: cos 5 gives 3
  // r = -3, m = trunc(-1.5) = -1: the right side is drawn left of the centre
  std::vector<Segment> mirrored =
      segments(primitives([](std::fstream& f) { genere_ovale_trou_pdf(f, 0, 0, 20, 10, -6, 0); }));
  ASSERT_EQ(32u * 14u, mirrored.size());
  EXPECT_EQ((Segment{8, 5, 8, 5}), mirrored[0]);
  EXPECT_EQ((Segment{12, 5, 12, 5}), mirrored[1]);
  EXPECT_EQ((Segment{8, 5, 8, 5}), mirrored[2]);  // 5-15 upper right: (8, 5) to (8, 5)
}

TEST(PdfPrimitives, DottedLines)
{
  // Only axis-aligned lines are covered here, and dashes start every dash + gap units until a
  // start reaches the end. With (0, 0) to (0, 10), dash 3 and gap 2, the starts are 0 and 5; the
  // next start would be 10, so drawing stops.
  struct Case {
    long x1, y1, x2, y2, dash, gap;
    std::vector<Segment> dashes;
  } cases[] = {
      {0, 0, 0, 10, 3, 2, {{0, 0, 0, 3}, {0, 5, 0, 8}}},
      {0, 0, 0, 7, 4, 1, {{0, 0, 0, 4}, {0, 5, 0, 9}}},  // the last dash is not shortened
      {5, 1, 5, 2, 10, 0, {{5, 1, 5, 11}}},
      {0, 10, 0, 0, 3, 2, {}},                           // only toward increasing y
      {4, 4, 4, 4, 3, 2, {}},                            // a single point
      {0, 3, 9, 3, 2, 2, {{0, 3, 2, 3}, {4, 3, 6, 3}, {8, 3, 10, 3}}},
      {9, 3, 0, 3, 2, 2, {}},                            // only toward increasing x
      // a pattern that does not advance draws nothing and ends
      {0, 0, 0, 10, 0, 0, {}},
      {0, 0, 10, 0, 5, -5, {}},
      {0, 0, 0, 10, -3, 1, {}},
      // saturates at the top of the range
      {0, LONG_MAX - 5, 0, LONG_MAX, 3, 0, {{0, LONG_MAX - 5, 0, LONG_MAX - 2}, {0, LONG_MAX - 2, 0, LONG_MAX}}},
      {0, LONG_MAX - 5, 0, LONG_MAX, 3, 3, {{0, LONG_MAX - 5, 0, LONG_MAX - 2}}},
  };
  for (const Case& k : cases) {
    testing::internal::CaptureStderr();
    std::string out = primitives([&](std::fstream& f) {
      genere_ligne_pointille_pdf(f, k.x1, k.y1, k.x2, k.y2, k.dash, k.gap);
    });
    // Axis-aligned lines write nothing on standard error.
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(k.dashes, segments(out)) << k.x1 << "," << k.y1 << " " << k.x2 << "," << k.y2;
  }
}

TEST(PdfPrimitives, SlantedDottedLines)
{
  // The slanted cases expect exactly this one line on standard error for each call.
  const std::string warning = "genere_ligne_pointille_pdf(): attention fonction non testee!\n";
  struct Case {
    long x1, y1, x2, y2, dash, gap;
    std::vector<Segment> dashes;
  } cases[] = {
      // length 50: dashes of 10 every 25 units along the segment
      {0, 0, 30, 40, 10, 15, {{0, 0, 6, 8}, {15, 20, 21, 28}}},
      {0, 40, 30, 0, 10, 15, {{0, 40, 6, 32}, {15, 20, 21, 12}}},  // falling to the right
      {30, 40, 0, 0, 10, 15, {{30, 40, 24, 32}, {15, 20, 9, 12}}}, // toward the left
      {0, 0, 3, 4, 10, 0, {{0, 0, 6, 8}}},                          // last dash not shortened
      {0, 0, 10, 10, 0, 0, {}},
      {0, 0, 10, 10, 4, -9, {}},
  };
  for (const Case& k : cases) {
    testing::internal::CaptureStderr();
    std::string out = primitives([&](std::fstream& f) {
      genere_ligne_pointille_pdf(f, k.x1, k.y1, k.x2, k.y2, k.dash, k.gap);
    });
    EXPECT_EQ(warning, testing::internal::GetCapturedStderr());
    EXPECT_EQ(k.dashes, segments(out)) << k.x1 << "," << k.y1 << " " << k.x2 << "," << k.y2;
  }

  // a steep segment: the loop is bounded by the length along the line
  testing::internal::CaptureStderr();
  std::vector<Segment> steep = segments(primitives([](std::fstream& f) {
    genere_ligne_pointille_pdf(f, 0, 0, 3, 4000, 1, 1);
  }));
  testing::internal::GetCapturedStderr();
  // The line is just over 4000 long, and with a step of 2 the starts at 0, 2, ..., 4000 give 2001
  // dashes.
  ASSERT_EQ(2001u, steep.size());
  EXPECT_EQ((Segment{3, 4000, 3, 4001}), steep.back());
}

TEST(PdfPrimitives, ExtremeCoordinatesSaturate)
{
  std::vector<Segment> box =
      segments(primitives([](std::fstream& f) { genere_boite_pdf(f, LONG_MAX - 1, LONG_MIN + 1, 10, 10); }));
  // Coordinates clamp at the long limits instead of wrapping: x + 10 stays LONG_MAX and y - 10
  // becomes LONG_MIN.
  ASSERT_EQ(4u, box.size());
  EXPECT_EQ((Segment{LONG_MAX - 1, LONG_MIN + 1, LONG_MAX, LONG_MIN + 1}), box[0]);
  EXPECT_EQ((Segment{LONG_MAX, LONG_MIN + 1, LONG_MAX, LONG_MIN}), box[1]);

  std::vector<Segment> hatch =
      segments(primitives([](std::fstream& f) { genere_rectangle_plein_pdf(f, LONG_MAX - 2, 0, 100, LONG_MAX, 0); }));
  // The right edge saturates at LONG_MAX, which leaves room for only two columns.
  ASSERT_EQ(2u, hatch.size());
  EXPECT_EQ((Segment{LONG_MAX - 2, 0, LONG_MAX - 2, LONG_MAX}), hatch[0]);

  std::vector<Segment> oval =
      segments(primitives([](std::fstream& f) { genere_ovale_plein_pdf(f, LONG_MAX, LONG_MAX, 4, LONG_MAX, 0); }));
  // w = 4 gives radii 1 and 2, hence two polygons of 32 segments.
  ASSERT_EQ(64u, oval.size());
  EXPECT_EQ(LONG_MAX, oval[0].x1);
  EXPECT_EQ(LONG_MAX, oval[0].y2);

  testing::internal::CaptureStderr();
  std::string far = primitives([](std::fstream& f) {
    genere_ligne_pointille_pdf(f, LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX - 1, LONG_MAX, LONG_MAX);
  });
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(3u, segments(far).size());
}

// ---------------------------------------------------------------- whole files

void draw_everything(std::fstream& f)
{
  genere_chaine_pdf(f, 40, 760, 12, "Times (roman) \\ back");
  genere_chaine_bold_pdf(f, 40, 740, 12, "Times bold ((");
  genere_ligne_pdf(f, 40, 720, 300, 720);
  genere_boite_pdf(f, 40, 700, 100, 50);
  genere_rectangle_plein_pdf(f, 160, 650, 60, 50, 0);
  genere_rectangle_trou_pdf(f, 240, 650, 60, 50, 20, 0);
  genere_ovale_plein_pdf(f, 40, 550, 80, 50, 0);
  genere_ovale_trou_pdf(f, 160, 550, 80, 50, 30, 0);
  genere_ligne_pointille_pdf(f, 40, 500, 300, 500, 6, 4);
  genere_ligne_pointille_pdf(f, 320, 300, 320, 700, 6, 4);
  // Only the slanted line prints the warning, so only that call is captured.
  testing::internal::CaptureStderr();
  genere_ligne_pointille_pdf(f, 40, 480, 300, 300, 6, 4);
  testing::internal::GetCapturedStderr();
}

TEST(PdfFile, EveryPrimitivePassesQpdfAndRenders)
{
  struct Case {
    const char* name;
    std::function<void(std::fstream&)> header;
  } cases[] = {
      {"all_portrait.pdf", [](std::fstream& f) { genere_debut_pdf_portrait(f); }},
      {"all_landscape.pdf", [](std::fstream& f) { genere_debut_pdf_landscape(f); }},
      {"all_sized.pdf", [](std::fstream& f) { genere_debut_pdf_taille_non_standard(f, 400, 800); }},
      {"nothing_drawn.pdf", nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::string path = write_pdf(k.name, [&](std::fstream& f) {
      if (k.header) {
        k.header(f);
        draw_everything(f);
      } else {
        genere_debut_pdf_portrait(f);
      }
      genere_fin_pdf(f);
    });
    check_structure(read_file(path));
    if (!have_tool("qpdf") || !have_tool("pdftoppm"))
      GTEST_SKIP() << "qpdf or pdftoppm not installed";
    std::string cmd = "qpdf --check '" + path + "' >/dev/null 2>&1";
    EXPECT_EQ(0, std::system(cmd.c_str()));
    long dark = dark_pixels(path);
    // A page with everything drawn must have over 1000 dark pixels, and the page with nothing
    // drawn must have none.
    if (k.header)
      EXPECT_GT(dark, 1000);
    else
      EXPECT_EQ(0, dark);
  }
}

// Runs a command and returns what it printed.
std::string command_output(const std::string& cmd)
{
  std::string out;
  // popen runs the command through the shell, and its output is read in 512-byte blocks until the
  // end.
  FILE* p = popen(cmd.c_str(), "r");
  if (!p)
    return out;
  char buf[512];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
    out.append(buf, n);
  pclose(p);
  return out;
}

TEST(PdfFile, ReaderSeesBothFontsAndTheTextAsWritten)
{
  std::string path = write_pdf("fonts.pdf", [](std::fstream& f) {
    genere_debut_pdf_portrait(f);
    genere_chaine_pdf(f, 40, 760, 12, "f(x) = a\\b)");
    genere_chaine_bold_pdf(f, 40, 740, 12, "((bold");
    genere_fin_pdf(f);
  });
  if (!have_tool("pdffonts") || !have_tool("pdftotext"))
    GTEST_SKIP() << "pdffonts or pdftotext not installed";
  std::vector<std::string> fonts = split_lines(command_output("pdffonts '" + path + "' 2>&1"));
  // pdffonts prints two heading lines and then one line per font, so 4 lines mean exactly two
  // fonts.
  ASSERT_EQ(4u, fonts.size());
  std::istringstream roman(fonts[2]), bold(fonts[3]);
  std::string name, type1, type2, encoding;
  // The type column "Type 1" splits into two words, hence type1 and type2.
  roman >> name >> type1 >> type2 >> encoding;
  EXPECT_EQ("Times-Roman Type 1 WinAnsi", name + " " + type1 + " " + type2 + " " + encoding);
  bold >> name >> type1 >> type2 >> encoding;
  EXPECT_EQ("Times-Bold Type 1 WinAnsi", name + " " + type1 + " " + type2 + " " + encoding);

  std::vector<std::string> text = split_lines(command_output("pdftotext -layout '" + path + "' - 2>&1"));
  ASSERT_GE(text.size(), 2u);
  // The reader must show the text unescaped, exactly as passed in, parentheses and backslash
  // included.
  EXPECT_NE(std::string::npos, text[0].find("f(x) = a\\b)")) << text[0];
  EXPECT_NE(std::string::npos, text[1].find("((bold")) << text[1];
}

TEST(PdfFile, StateIsKeptPerStream)
{
  // two files written side by side each get their own offsets and lengths
  std::string a = temp_dir() + "/interleaved_a.pdf";
  std::string b = temp_dir() + "/interleaved_b.pdf";
  {
    std::fstream fa(a.c_str(), std::ios::out);
    std::fstream fb(b.c_str(), std::ios::out);
    // The calls on the two streams interleave, and fb is finished before fa, yet each file must
    // come out with its own valid offsets and lengths.
    genere_debut_pdf_portrait(fa);
    genere_chaine_pdf(fa, 10, 10, 12, "first file");
    genere_debut_pdf_taille_non_standard(fb, 200, 100);
    genere_boite_pdf(fb, 10, 90, 50, 50);
    genere_rectangle_plein_pdf(fa, 10, 10, 40, 40, 0);
    genere_fin_pdf(fb);
    genere_fin_pdf(fa);

    // a stream whose format was copied from a writing one keeps nothing of it
    std::fstream fc((temp_dir() + "/copied.txt").c_str(), std::ios::out);
    std::fstream fd((temp_dir() + "/copied_from.pdf").c_str(), std::ios::out);
    genere_debut_pdf_portrait(fd);
    // copyfmt copies fd's formatting state into fc; fd must still end with a valid file
    // afterwards.
    fc.copyfmt(fd);
    genere_fin_pdf(fd);
  }
  check_structure(read_file(a));
  check_structure(read_file(b));
  check_structure(read_file(temp_dir() + "/copied_from.pdf"));
  if (!have_tool("qpdf"))
    GTEST_SKIP() << "qpdf not installed";
  EXPECT_EQ(0, std::system(("qpdf --check '" + a + "' >/dev/null 2>&1").c_str()));
  EXPECT_EQ(0, std::system(("qpdf --check '" + b + "' >/dev/null 2>&1").c_str()));
}

TEST(PdfFile, SharedObjectMachineryWritesSeveralPages)
{
  // three pages with objects numbered 10, 11, 12, 13, 14, 15 after 1 to 5
  std::string path = write_pdf("pages.pdf", [](std::fstream& f) {
    // The lower-level calls build a file by hand: start the file, start each numbered object, open
    // and close a stream around page content, and end the file with the xref table and trailer.
    pdf_debut_fichier(f);
    pdf_debut_objet(f, 1);
    f << "<< /Type /Catalog /Pages 3 0 R >>" << std::endl << "endobj" << std::endl;
    pdf_debut_objet(f, 3);
    f << "<< /Type /Pages /Kids [10 0 R 12 0 R 14 0 R] /Count 3 >>" << std::endl << "endobj" << std::endl;
    pdf_debut_objet(f, 5);
    f << "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>" << std::endl << "endobj" << std::endl;
    for (int p = 0; p < 3; ++p) {
      pdf_debut_objet(f, 10 + 2 * p);
      f << "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 612 792] /Contents " << 11 + 2 * p
        << " 0 R /Resources << /Font << /F1 5 0 R >> >> >>" << std::endl
        << "endobj" << std::endl;
      pdf_debut_objet(f, 11 + 2 * p);
      pdf_debut_flux(f);
      for (int i = 0; i <= p; ++i)
        genere_chaine_pdf(f, 45, 770 - 10 * i, 7, "page " + std::to_string(p + 1));
      pdf_fin_flux(f);
    }
    pdf_fin_fichier(f);
  });
  std::string pdf = read_file(path);
  check_structure(pdf);
  // Objects 2 and 4 are never written, so the table splits into 0 to 1, 3, 5 and 10 to 15, and
  // /Size is 15 + 1 = 16.
  EXPECT_NE(std::string::npos, pdf.find("xref\n0 2\n"));
  EXPECT_NE(std::string::npos, pdf.find("\n3 1\n"));
  EXPECT_NE(std::string::npos, pdf.find("\n5 1\n"));
  EXPECT_NE(std::string::npos, pdf.find("\n10 6\n"));
  EXPECT_NE(std::string::npos, pdf.find("/Size 16\n"));
  if (!have_tool("qpdf"))
    GTEST_SKIP() << "qpdf not installed";
  EXPECT_EQ(0, std::system(("qpdf --check '" + path + "' >/dev/null 2>&1").c_str()));
}

TEST(PdfFile, UnopenedStreamWritesNothing)
{
  // The stream is never opened: every call must return without crashing, and the stream must end
  // in a failed state.
  std::fstream f;
  genere_debut_pdf_portrait(f);
  genere_chaine_pdf(f, 1, 1, 7, "x");
  genere_ovale_plein_pdf(f, 0, 0, 10, 10, 0);
  genere_fin_pdf(f);
  EXPECT_FALSE(f.good());
}

}  // namespace
