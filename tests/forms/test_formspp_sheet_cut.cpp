// Drawing sheet: far dashed lines and texts of many lines draw inside the
// sheet exactly what the toolkit draws for the whole shape.
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "formspp.h"
#include "sheet_test_support.h"

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using forms_test::recording;
using sheet_test::both_drawings;
using sheet_test::canvas_window;
using sheet_test::draw_both;
using sheet_test::is_dark;
using sheet_test::shown_pixels;

namespace {

// The sheet of the pixel tests: (100, 20) to (500, 180) in a 600 x 200 window.
const int bx = 100, by = 20, bw = 400, bh = 160, ww = 600, wh = 200;
const int P = static_cast<int>(coupe::periode_tirets);

int dark_in_box(const std::vector<unsigned char>& img) {
  int n = 0;
  for (int y = by; y < by + bh; y++)
    for (int x = bx; x < bx + bw; x++) n += is_dark(img, ww, x, y) ? 1 : 0;
  return n;
}

// The smallest shift that maps a run of pixels onto itself.
int period(const std::vector<bool>& on) {
  for (std::size_t p = 1; p < on.size() / 2; p++) {
    bool same = true;
    for (std::size_t i = 0; i + p < on.size() && same; i++) same = on[i] == on[i + p];
    if (same) return static_cast<int>(p);
  }
  return 0;
}

struct drawn_text {
  std::string text;
  long x, y;
  bool operator<(const drawn_text& o) const {
    return text != o.text ? text < o.text : x != o.x ? x < o.x : y < o.y;
  }
};

// The recorded "text 's' x y" calls.
std::set<drawn_text> texts(const std::vector<std::string>& calls) {
  std::set<drawn_text> out;
  for (const std::string& c : calls) {
    if (c.rfind("text '", 0) != 0) continue;
    const std::size_t q = c.rfind('\'');
    drawn_text t{c.substr(6, q - 6), 0, 0};
    std::istringstream(c.substr(q + 1)) >> t.x >> t.y;
    out.insert(t);
  }
  return out;
}

}  // namespace

// What the sheet's dash cut relies on: FL_DASH repeats every period, along
// either axis.
TEST(VisionSheetCut, TheDashPeriodIsTheToolkits) {
  FORMS_NEED_DISPLAY();
  canvas_window win(ww, wh);
  win.end();
  win.paint = [] {
    fl_color(FL_BLACK);
    fl_line_style(FL_DASH, 0, 0);
    fl_line(0, 10, ww - 1, 10);
    fl_line(5, 20, 5, wh - 1);
    fl_line_style(0, 0, 0);
  };
  const std::vector<unsigned char> img = shown_pixels(win);
  std::vector<bool> row, column;
  for (int x = 0; x < ww; x++) row.push_back(is_dark(img, ww, x, 10));
  for (int y = 20; y < wh; y++) column.push_back(is_dark(img, ww, 5, y));
  EXPECT_EQ(period(row), P);
  EXPECT_EQ(period(column), P);
  win.hide();
}

