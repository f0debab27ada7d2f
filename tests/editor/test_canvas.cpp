/*
 * Checks a new canvas's starting values and the font size chosen for each zoom.
 */
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "visugrafcet.h"

TEST(Canvas, NewCanvasDefaults) {
  visugrafcet v;
  EXPECT_EQ(v.zoom, 30);
  EXPECT_EQ(v.decalage_x, 0);
  EXPECT_EQ(v.decalage_y, 0);
  EXPECT_EQ(v.mode, 1);
  EXPECT_EQ(v.type_surligne, 0);
  EXPECT_EQ(v.type_source, 0);
  EXPECT_EQ(v.insertion_etape, 1);
  EXPECT_EQ(v.numero_etape, 0);
  EXPECT_EQ(v.numero_transition, 0);
  EXPECT_EQ(v.couleur_fond, 49);
  EXPECT_EQ(v.fl_xforms_objet(), nullptr);
  v.desactivate();  // no sheet: nothing happens
}

TEST(Canvas, FontSizeByZoom) {
  // Each row pairs a zoom with its size and sits on a band's edge: 41 and up give 18, 31 to 40
  // give 14, 21 to 30 give 12, 16 to 20 give 9, 11 to 15 give 7, and 10 or less give 0.
  const int table[][2] = {{50, 18}, {41, 18}, {40, 14}, {31, 14}, {30, 12}, {25, 12}, {21, 12},
                          {20, 9},  {16, 9},  {15, 7},  {11, 7},  {10, 0},  {8, 0},   {5, 0}};
  for (const auto& row : table) EXPECT_EQ(visugrafcet::scale2font_size(row[0]), row[1]) << row[0];
}
