// Drawing sheet: recorded primitive calls, and a pixel check of the clip box.
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "formspp.h"
#include "sheet_test_support.h"

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <functional>
#include <vector>

using forms_test::recording;
using calls = std::vector<std::string>;

namespace {

const double pi = 3.14159265358979323846;

// The recording lives for the whole draw, so every toolkit call the sheet makes is captured. The
// default sheet has no box defined.
calls record(const std::function<void(const OFL_vision_sheet&)>& draw,
             const OFL_vision_sheet& sheet = OFL_vision_sheet()) {
  recording r;
  draw(sheet);
  return r.rec.calls;
}

}  // namespace

TEST(VisionSheet, ClipBoxIsPushedOnlyWhenInForce) {
  auto line = [](const OFL_vision_sheet& s) { s.ofl_line(0, 0, 900, 700, 88); };

  // Without a box, the sheet draws straight through with no clip push or pop.
  EXPECT_EQ(record(line), (calls{"color 88", "line 0 0 900 700"}));

  OFL_vision_sheet s;
  s.define(10, 60, 830, 570, 50);
  // With a box defined, the drawing is wrapped in one push of that box and one pop.
  EXPECT_EQ(record(line, s), (calls{"clip 10 60 830 570", "color 88", "line 0 0 900 700", "pop"}));

  // resize replaces the box that is pushed.
  s.resize(5, 6, 7, 8);
  EXPECT_EQ(record(line, s).front(), "clip 5 6 7 8");

  // A box with zero or negative width or height pushes no clip, and the line is drawn unclipped.
  struct { int x, y, w, h; } flat[] = {{10, 10, 0, 20}, {10, 10, 20, 0}, {10, 10, -5, 20}, {10, 10, 20, -1}};
  for (auto b : flat) {
    s.resize(b.x, b.y, b.w, b.h);
    EXPECT_EQ(record(line, s), (calls{"color 88", "line 0 0 900 700"})) << b.w << "x" << b.h;
  }
}

TEST(VisionSheet, HugeBoxDoesNotOverflow) {
  OFL_vision_sheet s;
  // x plus w would pass INT_MAX. The pushed width is cut to 2147483647 - 2147483000 = 647, so the
  // box ends at INT_MAX.
  s.define(2147483000, -2147483000, 2147483000, 2147483000, 0);
  calls c = record([](const OFL_vision_sheet& v) { v.ofl_rect(2147483000, -5, 1, 1, 1); }, s);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0], "clip 2147483000 -2147483000 647 2147483000");
  // c[1] is the colour and c[3] the pop; the rectangle itself is handed over unchanged.
  EXPECT_EQ(c[2], "rect 2147483000 -5 1 1");
}

