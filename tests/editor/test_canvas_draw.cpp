// Canvas drawing: exact geometry of every element kind over zooms and
// scroll offsets, recorded through the graphics driver while the window is
// shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "canvas_test_support.h"

using namespace canvas_test;

namespace {

const char* box30 = "color 255";

struct step_case {
  int type, zoom, hx, hy;
  calls expected;  // after the box
};

}  // namespace

TEST(CanvasDraw, StepBoxAndTypeMarks) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  // cell (2, 3); sheet at (10, 60): zoom 30 centre (70, 150), box from (55, 135)
  const calls box = {box30, "rectf 55 135 30 30", "color 56", "rect 55 135 30 30"};
  const calls inner = {"color 56", "rect 58 138 23 23"};
  const calls ticks = {"color 56", "line 55 142 62 135", "color 56", "line 55 157 62 164",
                       "color 56", "line 84 142 77 135", "color 56", "line 84 157 77 164"};
  // P = 70 - 45; the tail starts at P + 7 - 11 and ends at X - z - e
  const calls cross = {"color 56", "line 25 143 32 157", "color 56", "line 32 143 25 157",
                       "color 56", "line 21 150 37 150"};
  auto join = [](std::initializer_list<calls> parts) {
    calls all;
    for (const calls& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const struct {
    int type;
    calls marks;
  } table[] = {
      {1, inner},
      {2, {}},
      {3, {"color 56", "line 55 142 84 142", "color 56", "line 55 157 84 157"}},
      {4, {"color 56", "line 55 142 84 142"}},
      {5, {"color 56", "line 55 157 84 157"}},
      {6, ticks},
      {7, join({ticks, inner})},
      {8, cross},
      {9, join({cross, inner})},
      {0, {}},
      {10, {}},
  };
  for (const auto& row : table) {
    v.grafcet = tpen_fichier();
    add_step(v.grafcet, row.type, 12, 2, 3);
    const calls c = record([&] { v.step_xforms_draw(0, 255); });
    EXPECT_EQ(shapes(c), join({box, row.marks})) << "type " << row.type;
    // the name centred in the box, Times at 12
    EXPECT_EQ(texts(c), (calls{"font 8 12", "text '12' 64 153"})) << "type " << row.type;
  }

  // zoom 8 with scroll (4, 10): centre (22, 74), no text at all
  v.grafcet = tpen_fichier();
  add_step(v.grafcet, 9, 1, 2, 3);
  v.change_scale(8);
  v.xforms_hslide(4);
  v.xforms_vslide(10);
  const calls c = record([&] { v.step_xforms_draw(0, 88); });
  EXPECT_EQ(c, (calls{"clip 10 60 830 570", "color 88", "rectf 18 70 8 8", "color 56", "rect 18 70 8 8", "pop",
                      "clip 10 60 830 570", "color 56", "line 10 72 12 76", "pop",
                      "clip 10 60 830 570", "color 56", "line 12 72 10 76", "pop",
                      "clip 10 60 830 570", "color 56", "line 9 74 13 74", "pop",
                      "clip 10 60 830 570", "color 56", "rect 19 71 6 6", "pop"}));

  // zoom 5: a 5-pixel square
  v.change_scale(5);
  v.xforms_hslide(0);
  v.xforms_vslide(0);
  v.grafcet.table_etapes[0].type_etape = 2;
  EXPECT_EQ(shapes(record([&] { v.step_xforms_draw(0, 255); })),
            (calls{"color 255", "rectf 18 73 5 5", "color 56", "rect 18 73 5 5"}));
}

TEST(CanvasDraw, ActionRows) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  set_outputs(v.grafcet, {"lamp", "horn", "a_name_of_twenty_chr"});
  // step at (2, 3), zoom 30: X 70, Y 150, the action column at 100
  add_step(v.grafcet, 2, 1, 2, 3, {tpen_action(0, 1, "1"), tpen_action(1, 4, "a")});
  const calls c = record([&] { v.actions_xforms_draw(0, 255); });
  EXPECT_EQ(shapes(c), (calls{
                           "color 56", "line 85 150 92 150",
                           // N lamp on the step's row
                           "color 255", "rectf 100 135 15 30", "color 56", "rect 100 135 15 30",
                           "color 56", "line 100 150 93 150", "color 56", "line 93 150 93 150",
                           "color 255", "rectf 115 135 90 30", "color 56", "rect 115 135 90 30",
                           // the condition a on the next row, its blue tick
                           "color 216", "line 107 195 107 187",
                           // P horn on the row after
                           "color 255", "rectf 100 195 15 30", "color 56", "rect 100 195 15 30",
                           "color 56", "line 100 210 93 210", "color 56", "line 93 210 93 150",
                           "color 255", "rectf 115 195 90 30", "color 56", "rect 115 195 90 30"}));
  EXPECT_EQ(texts(c), (calls{"font 8 12", "text 'N' 104 153", "font 8 12", "text 'lamp' 148 153",
                             "font 8 12", "text 'a' 100 183", "font 8 12", "text 'P' 104 213",
                             "font 8 12", "text 'horn' 148 213"}));

  // a conditional first action: its condition on the row above, the action
  // on the step's row; unknown outputs show "?"; 20 characters make 240
  v.grafcet.table_etapes[0].actions = {tpen_action(-1, 4, "a"), tpen_action(7, 1, "b"),
                                       tpen_action(2, 1, "1")};
  const calls d = record([&] { v.actions_xforms_draw(0, 88); });
  EXPECT_EQ(shapes(d), (calls{
                           "color 56", "line 85 150 92 150",
                           "color 216", "line 107 135 107 127",
                           "color 88", "rectf 100 135 15 30", "color 56", "rect 100 135 15 30",
                           "color 56", "line 100 150 93 150", "color 56", "line 93 150 93 150",
                           "color 88", "rectf 115 135 90 30", "color 56", "rect 115 135 90 30",
                           "color 216", "line 107 195 107 187",
                           "color 88", "rectf 100 195 15 30", "color 56", "rect 100 195 15 30",
                           "color 56", "line 100 210 93 210", "color 56", "line 93 210 93 150",
                           "color 88", "rectf 115 195 90 30", "color 56", "rect 115 195 90 30",
                           "color 88", "rectf 100 225 15 30", "color 56", "rect 100 225 15 30",
                           "color 56", "line 100 240 93 240", "color 56", "line 93 240 93 150",
                           "color 88", "rectf 115 225 240 30", "color 56", "rect 115 225 240 30"}));
  calls shown;
  for (const std::string& t : texts(d))
    if (starts(t, "text")) shown.push_back(t.substr(0, t.find('\'', 6) + 1));
  EXPECT_EQ(shown, (calls{"text 'a'", "text 'P'", "text '?'", "text 'b'", "text 'N'", "text '?'",
                          "text 'N'", "text 'a_name_of_twenty_chr'"}));

  // a step without actions draws nothing beside it
  add_step(v.grafcet, 2, 2, 5, 5);
  EXPECT_TRUE(record([&] { v.actions_xforms_draw(1, 255); }).empty());
}