// Dashed lines from far outside the sheet: uncut while drawn exactly, so
// the same as the toolkit's whole line; cut beyond that, and then the same
// as the toolkit's line started a whole number of periods on, within range.
TEST(VisionSheetCut, DashedLinesDrawAsTheToolkitsWholeLine) {
  FORMS_NEED_DISPLAY();
  canvas_window win(ww, wh);
  win.end();
  OFL_vision_sheet sheet;
  sheet.define(bx, by, bw, bh, 56);
  const struct {
    const char* what;
    int x1, y1, x2, y2;     // the line
    int rx1, ry1, rx2, ry2;  // the toolkit's equivalent
  } cases[] = {
      {"right, in range", -16001, 50, 16000, 50, -16001, 50, 16000, 50},
      {"left, in range", 16001, 60, -16000, 60, 16001, 60, -16000, 60},
      {"down, in range", 150, -16001, 150, 16000, 150, -16001, 150, 16000},
      {"up, in range", 160, 16002, 160, -16000, 160, 16002, 160, -16000},
      {"sloped, in range", -15700, -7900, 16300, 8100, -15700, -7900, 16300, 8100},
      {"right, far", -100001, 70, 100000, 70, -100001 + 24750 * P, 70, 1000, 70},
      {"left, far", 100003, 80, -100000, 80, 100003 - 24750 * P, 80, -1000, 80},
      {"down, far", 170, -70001, 170, 70000, 170, -70001 + 17250 * P, 170, 1000},
      {"up, far", 180, 99999, 180, -99999, 180, 99999 - 24750 * P, 180, -1000},
      {"far start, near end", -50002, 90, 300, 90, -50002 + 12250 * P, 90, 300, 90},
  };
  for (const auto& c : cases) {
    const both_drawings d = draw_both(
        win, bx, by, bw, bh,
        [&] {
          fl_color(FL_BLACK);
          fl_line_style(FL_DASH, 0, 0);
          fl_line(c.rx1, c.ry1, c.rx2, c.ry2);
          fl_line_style(0, 0, 0);
        },
        [&] { sheet.ofl_dash_line(c.x1, c.y1, c.x2, c.y2, FL_BLACK); });
    EXPECT_GT(dark_in_box(d.toolkit), 0) << c.what;
    EXPECT_TRUE(d.toolkit == d.sheet) << c.what;
  }
  win.hide();
}

// Whatever its ends, a dashed line reaches the toolkit within the range it
// draws exactly, and a cut one starts a whole number of periods along its
// longer axis from where it started.
TEST(VisionSheetCut, FarDashedLinesStartWholePeriodsOn) {
  OFL_vision_sheet sheet;
  sheet.define(10, 60, 830, 570, 56);
  const long lo = -2147483647L - 1, hi = 2147483647L;
  const struct {
    long x1, y1, x2, y2;
  } lines[] = {
      {-100001, 100, 100000, 100}, {100003, 200, -100000, 200}, {300, -70001, 300, 70000},
      {400, 70002, 400, -70000},   {lo, lo / 2, hi, hi / 2},    {-1000001, -2000001, 1000001, 2000001},
  };
  for (const auto& l : lines) {
    recording r;
    sheet.ofl_dash_line(static_cast<int>(l.x1), static_cast<int>(l.y1), static_cast<int>(l.x2),
                        static_cast<int>(l.y2), 56);
    long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int found = 0;
    for (const std::string& c : r.rec.calls)
      if (c.rfind("line ", 0) == 0 && (std::istringstream(c.substr(5)) >> x1 >> y1 >> x2 >> y2)) found++;
    ASSERT_EQ(found, 1) << l.x1 << "," << l.y1;
    for (long v : {x1, y1, x2, y2}) EXPECT_LT(std::labs(v), 16384) << l.x1 << "," << l.y1;
    const bool along_x = std::labs(l.x2 - l.x1) >= std::labs(l.y2 - l.y1);
    EXPECT_EQ((along_x ? x1 - l.x1 : y1 - l.y1) % P, 0) << l.x1 << "," << l.y1;
  }
  // within the exact range the line is handed over as it is
  recording r;
  sheet.ofl_dash_line(-16383, 100, 16383, 100, 56);
  EXPECT_EQ(r.rec.calls, (std::vector<std::string>{"clip 10 60 830 570", "color 56", "style 1 0",
                                                   "line -16383 100 16383 100", "style 0 0", "pop"}));
}

namespace {

// Lines of assorted widths: some wider than the sheet, some with a tab.
std::string many_lines(int count) {
  std::string t;
  for (int k = 0; k < count; k++) {
    if (k) t += '\n';
    t += "row " + std::to_string(k) + " := X" + std::to_string(k % 11);
    if (k % 7 == 3) t += std::string(150, 'W');
    if (k % 5 == 1) t += "\tgo";
  }
  return t;
}

}  // namespace

