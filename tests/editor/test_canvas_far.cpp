// What lies far off the sheet leaves no trace on it, long texts draw cut,
// and the areas a hover or a drag leaves are drawn again exactly.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "canvas_test_support.h"
#include "editor_test_support.h"

using namespace canvas_test;

namespace {

const int zooms[] = {5, 8, 10, 15, 20, 25, 30, 40, 50};

// Writes the sheet to $QOR_CANVAS_SHOTS/name.ppm when that folder is set.
void keep(const pixels& p, const std::string& name) {
  const char* dir = std::getenv("QOR_CANVAS_SHOTS");
  if (dir && *dir) p.write(std::string(dir) + "/" + name + ".ppm");
}

// Cells whose pixels lie k times 65,536 pixels from the sheet at zoom z:
// where the window system's 16-bit coordinates would bring them back.
int wrapping(int z, int k, int plus) { return k * (65536 / z) + plus; }

void add_far_step(tpen_fichier& f, int numero, int x, int y) {
  add_step(f, 2, numero, x, y, {tpen_action(0, 1, "x + y"), tpen_action(0, 1, "1")});
}

}  // namespace

TEST(CanvasFar, FarElementsLeaveTheSheetPlain) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  tpen_fichier& f = v.grafcet;
  set_outputs(f, {"lamp"});
  int n = 1;
  for (int z : {5, 30, 50})
    for (int k : {1, 2, -1, -2})
      for (int plus : {1, 3, 7}) {
        add_far_step(f, n++, 5 + plus, wrapping(z, k, plus));
        add_far_step(f, n++, wrapping(z, k, plus), 5 + plus);
        add_transition(f, n++, 8, wrapping(z, k, plus) + 1, "far");
        add_transition(f, n++, wrapping(z, k, plus) + 2, 9, "far");
      }
  for (int edge : {INT_MAX, INT_MIN, -2147483000, 2147483000}) {
    add_far_step(f, n++, edge, 4);
    add_far_step(f, n++, 4, edge);
    add_far_step(f, n++, edge, edge);
    add_transition(f, n++, edge, 6, "far");
    add_transition(f, n++, 6, edge, "far");
  }
  // links whose bars and branches lie far off in every direction
  const long far_units[] = {LONG_MAX, LONG_MIN, 2147483647L, -2147483648L, 1310800L, -1310800L, 262160L};
  for (long u : far_units) {
    const long d = u > 0 ? -1 : 1;  // offsets toward 0, which cannot overflow
    add_link(f, 1, {branch(1, 0, {u, u, u, u + 40 * d}), branch(0, 0, {u + 60 * d, u, u + 60 * d, u + 400 * d})});
    add_link(f, 0, {branch(1, 0, {u, 100, u, 140}), branch(0, 0, {u, 100, u + 400 * d, 100}),
                    branch(0, 1, {u + 80 * d, 100, u + 80 * d, 300})});
    add_link(f, 1, {branch(1, 0, {100, u, 140, u}), branch(0, 0, {100, u, 100, u + 40 * d})});
  }
  const rgb ground = colour(49);
  for (int z : {5, 30, 50}) {
    v.xforms_redraw(z);
    const pixels p = sheet_pixels(s);
    keep(p, "far_z" + std::to_string(z));
    EXPECT_EQ(p.other_than(ground), 0) << "zoom " << z;
  }
}

TEST(CanvasFar, LongColumnDrawsAsItsFirstElements) {
  FORMS_NEED_DISPLAY();
  auto column = [](int steps) {
    visugrafcet* v = new visugrafcet();
    tpen_fichier& f = v->grafcet;
    set_outputs(f, {"lamp"});
    for (int i = 0; i < steps; i++) {
      add_step(f, i == 0 ? 1 : 2, i + 1, 5, 4 * i + 2,
               {tpen_action(0, 1, "1"), tpen_action(0, 4, "X" + std::to_string(i + 1))});
      add_transition(f, i + 1, 5, 4 * i + 4, "X" + std::to_string(i + 1) + " * go");
    }
    return v;
  };
  shown_canvas s(column(1500));
  for (int z : {30, 50}) {
    s.replace(column(1500));
    s.canvas->xforms_redraw(z);
    const pixels long_column = sheet_pixels(s);
    s.replace(column(10));
    s.canvas->xforms_redraw(z);
    const pixels twenty = sheet_pixels(s);
    keep(long_column, "column_z" + std::to_string(z));
    EXPECT_EQ(long_column.differences(twenty), 0) << "zoom " << z;
  }
}