TEST(CanvasDraw, TransitionBarAndTexts) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  add_transition(v.grafcet, 7, 4, 5, "b:a");
  // zoom 30: centre (130, 210)
  const calls c = record([&] { v.trans_xforms_draw(0, 56); });
  EXPECT_EQ(shapes(c), (calls{"color 56", "rectf 120 208 20 5"}));
  // the condition left-aligned from X + 22; "(7)" right-aligned ending at X - 15
  EXPECT_EQ(texts(c), (calls{"font 8 12", "text 'b:a' 152 213", "font 8 12", "text '(7)' 97 213"}));

  // zoom 10 with scroll (20, 30): centre (30, 80), no text
  v.change_scale(10);
  v.xforms_hslide(20);
  v.xforms_vslide(30);
  EXPECT_EQ(record([&] { v.trans_xforms_draw(0, 88); }),
            (calls{"clip 10 60 830 570", "color 88", "rectf 27 80 6 1", "pop"}));

  // zoom 50: font 18, bar 33 by 8
  v.change_scale(50);
  v.xforms_hslide(0);
  v.xforms_vslide(0);
  const calls d = record([&] { v.trans_xforms_draw(0, 56); });
  EXPECT_EQ(shapes(d), (calls{"color 56", "rectf 194 306 33 8"}));
  EXPECT_EQ(texts(d).front(), "font 8 18");
}