// A text of many lines whose anchor box lies far outside the sheet while
// the edge of its block reaches into it: every line that shows is drawn, as
// the toolkit draws the whole text.
TEST(VisionSheetCut, ManyLineTextsDrawEveryLineThatReachesTheSheet) {
  FORMS_NEED_DISPLAY();
  canvas_window win(ww, wh);
  win.end();
  shown_pixels(win);
  win.make_current();
  fl_font(8, 12);
  const int H = fl_height();
  ASSERT_GT(H, 0);
  OFL_vision_sheet sheet;
  sheet.define(bx, by, bw, bh, 56);
  const int edge = 100;  // where the block's edge falls, inside the sheet
  const struct {
    const char* what;
    int align, y, h, lines;
  } cases[] = {
      {"centred, far below", FL_ALIGN_CENTER, 3000, 30, (2 * (3000 - edge) + 30) / H},
      {"centred, far above, left", FL_ALIGN_LEFT, -3000, 31, (2 * (edge + 3000) - 31) / H},
      {"bottom, far below, right", FL_ALIGN_BOTTOM | FL_ALIGN_RIGHT, 3000, 31, (3000 + 31 - edge) / H},
      {"top, far above", FL_ALIGN_TOP, -3000, 30, (edge + 3000) / H},
      {"centred, across the sheet", FL_ALIGN_CENTER, 60, 31, 9},
  };
  for (const auto& c : cases) {
    const std::string text = many_lines(c.lines);
    const both_drawings d = draw_both(
        win, bx, by, bw, bh,
        [&] {
          fl_color(56);
          fl_font(8, 12);
          fl_draw(text.c_str(), 150, c.y, 300, c.h, static_cast<Fl_Align>(c.align), nullptr, 1);
        },
        [&] { sheet.ofl_drw_String(c.align, 150, c.y, 300, c.h, 56, 8, 12, text); });
    EXPECT_GT(dark_in_box(d.toolkit), 0) << c.what;
    EXPECT_TRUE(d.toolkit == d.sheet) << c.what;
  }
  win.hide();
}

// Beyond the coordinates a window takes, the toolkit (recorded, with fixed
// metrics: lines 10 high, descent 2) lays out the whole text; the sheet hands
// over exactly its lines that reach the sheet, and nothing far.
TEST(VisionSheetCut, FarManyLineTextsReachTheToolkitAsTheirVisibleLines) {
  OFL_vision_sheet sheet;
  sheet.define(10, 60, 830, 570, 56);
  const struct {
    const char* what;
    int align, y, h, lines;
  } cases[] = {
      {"centred, far below", FL_ALIGN_CENTER, 200000, 0, 40000},
      {"top, far above", FL_ALIGN_TOP, -1000000, 20, 100030},
      {"bottom, far below, right", FL_ALIGN_BOTTOM | FL_ALIGN_RIGHT, 500000, 20, 49990},
      {"centred, far above, left", FL_ALIGN_LEFT, -300000, 21, 60040},
  };
  for (const auto& c : cases) {
    std::string text;
    for (int k = 0; k < c.lines; k++) text += "L" + std::to_string(k) + "\n";
    std::set<drawn_text> whole, cut;
    {
      recording r;
      fl_font(8, 12);
      fl_draw(text.c_str(), 100, c.y, 300, c.h, static_cast<Fl_Align>(c.align), nullptr, 1);
      whole = texts(r.rec.calls);
    }
    {
      recording r;
      sheet.ofl_drw_String(c.align, 100, c.y, 300, c.h, 56, 8, 12, text);
      cut = texts(r.rec.calls);
    }
    int shows = 0;
    for (const drawn_text& t : whole) {
      const long bottom = t.y + 2;
      if (bottom > 60 && bottom - 10 < 630) {
        shows++;
        EXPECT_EQ(cut.count(t), 1u) << c.what << ": " << t.text;
      }
    }
    EXPECT_GT(shows, 0) << c.what;
    for (const drawn_text& t : cut) {
      EXPECT_EQ(whole.count(t), 1u) << c.what << ": " << t.text;
      EXPECT_LT(std::labs(t.y), 16384) << c.what << ": " << t.text;
    }
  }
}
