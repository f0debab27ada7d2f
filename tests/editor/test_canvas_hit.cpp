// Canvas hit-testing: the edges of steps, transitions, junction bars and
// branch segments, and the highlight each hit draws.
#include <gtest/gtest.h>

#include "canvas_test_support.h"

using namespace canvas_test;

namespace {

// A step at (2, 3), a transition at (4, 5), a single-bar convergence from
// x 40 to 80 at height 50, and a detour branch kept aside.
struct hit_chart : shown_canvas {
  tpe_graphique detour;
  hit_chart() {
    tpen_fichier& f = canvas->grafcet;
    add_step(f, 2, 1, 2, 3);
    add_transition(f, 1, 4, 5);
    add_link(f, 1, {branch(1, 0, {40, 50, 40, 60}), branch(0, 0, {80, 50, 80, 20})});
    detour = branch(0, 0, {40, 50, 40, 40, 20, 40, 20, 120, 60, 120, 60, 100}).line;
  }
};

}  // namespace

TEST(CanvasHit, StepAndTransitionEdges) {
  FORMS_NEED_DISPLAY();
  hit_chart s;
  visugrafcet& v = *s.canvas;
  const struct {
    int zoom, hx, hy, px, py, step, transition;
  } table[] = {
      // zoom 30: step box [55, 85) x [135, 165); transition [120, 140) x [203, 217)
      {30, 0, 0, 55, 135, 1, 0},  {30, 0, 0, 84, 164, 1, 0},  {30, 0, 0, 85, 150, 0, 0},
      {30, 0, 0, 70, 165, 0, 0},  {30, 0, 0, 54, 150, 0, 0},  {30, 0, 0, 70, 134, 0, 0},
      {30, 0, 0, 120, 203, 0, 1}, {30, 0, 0, 139, 216, 0, 1}, {30, 0, 0, 140, 210, 0, 0},
      {30, 0, 0, 130, 217, 0, 0}, {30, 0, 0, 119, 210, 0, 0}, {30, 0, 0, 130, 202, 0, 0},
      // zoom 20, scroll (15, 25): step box [25, 45) x [85, 105); transition
      // centre (75, 135): [69, 81) x [130, 140)
      {20, 15, 25, 25, 85, 1, 0}, {20, 15, 25, 44, 104, 1, 0}, {20, 15, 25, 45, 95, 0, 0},
      {20, 15, 25, 35, 105, 0, 0}, {20, 15, 25, 69, 130, 0, 1}, {20, 15, 25, 80, 139, 0, 1},
      {20, 15, 25, 81, 135, 0, 0}, {20, 15, 25, 75, 140, 0, 0},
      // zoom 5: a 5-pixel box [18, 23) x [73, 78)
      {5, 0, 0, 18, 73, 1, 0}, {5, 0, 0, 22, 77, 1, 0}, {5, 0, 0, 23, 77, 0, 0},
  };
  for (const auto& row : table) {
    v.change_scale(row.zoom);
    v.xforms_hslide(row.hx);
    v.xforms_vslide(row.hy);
    EXPECT_EQ(v.step_xforms_highlight(0, row.px, row.py), row.step)
        << "zoom " << row.zoom << " at " << row.px << "," << row.py;
    EXPECT_EQ(v.trans_xforms_highlight(0, row.px, row.py), row.transition)
        << "zoom " << row.zoom << " at " << row.px << "," << row.py;
  }
}

TEST(CanvasHit, HitsDrawInRed) {
  FORMS_NEED_DISPLAY();
  hit_chart s;
  visugrafcet& v = *s.canvas;
  EXPECT_EQ(shapes(record([&] { v.step_xforms_highlight(0, 60, 140); })),
            (calls{"color 88", "rectf 55 135 30 30", "color 56", "rect 55 135 30 30"}));
  EXPECT_EQ(shapes(record([&] { v.trans_xforms_highlight(0, 130, 210); })),
            (calls{"color 88", "rectf 120 208 20 5"}));
  EXPECT_TRUE(record([&] { v.step_xforms_highlight(0, 100, 100); }).empty());

  // unhighlight draws the element's area afresh, from the background up:
  // the element comes back in its normal colours, with what lies around it
  auto restored = [&](int kind, int branch) {
    v.type_surligne = kind;
    v.ident_surligne = 0;
    v.branche_surligne = branch;
    calls c = record([&] { v.xforms_unhighlight(); });
    EXPECT_EQ(v.type_surligne, 0);
    EXPECT_FALSE(has(c, "color 88"));
    return c;
  };
  calls step = restored(1, 0);
  ASSERT_GE(step.size(), 3u);
  EXPECT_EQ(step[1], "color 49");
  EXPECT_TRUE(starts(step[2], "rectf "));
  EXPECT_TRUE(has(step, "rectf 55 135 30 30"));
  EXPECT_TRUE(has(step, "line 70 135 130 135"));  // the link bar that meets the step's area
  EXPECT_TRUE(has(restored(2, 0), "rectf 120 208 20 5"));
  for (int branch : {0, 1}) {
    calls link = restored(3, branch);
    EXPECT_TRUE(has(link, "line 70 135 70 150"));
    EXPECT_TRUE(has(link, "line 70 135 130 135"));
  }
  EXPECT_TRUE(record([&] { v.xforms_unhighlight(); }).empty());
}