TEST(CanvasDraw, LinkBarsAndBranches) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  tpen_fichier& f = v.grafcet;
  add_step(f, 2, 1, 4, 1);
  add_step(f, 2, 2, 1, 6);
  add_step(f, 2, 3, 4, 6);
  add_transition(f, 1, 2, 3);
  // a convergence from the step at (4, 1): single bar from x 40 to 80 at 50
  add_link(f, 1, {branch(1, 0, {40, 50, 40, 60}), branch(0, 0, {80, 50, 80, 20})});
  // a divergence to two steps: double bar
  add_link(f, 0, {branch(1, 0, {40, 70, 40, 60}), branch(0, 1, {20, 70, 20, 120}),
                  branch(0, 2, {80, 70, 80, 120})});

  // zoom 30: the transition branch reaches its centre; the step branch
  // stops half a cell (15) short of the step's centre, going up
  EXPECT_EQ(shapes(record([&] { v.lien_xforms_draw(0, 1, 56); })),
            (calls{"color 56", "line 70 135 70 150", "color 56", "line 130 135 130 105",
                   "color 56", "line 70 135 130 135"}));
  // with_branches 0: the bar only, in the colour given
  EXPECT_EQ(shapes(record([&] { v.lien_xforms_draw(0, 0, 88); })),
            (calls{"color 88", "line 70 135 130 135"}));

  // double bar: band cleared, then two lines half a cell past the branches
  // (L 30, W 90, T 105; e 3)
  EXPECT_EQ(shapes(record([&] { v.lien_xforms_draw(1, 0, 56); })),
            (calls{"color 49", "rectf 25 162 120 7", "color 56", "line 25 162 145 162", "color 56",
                   "line 25 168 145 168"}));
  // cut at the sheet's left edge: L would be -20
  v.xforms_hslide(50);
  EXPECT_EQ(shapes(record([&] { v.lien_xforms_draw(1, 0, 56); })),
            (calls{"color 49", "rectf -5 162 100 7", "color 56", "line -5 162 95 162", "color 56",
                   "line -5 168 95 168"}));
  // single bar cut the same way: L 60 - 80 = -20 leaves 40 of its 60
  v.xforms_hslide(80);
  EXPECT_EQ(shapes(record([&] { v.lien_xforms_draw(0, 0, 56); })),
            (calls{"color 56", "line 10 135 50 135"}));
  // a bar wholly left of the sheet: no line
  v.xforms_hslide(200);
  EXPECT_EQ(shapes(record([&] { v.lien_xforms_draw(0, 0, 56); })), calls{});
  // an empty link draws nothing
  v.xforms_hslide(0);
  f.table_liens[0].liste_liens_elem.clear();
  EXPECT_EQ(shapes(record([&] { v.lien_xforms_draw(0, 1, 56); })), calls{});
}

TEST(CanvasDraw, BranchArrowheads) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  // a convergence detour to a step below its bar (direction 3): the segment
  // running down (20, 40)-(20, 120) carries the caret; the last segment is
  // shortened toward its start
  const tpe_graphique detour = branch(0, 0, {40, 50, 40, 40, 20, 40, 20, 120, 60, 120, 60, 100}).line;
  EXPECT_EQ(shapes(record([&] { v.line_xforms_draw(detour, 0, 3); })),
            (calls{"color 56", "line 70 135 70 120", "color 56", "line 70 120 40 120",
                   "color 56", "line 40 120 40 240",
                   "color 56", "line 32 180 40 165", "color 56", "line 47 180 40 165",
                   "color 56", "line 40 240 100 240", "color 56", "line 100 240 100 225"}));
  // the same polyline to a transition: the last segment reaches the centre
  EXPECT_EQ(shapes(record([&] { v.line_xforms_draw(detour, 1, 3); })).back(), "line 100 240 100 210");
  // direction 2: the caret goes on the segments running up
  EXPECT_EQ(shapes(record([&] { v.line_xforms_draw(detour, 1, 2); })),
            (calls{"color 56", "line 70 135 70 120",
                   "color 56", "line 62 127 70 112", "color 56", "line 77 127 70 112",
                   "color 56", "line 70 120 40 120", "color 56", "line 40 120 40 240",
                   "color 56", "line 40 240 100 240", "color 56", "line 100 240 100 210",
                   "color 56", "line 92 225 100 210", "color 56", "line 107 225 100 210"}));

  // zoom 20 with scroll (7, 3); a step branch running down stops 10 early
  v.change_scale(20);
  v.xforms_hslide(7);
  v.xforms_vslide(3);
  const tpe_graphique down = branch(0, 0, {40, 70, 40, 120}).line;
  EXPECT_EQ(shapes(record([&] { v.line_xforms_draw(down, 0, 2); })),
            (calls{"color 56", "line 43 127 43 167"}));
  // a caret at zoom 20: x (40*20 - 100)/20 = 35 and 45, middle 95, apex 85
  EXPECT_EQ(shapes(record([&] { v.line_xforms_draw(down, 1, 3); })),
            (calls{"color 56", "line 43 127 43 177", "color 56", "line 38 152 43 142", "color 56",
                   "line 48 152 43 142"}));
  // a lone point or an odd value draws nothing more
  EXPECT_TRUE(record([&] { v.line_xforms_draw(branch(0, 0, {40, 70, 9}).line, 0, 2); }).empty());
}

