// Real pixels of the drawn chart, read back from the shown window; the
// whole sheet is written as a PPM image when QOR_CANVAS_SCREENSHOT names a
// file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include <FL/fl_draw.H>

#include "canvas_test_support.h"

using namespace canvas_test;


TEST(CanvasPixels, StepsTransitionsClipAndHighlight) {
  FORMS_NEED_DISPLAY();
  shown_canvas s;
  visugrafcet& v = *s.canvas;
  tpen_fichier& f = v.grafcet;
  add_step(f, 2, 1, 2, 3);
  add_transition(f, 1, 4, 5, "go");
  add_step(f, 2, 2, 0, 8);  // box from x -5: cut at the sheet's edge (10)
  v.xforms_draw();
  Fl::flush();
  const pixels p(s.window.get());
  const rgb white = colour(255), black = colour(56), red = colour(88), ground = colour(49);
  // step box (55, 135) 30 by 30: white inside, black frame
  EXPECT_EQ(p.at(58, 160), white);
  EXPECT_EQ(p.at(55, 150), black);
  EXPECT_EQ(p.at(84, 150), black);
  EXPECT_EQ(p.at(85, 150), ground);
  // transition bar (120, 208) 20 by 5
  EXPECT_EQ(p.at(125, 210), black);
  EXPECT_EQ(p.at(125, 214), ground);
  // the cut step: white on the sheet, nothing left of it
  EXPECT_EQ(p.at(12, 300), white);
  EXPECT_NE(p.at(8, 300), white);
  EXPECT_NE(p.at(8, 300), black);

  // hovering the step fills it red
  v.motion(60, 140);
  Fl::flush();
  EXPECT_EQ(pixels(s.window.get()).at(58, 160), red);
  v.motion(400, 400);
  Fl::flush();
  EXPECT_EQ(pixels(s.window.get()).at(58, 160), white);
}

TEST(CanvasPixels, Screenshot) {
  FORMS_NEED_DISPLAY();
  const char* out = std::getenv("QOR_CANVAS_SCREENSHOT");
  if (!out || !*out) GTEST_SKIP() << "set QOR_CANVAS_SCREENSHOT to a .ppm file to write one";
  shown_canvas s(small_chart());
  visugrafcet& v = *s.canvas;
  v.xforms_draw();
  v.motion(10 + 30 * 6, 60 + 30 * 12);  // the last transition in red
  Fl::flush();
  const pixels p(s.window.get());
  std::ofstream o(out, std::ios::binary);
  o << "P6\n" << p.w << " " << p.h << "\n255\n";
  o.write(reinterpret_cast<const char*>(p.data.data()), static_cast<std::streamsize>(p.data.size()));
  EXPECT_TRUE(o.good());
}