TEST(CanvasHit, LinkBarThenBranches) {
  FORMS_NEED_DISPLAY();
  hit_chart s;
  visugrafcet& v = *s.canvas;
  // zoom 30: bar [70, 130) x [128, 142); branch 1 vertical at x 70 from
  // 135 to 150, branch 2 at x 130 from 135 up to 90
  const struct {
    int px, py, result, segment;
  } table[] = {
      {70, 128, 0, 0},   {129, 141, 0, 0},  {100, 135, 0, 0},
      {50, 125, 1, 1},   {49, 121, 1, 1},   {84, 127, 1, 1},
      {48, 125, -1, 0},  {50, 120, -1, 0},  {50, 135, -1, 0},  {85, 125, -1, 0},
      {140, 100, 2, 1},  {109, 76, 2, 1},   {144, 119, 2, 1},
      {108, 100, -1, 0}, {145, 100, -1, 0}, {140, 75, -1, 0},  {140, 120, -1, 0},
      {130, 142, -1, 0}, {69, 128, 1, 1},
  };
  for (const auto& row : table) {
    int segment = 0;
    EXPECT_EQ(v.lien_xforms_highlight(0, &segment, row.px, row.py), row.result)
        << row.px << "," << row.py;
    EXPECT_EQ(segment, row.segment) << row.px << "," << row.py;
  }
  // a bar hit draws the bar alone in red; a branch hit its hit part
  EXPECT_EQ(shapes(record([&] {
              int seg = 0;
              v.lien_xforms_highlight(0, &seg, 100, 135);
            })),
            (calls{"color 88", "line 70 135 130 135"}));
  EXPECT_EQ(shapes(record([&] {
              int seg = 0;
              v.lien_xforms_highlight(0, &seg, 140, 100);
            })),
            (calls{"color 88", "line 130 120 130 105"}));
  EXPECT_EQ(shapes(record([&] {
              int seg = 0;
              v.lien_xforms_highlight(0, &seg, 50, 125);
            })),
            (calls{"color 88", "line 70 150 70 135"}));

  // of overlapping branches the last one answers
  tpen_fichier& f = v.grafcet;
  add_step(f, 2, 2, 2, 7);
  add_link(f, 0, {branch(1, 0, {40, 70, 40, 60}), branch(0, 0, {40, 70, 40, 120}),
                  branch(0, 1, {40, 70, 40, 140})});
  int segment = 0;
  EXPECT_EQ(v.lien_xforms_highlight(1, &segment, 70, 200), 3);
  EXPECT_EQ(segment, 1);
}

TEST(CanvasHit, BranchSegments) {
  FORMS_NEED_DISPLAY();
  hit_chart s;
  visugrafcet& v = *s.canvas;
  // zoom 30, sheet-relative: segment 1 at x 60 from y 75 to 60, segment 2
  // at y 60 from x 60 to 30, segment 3 at x 30 from y 60 to 180, segment 4
  // at y 180 from x 30 to 90, segment 5 at x 90 from y 180 to 150; each is
  // tested half a cell up or left of where it is drawn, and segment 3's wide
  // area covers parts of 1 and 2
  const struct {
    int dx, dy, segment;
  } table[] = {
      {60, 50, 1}, {45, 50, 1}, {74, 59, 1}, {75, 50, 0}, {39, 50, 3},
      {30, 40, 2}, {16, 39, 2}, {44, 44, 2}, {15, 40, 0}, {30, 38, 0},
      {40, 70, 3}, {9, 164, 3}, {8, 100, 0},
      {50, 170, 4}, {74, 194, 4}, {74, 195, 0}, {90, 160, 5},
  };
  for (const auto& row : table)
    EXPECT_EQ(v.subline_xforms_highlight(s.detour, 10 + row.dx, 60 + row.dy), row.segment)
        << row.dx << "," << row.dy;
  // a horizontal hit draws the whole segment red
  EXPECT_EQ(shapes(record([&] { v.subline_xforms_highlight(s.detour, 40, 100); })),
            (calls{"color 88", "line 70 120 40 120"}));

  // a segment with an end at or left of the sheet's edge is never hit
  v.xforms_hslide(30);
  EXPECT_EQ(v.subline_xforms_highlight(s.detour, 10 + 5, 60 + 100), 0);
  EXPECT_EQ(v.subline_xforms_highlight(s.detour, 10 + 30, 60 + 50), 1);
  v.xforms_hslide(0);
  v.xforms_vslide(60);
  EXPECT_EQ(v.subline_xforms_highlight(s.detour, 10 + 30, 60 + 40), 0);

  // a sloped segment is never hit, not even on its middle
  v.xforms_vslide(0);
  const tpe_graphique sloped = branch(0, 0, {40, 40, 80, 80}).line;
  EXPECT_EQ(v.subline_xforms_highlight(sloped, 10 + 90, 60 + 90), 0);
  EXPECT_EQ(v.subline_xforms_highlight(branch(0, 0, {40}).line, 70, 120), 0);
}