TEST(CanvasDraw, FullRedrawOrder) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  tpen_fichier& f = v.grafcet;
  set_outputs(f, {"lamp"});
  add_step(f, 1, 1, 2, 1, {tpen_action(0, 1, "1")});
  add_transition(f, 1, 2, 3, "go");
  f.add_etape_transition_link(0, 0);
  v.change_scale(10);
  const calls c = record([&] { v.xforms_draw(); });
  // the sheet filled, the clip box taken from it, then link, step with its
  // actions, transition
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c[0], "color 49");
  EXPECT_EQ(c[1], "rectf 10 60 830 570");
  EXPECT_EQ(c[2], "clip 10 60 830 570");
  const calls sh = shapes(c);
  auto at = [&](const char* what) {
    return std::find(sh.begin(), sh.end(), std::string(what)) - sh.begin();
  };
  // link branch (40, 50)-(40, 20) at zoom 10: (30, 85)-(30, 75); step box
  // at (25, 65); action box at (40, 65); the bar at (27, 90)
  EXPECT_LT(at("line 30 85 30 75"), at("rectf 25 65 10 10"));
  EXPECT_LT(at("rectf 25 65 10 10"), at("rectf 40 65 5 10"));
  EXPECT_LT(at("rectf 40 65 5 10"), at("rectf 27 90 6 1"));
  EXPECT_EQ(static_cast<std::size_t>(at("rectf 27 90 6 1")), sh.size() - 1);
  EXPECT_TRUE(texts(c).empty());

  // after the window changed the sheet's box, the clip follows it
  v.feuille->resize(10, 60, 400, 300);
  EXPECT_EQ(record([&] { v.xforms_draw(); })[2], "clip 10 60 400 300");
}

TEST(CanvasDraw, Erasing) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  tpen_fichier& f = v.grafcet;
  set_outputs(f, {"lamp", "a_name_of_twenty_chr"});
  add_step(f, 9, 1, 2, 3, {tpen_action(0, 1, "x"), tpen_action(1, 1, "1")});
  add_transition(f, 1, 4, 5, "go");
  add_link(f, 0, {branch(1, 0, {40, 70, 40, 60}), branch(0, 1, {20, 70, 20, 120}),
                  branch(0, 2, {80, 70, 80, 120})});
  add_link(f, 1, {branch(1, 0, {40, 50, 40, 60}), branch(0, 0, {80, 50, 80, 20})});

  // An erase fills the element's area with the background, inside a clip of
  // that area, then draws afresh what lies there, leaving the element out.
  auto fills = [](const calls& c, const std::string& box) {
    return c.size() >= 3 && c[0] == "clip " + box && c[1] == "color 49" && c[2] == "rectf " + box &&
           c.back() == "pop";
  };
  const calls step = record([&] { v.step_xforms_undraw(0); });
  EXPECT_TRUE(fills(step, "55 135 31 31"));
  EXPECT_FALSE(has(step, "rectf 55 135 30 30"));  // the step's box
  EXPECT_TRUE(has(step, "line 25 162 145 162"));  // the link's double bar under it
  EXPECT_TRUE(has(step, "rectf 100 135 15 30"));  // its first action, which the square meets

  const calls transition = record([&] { v.trans_xforms_undraw(0); });
  EXPECT_TRUE(fills(transition, "120 195 212 30"));  // the bar and the text box beside it
  EXPECT_FALSE(has(transition, "rectf 120 208 20 5"));
  EXPECT_FALSE(has(transition, "text 'go' 152 213"));
  EXPECT_TRUE(has(transition, "line 130 165 130 225"));

  // the band starts a quarter cell left of the bar, not half a cell
  const calls band = record([&] { v.lien_xforms_undraw(0); });
  EXPECT_TRUE(fills(band, "33 162 120 7"));
  EXPECT_FALSE(has(band, "line 25 162 145 162"));
  EXPECT_TRUE(has(band, "rectf 55 135 30 30"));
  const calls bar = record([&] { v.lien_xforms_undraw(1); });
  EXPECT_TRUE(fills(bar, "70 135 61 1"));
  EXPECT_FALSE(has(bar, "line 70 135 130 135"));
  EXPECT_TRUE(has(bar, "line 25 162 145 162"));

  // actions by row, conditions not counted: the qualifier and output boxes
  const calls actions = record([&] { v.actions_xforms_undraw(0); });
  EXPECT_TRUE(fills(actions, "100 135 255 60"));
  EXPECT_FALSE(has(actions, "rectf 115 165 240 30"));
  EXPECT_TRUE(has(actions, "rect 55 135 30 30"));
  // an action area not wholly inside the sheet is left alone
  v.xforms_vslide(200);
  EXPECT_TRUE(record([&] { v.actions_xforms_undraw(0); }).empty());
  v.xforms_vslide(0);
  v.xforms_hslide(90);
  EXPECT_TRUE(record([&] { v.actions_xforms_undraw(0); }).empty());

  // no text at zoom 10: the transition's text box is not cleared
  v.xforms_hslide(0);
  v.change_scale(10);
  EXPECT_TRUE(fills(record([&] { v.trans_xforms_undraw(0); }), "47 110 6 1"));
}