namespace {

// Pointer positions over every element: step and transition centres, and
// the middle of every junction bar and branch segment.
std::vector<std::pair<int, int>> over_every_element(const visugrafcet& v) {
  const tpen_fichier& f = v.grafcet;
  const int z = v.zoom;
  std::vector<std::pair<int, int>> at;
  for (int i = 0; i < f.nb_etapes; i++)
    at.push_back({10 + z * f.table_etapes[i].x - v.decalage_x, 60 + z * f.table_etapes[i].y - v.decalage_y});
  for (int i = 0; i < f.nb_transitions; i++)
    at.push_back({10 + z * f.table_transitions[i].x - v.decalage_x,
                  60 + z * f.table_transitions[i].y - v.decalage_y});
  for (int i = 0; i < f.nb_liens; i++) {
    const lien_graphique& l = f.table_liens[i];
    at.push_back({10 + static_cast<int>(l.mon_x()) * z / 20 - v.decalage_x,
                  60 + static_cast<int>(l.mon_y()) * z / 20 - v.decalage_y});
    for (const lien_graphique_elem& b : l.liste_liens_elem) {
      const std::vector<long> c(b.line.coords.begin(), b.line.coords.end());
      for (std::size_t k = 0; k + 3 < c.size(); k += 2)
        at.push_back({10 + static_cast<int>((c[k] + c[k + 2]) / 2) * z / 20 - v.decalage_x,
                      60 + static_cast<int>((c[k + 1] + c[k + 3]) / 2) * z / 20 - v.decalage_y});
    }
  }
  return at;
}

}  // namespace

TEST(CanvasFar, HoverLeavesNoTrace) {
  FORMS_NEED_DISPLAY();
  shown_canvas s(small_chart());
  visugrafcet& v = *s.canvas;
  const rgb red = colour(88);
  for (int z : {15, 30, 50}) {
    v.xforms_redraw(z);
    v.xforms_hslide(z == 50 ? 40 : 0);
    v.xforms_draw();
    const pixels before = sheet_pixels(s);
    int highlighted = 0;
    for (const auto& p : over_every_element(v)) {
      v.motion(p.first, p.second);
      if (v.type_surligne != 0) highlighted++;
      // and a few pixels aside, over the element's edges
      v.motion(p.first + 3, p.second + 2);
    }
    const pixels during = sheet_pixels(s);
    v.motion(830, 620);  // empty sheet
    EXPECT_EQ(v.type_surligne, 0);
    const pixels after = sheet_pixels(s);
    EXPECT_GT(highlighted, 10) << "zoom " << z;
    EXPECT_EQ(after.differences(before), 0) << "zoom " << z;
    bool red_seen = false;
    for (int x = 10; x < 840 && !red_seen; x++)
      for (int y = 60; y < 630 && !red_seen; y++) red_seen = during.at(x, y) == red;
    EXPECT_TRUE(red_seen) << "zoom " << z;
  }
}

// A step standing on a long branch segment: both turn red under the pointer,
// and both go back when it leaves.
TEST(CanvasFar, OverlappingHighlightsLeaveNoTrace) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  tpen_fichier& f = v.grafcet;
  add_transition(f, 1, 2, 2, "go");
  add_step(f, 2, 1, 7, 5);
  add_link(f, 0, {branch(1, 0, {40, 50, 40, 40}), branch(0, 0, {40, 50, 40, 100, 240, 100})});
  v.xforms_draw();
  const pixels before = sheet_pixels(s);
  const int z = v.zoom;
  v.motion(10 + 7 * z, 60 + 5 * z);
  ASSERT_EQ(v.type_surligne, 1);
  const pixels both = sheet_pixels(s);
  EXPECT_EQ(both.at(10 + 11 * z, 60 + 5 * z), colour(88));  // the segment, far from the step
  v.motion(10 + 7 * z + 2, 60 + 5 * z + 1);  // within both: nothing changes
  EXPECT_EQ(sheet_pixels(s).differences(both), 0);
  v.motion(10 + 20 * z, 60 + 15 * z);
  EXPECT_EQ(sheet_pixels(s).differences(before), 0);
}

