// Free drawing helpers and the point-on-segment test.
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "formspp.h"

using forms_test::recording;
using calls = std::vector<std::string>;

TEST(DrawingHelpers, RecordedCalls) {
  recording r;
  unsigned u = 216;
  int x = 1, y = 2, w = 3, h = 4;
  fl_circf(10, 10, 20, 88);
  fl_circf(10, 10, 20, 95u);
  fl_ovalf(0, 5, 40, 10, 255);
  fl_ovalf(0, 5, 40, 10, u);
  fl_rectbound(1, 2, 3, 4, 95);
  fl_rectbound(x, y, w, h, u);
  fl_line(0, 0, 5, 5, 88u);
  void (*line_by_ref)(int, int, int, int, unsigned&) = fl_line;  // a plain call is ambiguous
  line_by_ref(0, 0, 5, 5, u);
  fl_drw_String(FL_ALIGN_LEFT, 0, 0, 100, 20, 56, 14, 8, "100% done");
  EXPECT_EQ(r.rec.calls, (calls{
                             "color 88", "pie 10 10 20 20 0 360",  // centred on (20, 20)
                             "color 95", "pie 10 10 20 20 0 360",
                             "color 255", "pie 0 5 40 10 0 360",
                             "color 216", "pie 0 5 40 10 0 360",
                             "color 95", "rectf 1 2 3 4", "color 56", "rect 1 2 3 4",
                             "color 216", "rectf 1 2 3 4", "color 56", "rect 1 2 3 4",
                             "color 88", "line 0 0 5 5",
                             "color 216", "line 0 0 5 5",
                             "font 8 14", "color 56", "text '100% done' 0 13",
                         }));
  EXPECT_EQ(fl_color(), 56u);  // black stays current after a bound rectangle's frame
}

TEST(DrawingHelpers, PointOnSegment) {
  struct Case {
    double px, py, x1, y1, x2, y2, tol;
    int expected;
  } cases[] = {
      // horizontal
      {5, 0.5, 0, 0, 10, 0, 1, 1},
      {5, 1, 0, 0, 10, 0, 1, 0},     // distance equal to the tolerance
      {11, 0, 0, 0, 10, 0, 5, 0},    // beyond the end
      {10, 0, 10, 0, 0, 0, 1, 1},    // end included, either order
      // vertical
      {0.5, 5, 0, 10, 0, 0, 1, 1},
      {-1, 5, 0, 0, 0, 10, 1, 0},
      {0, 10.5, 0, 0, 0, 10, 1, 0},
      // oblique
      {5, 5.5, 0, 0, 10, 10, 1, 1},
      {10.2, 10.3, 0, 0, 10, 10, 1, 0},  // outside the bounding box
      {0, 0, 0, 0, 10, 10, 0.001, 1},
      {2, 8, 0, 0, 10, 10, 1, 0},        // in the box, far from the line
      {5, 5, 10, 10, 0, 0, 1e-9, 1},
      // degenerate: the vertical rule
      {3, 3, 3, 3, 3, 3, 1, 1},
      {3.5, 3, 3, 3, 3, 3, 1, 1},
      {3, 3.1, 3, 3, 3, 3, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(point_dans_segment(c.px, c.py, c.x1, c.y1, c.x2, c.y2, c.tol), c.expected)
        << "(" << c.px << ", " << c.py << ") on (" << c.x1 << ", " << c.y1 << ")-(" << c.x2
        << ", " << c.y2 << ") tol " << c.tol;
}