TEST(CanvasDraw, IndicesOutOfRangeDrawNothing) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  add_step(v.grafcet, 2, 1, 2, 3);
  add_transition(v.grafcet, 1, 2, 5);
  const calls none = record([&] {
    for (int i : {-1, 1, 1000}) {
      v.step_xforms_draw(i, 88);
      v.actions_xforms_draw(i, 88);
      v.trans_xforms_draw(i, 88);
      v.lien_xforms_draw(i, 1, 88);
      v.step_xforms_undraw(i);
      v.trans_xforms_undraw(i);
      v.lien_xforms_undraw(i);
      v.actions_xforms_undraw(i);
      EXPECT_EQ(v.step_xforms_highlight(i, 70, 150), 0);
      EXPECT_EQ(v.trans_xforms_highlight(i, 70, 210), 0);
      int seg = 0;
      EXPECT_EQ(v.lien_xforms_highlight(i, &seg, 70, 150), -1);
    }
    // a stale mark is forgotten without drawing
    for (int kind : {1, 2, 3}) {
      v.type_surligne = kind;
      v.ident_surligne = 5;
      v.xforms_unhighlight();
      EXPECT_EQ(v.type_surligne, 0);
    }
  });
  EXPECT_TRUE(none.empty());
}

TEST(CanvasDraw, NothingDrawsWhileTheWindowIsHidden) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  add_step(v.grafcet, 2, 1, 2, 3);
  s.window->hide();
  shown_canvas::settle();
  const calls c = record([&] {
    v.xforms_draw();
    v.step_xforms_draw(0, 88);
    EXPECT_EQ(v.step_xforms_highlight(0, 70, 150), 1);  // still answers
    v.motion(70, 150);
  });
  EXPECT_TRUE(c.empty());
  EXPECT_EQ(v.type_surligne, 1);
}

TEST(CanvasDraw, HugeCoordinatesAreClamped) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  set_outputs(v.grafcet, {"lamp"});
  add_step(v.grafcet, 9, 2147483647, 2147483647, 2147483647, {tpen_action(0, 1, "c")});
  add_transition(v.grafcet, -1, -2147483647 - 1, 2147483647, "x");
  add_link(v.grafcet, 1, {branch(1, 0, {2147483647L, -2147483648L, 2147483647L, 2147483647L}),
                          branch(0, 0, {-2147483648L, 5, 2147483647L, 5})});
  v.change_scale(50);
  v.xforms_hslide(-2147483647);
  const calls c = record([&] {
    v.xforms_draw();
    v.motion(100, 100);
  });
  EXPECT_FALSE(c.empty());
  for (const std::string& t : texts(c)) {
    if (starts(t, "text '(")) {
      EXPECT_TRUE(starts(t, "text '(4294967295)'")) << t;
    }
  }
}