// A step dragged off a link: the area it leaves shows the link whole, as a
// redraw of the chart would, before the release redraws everything.
TEST(CanvasFar, DragRestoresWhatTheStepCovered) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  tpen_fichier& f = v.grafcet;
  add_step(f, 1, 1, 4, 1);
  add_transition(f, 1, 4, 3, "go");
  add_step(f, 2, 2, 4, 12);
  f.add_etape_transition_link(0, 0);
  f.add_transition_etape_link(0, 1);
  add_step(f, 2, 3, 4, 7, {tpen_action(0, 1, "1")});  // on the link's branch
  set_outputs(f, {"lamp"});
  v.change_mode(3);
  v.xforms_draw();
  const int z = v.zoom;
  v.motion(10 + 4 * z, 60 + 7 * z);
  ASSERT_EQ(v.type_surligne, 1);
  ASSERT_EQ(v.ident_surligne, 2);
  v.push(10 + 4 * z, 60 + 7 * z);
  v.drag(10 + 14 * z, 60 + 7 * z);
  ASSERT_EQ(f.table_etapes[2].x, 14);
  // the step's old box, left of where its actions were
  const pixels left_behind(s.window.get(), 10 + 4 * z - z / 2, 60 + 7 * z - z / 2, z, z);
  v.xforms_draw();
  const pixels redrawn(s.window.get(), 10 + 4 * z - z / 2, 60 + 7 * z - z / 2, z, z);
  EXPECT_EQ(left_behind.differences(redrawn), 0);
  EXPECT_GT(redrawn.other_than(colour(49)), 0);  // the link's branch runs there
  v.release(0, 0);
}

// Texts of 300,000 characters load, draw at every zoom (cut to what the
// sheet shows) and save back unchanged.
TEST(CanvasFar, HugeTextsDrawCutAndSaveBack) {
  FORMS_NEED_DISPLAY();
  editor_test::temp_dir dir;
  std::string condition = "a";
  while (condition.size() < 300000) condition += " + a";
  const std::string output(300000, 'o');
  const std::string chart =
      "Name: huge\n\nInput:\n\"a\": bool\nEndInput:\n\nOutput:\n\"" + output +
      "\": bool\nEndOutput:\n\nStep:\nIS: 1 2 2 \nAction:\n0 \"N\" : \"" + condition +
      "\"\nEndAction:\nEndStep:\n\nTransition:\n1 2 4 FR: (0) TO: (0)  : \"" + condition +
      "\"\nEndTransition:\n\nLink:\nEndLinkTable:\n\nAssertion:\nEndAssertion:  \n\n";
  editor_test::write_file(dir / "huge.gt", chart);
  visugrafcet* loaded = parse_visugrafcet(dir / "huge.gt");
  ASSERT_NE(loaded, nullptr);
  shown_canvas s(loaded);
  visugrafcet& v = *s.canvas;
  ASSERT_EQ(v.grafcet.table_transitions[0].receptivite, condition);
  for (int z : zooms)
    for (int hx : {0, 37, 4000}) {
      v.xforms_hslide(hx);
      v.xforms_redraw(z);
      v.motion(10 + 2 * z - hx, 60 + 4 * z);  // the transition in red
      v.motion(835, 625);
    }
  v.xforms_hslide(0);
  v.xforms_redraw(30);
  const pixels p = sheet_pixels(s);  // the server has taken every request
  keep(p, "huge_z30");
  // the condition runs from the transition to the sheet's right edge
  int dark = 0;
  for (int x = 700; x < 840; x++)
    for (int y = 165; y < 195; y++) dark += p.at(x, y) != colour(49) ? 1 : 0;
  EXPECT_GT(dark, 20);
  ASSERT_EQ(v.sauve(dir / "again.gt", "huge"), 1);
  EXPECT_TRUE(editor_test::read_file(dir / "again.gt") == chart);  // too long to print
}