TEST(VisionSheet, ShapePrimitives) {
  // Expected calls per primitive. The bound shapes fill in their colour and then frame in 56. The
  // wedge pie spans 40 degrees centred on 180 minus the line's angle, for example 126.87 for
  // atan(40/30) = 53.13, in a square twice the line's length.
  struct Case {
    const char* name;
    std::function<void(const OFL_vision_sheet&)> draw;
    calls expected;
  } cases[] = {
      {"rect", [](const OFL_vision_sheet& s) { s.ofl_rect(1, 2, 3, 4, 216); },
       {"color 216", "rect 1 2 3 4"}},
      {"rectf", [](const OFL_vision_sheet& s) { s.ofl_rectf(1, 2, 3, 4, 95); },
       {"color 95", "rectf 1 2 3 4"}},
      {"rectbound", [](const OFL_vision_sheet& s) { s.ofl_rectbound(1, 2, 3, 4, 255); },
       {"color 255", "rectf 1 2 3 4", "color 56", "rect 1 2 3 4"}},
      {"circ", [](const OFL_vision_sheet& s) { s.ofl_circ(10, 10, 20, 88); },
       {"color 88", "arc 10 10 20 20 0 360"}},
      {"circf", [](const OFL_vision_sheet& s) { s.ofl_circf(10, 10, 20, 88); },
       {"color 88", "pie 10 10 20 20 0 360"}},
      {"circbound", [](const OFL_vision_sheet& s) { s.ofl_circbound(10, 10, 20, 255); },
       {"color 255", "pie 10 10 20 20 0 360", "color 56", "arc 10 10 20 20 0 360"}},
      {"dash", [](const OFL_vision_sheet& s) { s.ofl_dash_line(1, 2, 3, 4, 56); },
       {"color 56", "style 1 0", "line 1 2 3 4", "style 0 0"}},
      {"break", [](const OFL_vision_sheet& s) { s.ofl_break_line(0, 0, 8, 0, 56); },
       {"color 56", "line 0 0 2 4", "line 2 4 6 -4", "line 6 -4 8 0"}},
      // quarters truncate toward zero: -10/4 is -2, -15/4 is -3
      {"break negative", [](const OFL_vision_sheet& s) { s.ofl_break_line(0, 0, -8, 1, 56); },
       {"color 56", "line 0 0 -2 -3", "line -2 -3 -5 4", "line -5 4 -8 1"}},
      {"wedge", [](const OFL_vision_sheet& s) { s.ofl_arrowbound(0, 0, 10, 0, 56); },
       {"color 56", "pie 10 0 20 20 160 200"}},
      {"wedge sloped", [](const OFL_vision_sheet& s) { s.ofl_arrowbound(0, 0, 30, 40, 56); },
       {"color 56", "pie 30 40 100 100 106.87 146.87"}},
      {"line", [](const OFL_vision_sheet& s) { s.ofl_line(1, 2, 3, 4, 88); },
       {"color 88", "line 1 2 3 4"}},
      {"arrow line", [](const OFL_vision_sheet& s) { s.ofl_drw_arrow_line(0, 50, 100, 50, 10, pi / 6, 56); },
       {"color 56", "line 92 46 100 50", "line 92 54 100 50", "line 0 50 100 50"}},
  };
  for (const Case& c : cases) EXPECT_EQ(record(c.draw), c.expected) << c.name;

  // with a box in force, each primitive draws inside one push and pop of it
  OFL_vision_sheet clipped;
  // The box covers every shape's coordinates, so only the push and pop are added around each
  // case's calls.
  clipped.define(-50, -50, 1000, 1000, 50);
  for (const Case& c : cases) {
    calls expected{"clip -50 -50 1000 1000"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    expected.push_back("pop");
    EXPECT_EQ(record(c.draw, clipped), expected) << c.name;
  }
}

TEST(VisionSheet, ArrowLineBarbs) {
  // length 10 at 30 degrees: sin part 4 (4.99.. truncated), cos part 8
  struct Case {
    // The barbs are drawn before the shaft, and each barb ends at the tip (x2, y2).
    int x1, y1, x2, y2;
    calls barbs;
  } cases[] = {
      {10, 0, 10, 100, {"line 6 92 10 100", "line 14 92 10 100"}},     // down
      {10, 100, 10, 0, {"line 6 8 10 0", "line 14 8 10 0"}},           // up
      {0, 50, 100, 50, {"line 92 46 100 50", "line 92 54 100 50"}},    // right
      {100, 50, 0, 50, {"line 8 46 0 50", "line 8 54 0 50"}},          // left
      {0, 0, 100, 100, {"line 91 98 100 100", "line 98 91 100 100"}},  // sloped right, down
      {0, 100, 100, 0, {"line 98 9 100 0", "line 91 2 100 0"}},        // sloped right, up
      {100, 100, 0, 0, {"line 9 2 0 0", "line 2 9 0 0"}},              // sloped left
  };
  for (const Case& c : cases) {
    calls expected{"color 56"};
    expected.insert(expected.end(), c.barbs.begin(), c.barbs.end());
    // The shaft is drawn last, from start to tip, unchanged.
    expected.push_back("line " + std::to_string(c.x1) + " " + std::to_string(c.y1) + " " +
                       std::to_string(c.x2) + " " + std::to_string(c.y2));
    EXPECT_EQ(record([&](const OFL_vision_sheet& s) {
                s.ofl_drw_arrow_line(c.x1, c.y1, c.x2, c.y2, 10, pi / 6, 56);
              }),
              expected)
        << c.x1 << "," << c.y1 << " -> " << c.x2 << "," << c.y2;
  }
}

// Whatever the arguments, the lines that reach the toolkit stay within the
// coordinates a window can take.
TEST(VisionSheet, ArrowLineWithWildArgumentsStaysDefined) {
  OFL_vision_sheet clipped;
  clipped.define(10, 60, 830, 570, 50);
  for (const OFL_vision_sheet& sheet : {OFL_vision_sheet(), clipped}) {
    calls c = record([](const OFL_vision_sheet& s) {
      // A NaN angle and an INT_MAX barb length must still give finite, bounded coordinates.
      s.ofl_drw_arrow_line(0, 0, 2147483647, 5, 2147483647, std::nan(""), 1);
      s.ofl_drw_arrow_line(-2147483647 - 1, 100, 2147483647, 100, 2147483647, 0.0, 1);
      s.ofl_arrowbound(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, 1);
      s.ofl_break_line(-2147483647 - 1, 2147483647, 2147483647, -2147483647 - 1, 1);
    }, sheet);
    int lines = 0;
    for (const std::string& l : c) {
      // Only line calls are checked; colour, clip and pie calls are skipped.
      if (l.rfind("line ", 0) != 0) continue;
      lines++;
      std::istringstream in(l.substr(5));
      long v;
      while (in >> v) EXPECT_LT(std::labs(v), 16384 + 128) << l;
    }
    // Both with and without a box, at least the two horizontal shafts must reach the toolkit.
    EXPECT_GE(lines, 2);  // the two long lines cross the window
  }
}

TEST(VisionSheet, TextPrimitivesTakeFontAndSizeInOppositeOrders) {
  OFL_vision_sheet s;
  // Colour 56 is also given to define, but the calls expected below carry the colour passed to
  // each text call.
  s.define(0, 0, 100, 100, 56);
  char text[] = "step 12";
  calls by_text = record([&](const OFL_vision_sheet& v) {
    // ofl_drw_text takes size 12 then font 8, and ofl_drw_String takes font 8 then size 12. Both
    // must record "font 8 12".
    v.ofl_drw_text(FL_ALIGN_CENTER, 10, 20, 60, 30, 56, 12, 8, text);
  }, s);
  calls by_string = record([](const OFL_vision_sheet& v) {
    v.ofl_drw_String(FL_ALIGN_CENTER, 10, 20, 60, 30, 56, 8, 12, std::string("step 12"));
  }, s);
  // centred: 7 characters of 6 pixels in a 60-pixel box, one line of 10
  EXPECT_EQ(by_text, (calls{"clip 0 0 100 100", "color 56", "font 8 12", "text 'step 12' 19 38", "pop"}));
  EXPECT_EQ(by_string, by_text);
}

TEST(VisionSheet, TextSymbolsAndNullText) {
  calls symbol = record([](const OFL_vision_sheet& v) {
    // "@->" is a symbol. It must be drawn as a path, and no recorded call may carry the '@' as
    // text.
    v.ofl_drw_String(FL_ALIGN_CENTER, 0, 0, 40, 40, 56, 8, 12, "@->");
  });
  bool path = false;
  for (const std::string& c : symbol) {
    EXPECT_EQ(c.find('@'), std::string::npos) << c;
    path = path || c.rfind("path", 0) == 0;
  }
  EXPECT_TRUE(path);

  calls null_text = record([](const OFL_vision_sheet& v) {
    v.ofl_drw_text(FL_ALIGN_CENTER, 0, 0, 40, 40, 56, 12, 8, nullptr);
  });
  // A null text sets colour and font but draws nothing. There is no clip, since the default sheet
  // has no box.
  EXPECT_EQ(null_text, (calls{"color 56", "font 8 12"}));
}

using sheet_test::both_drawings;
using sheet_test::canvas_window;
using sheet_test::draw_both;
using sheet_test::is_dark;
using sheet_test::shown_pixels;

TEST(VisionSheet, PixelsStayInsideTheClipBox) {
  FORMS_NEED_DISPLAY();
  canvas_window win(200, 200);
  win.end();
  OFL_vision_sheet sheet;
  sheet.define(50, 50, 100, 100, 56);
  // The diagonal passes through the box from (50, 50) to (149, 149).
  win.paint = [&] { sheet.ofl_line(0, 0, 199, 199, FL_BLACK); };
  std::vector<unsigned char> img = shown_pixels(win);
  EXPECT_FALSE(is_dark(img, 200, 40, 40));
  EXPECT_TRUE(is_dark(img, 200, 50, 50));
  EXPECT_TRUE(is_dark(img, 200, 100, 100));
  EXPECT_TRUE(is_dark(img, 200, 149, 149));
  EXPECT_FALSE(is_dark(img, 200, 150, 150));  // right and bottom are exclusive
  EXPECT_FALSE(is_dark(img, 200, 180, 180));

  OFL_vision_sheet unclipped;
  win.paint = [&] { unclipped.ofl_line(0, 0, 199, 199, FL_BLACK); };
  img = shown_pixels(win);
  EXPECT_TRUE(is_dark(img, 200, 40, 40));
  EXPECT_TRUE(is_dark(img, 200, 180, 180));
  win.hide();
}

TEST(VisionSheet, PixelsAtTheEdgesOfTheClipBox) {
  FORMS_NEED_DISPLAY();
  canvas_window win(900, 700);
  win.end();
  OFL_vision_sheet sheet;
  sheet.define(10, 60, 830, 570, 50);  // from (10, 60) to (840, 630), exclusive
  // The fill covers the whole window, so the dark pixels show exactly the clip box.
  win.paint = [&] { sheet.ofl_rectf(0, 0, 900, 700, FL_BLACK); };
  std::vector<unsigned char> img = shown_pixels(win);
  struct Pixel {
    int x, y;
    bool dark;
  } edges[] = {
      {9, 300, false},  {10, 300, true},  {839, 300, true},  {840, 300, false},
      {400, 59, false}, {400, 60, true},  {400, 629, true},  {400, 630, false},
      {10, 60, true},   {839, 629, true}, {9, 59, false},    {840, 630, false},
  };
  for (const Pixel& p : edges) EXPECT_EQ(is_dark(img, 900, p.x, p.y), p.dark) << p.x << "," << p.y;

  // a box of no width is no clip of the sheet's own: the caller's clip holds
  sheet.resize(10, 60, 0, 570);
  // The sheet's box was resized to zero width just before this, so only the caller's clip from
  // (100, 100) to (299, 299) applies.
  win.paint = [&] {
    fl_push_clip(100, 100, 200, 200);
    sheet.ofl_rectf(0, 0, 900, 700, FL_BLACK);
    fl_pop_clip();
  };
  img = shown_pixels(win);
  struct Pixel inner[] = {{99, 150, false}, {100, 150, true}, {299, 299, true}, {300, 150, false}, {5, 5, false}};
  for (const Pixel& p : inner) EXPECT_EQ(is_dark(img, 900, p.x, p.y), p.dark) << p.x << "," << p.y;
  win.hide();
}

// A text far wider than the sheet is handed over cut to what can show, and
// draws the same pixels as the whole text would.
TEST(VisionSheet, CutTextDrawsAsTheWholeText) {
  FORMS_NEED_DISPLAY();
  canvas_window win(600, 200);
  win.end();
  OFL_vision_sheet sheet;
  sheet.define(100, 20, 400, 160, 56);
  std::string text;
  // Builds a single line of at least 2500 characters, far wider than the 400-pixel sheet.
  for (int i = 0; text.size() < 2500; i++) text += "X" + std::to_string(i) + " * go + ";
  const struct {
    int align, x;
  } cases[] = {{FL_ALIGN_LEFT, -2000}, {FL_ALIGN_LEFT, 300},    {FL_ALIGN_CENTER, 150},
               {FL_ALIGN_CENTER, -999}, {FL_ALIGN_RIGHT, 350},  {FL_ALIGN_RIGHT, 2999},
               {FL_ALIGN_CENTER, 151}};
  for (const auto& c : cases) {
    // Draws the whole text with the toolkit and the cut text with the sheet, both inside the
    // sheet's box, and compares the pixels.
    const both_drawings d = draw_both(
        win, 100, 20, 400, 160,
        [&] {
          fl_color(56);
          fl_font(8, 12);
          fl_draw(text.c_str(), c.x, 40, 300, 30, static_cast<Fl_Align>(c.align), nullptr, 1);
        },
        [&] { sheet.ofl_drw_String(c.align, c.x, 40, 300, 30, 56, 8, 12, text); });
    int dark = 0;
    // Row 55 lies inside the 30-pixel box at y 40, so dark pixels there show the text really
    // crossed the sheet.
    for (int x = 100; x < 500; x++) dark += is_dark(d.toolkit, 600, x, 55) ? 1 : 0;
    EXPECT_TRUE(d.toolkit == d.sheet) << "align " << c.align << " at " << c.x;
    EXPECT_GT(dark, 0) << "align " << c.align << " at " << c.x;  // the text crosses the sheet
  }
  win.hide();
}

TEST(VisionSheet, HugeTextsReachTheToolkitCut) {
  OFL_vision_sheet sheet;
  sheet.define(10, 60, 830, 570, 50);
  // The odd copy puts an '@' and a tab near the start, so symbol and tab handling are checked
  // together with cutting.
  const std::string plain(300000, 'a');
  std::string odd = plain;
  odd[5] = '@';
  odd[7] = '\t';
  for (const std::string* t : {&plain, static_cast<const std::string*>(&odd)})
    for (int align : {FL_ALIGN_LEFT, FL_ALIGN_CENTER, FL_ALIGN_RIGHT})
      for (int x : {-1000000, -100, 400, 2000000000}) {
        // Anchors from -1000000 to 2000000000 push the 300000-character text far off the sheet on
        // either side.
        calls c = record([&](const OFL_vision_sheet& s) { s.ofl_drw_String(align, x, 100, 200, 30, 56, 8, 12, *t); }, sheet);
        for (const std::string& l : c) {
          if (l.rfind("text ", 0) == 0) {
            // Each text handed to the toolkit must be cut to under 2000 characters, whatever the
            // anchor or alignment.
            EXPECT_LT(l.size(), 2000u) << align << " at " << x;
          }
        }
      }
}
