// Free drawing helpers and the point-on-segment test.
#include "formspp.h"

#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

#include "Stringpp.h"

namespace {
// Colour index of the outline that fl_rectbound draws.
const int black = 56;
}

// fl_pie from 0 to 360 degrees fills the ellipse inscribed in the box, and the colour stays
// current afterwards.
void fl_ovalf(int x, int y, int w, int h, unsigned colour) {
  fl_color(static_cast<Fl_Color>(colour));
  fl_pie(x, y, w, h, 0, 360);
}

void fl_ovalf(int x, int y, int w, int h, int colour) {
  fl_ovalf(x, y, w, h, static_cast<unsigned>(colour));
}

void fl_circf(int x, int y, int d, unsigned colour) { fl_ovalf(x, y, d, d, colour); }

void fl_circf(int x, int y, int d, int colour) {
  fl_ovalf(x, y, d, d, static_cast<unsigned>(colour));
}

// The fill comes first, so the black outline stays on top of it.
void fl_rectbound(int x, int y, int w, int h, int colour) {
  fl_color(colour);
  fl_rectf(x, y, w, h);
  fl_color(black);
  fl_rect(x, y, w, h);
}

void fl_rectbound(int& x, int& y, int& w, int& h, unsigned& colour) {
  fl_rectbound(x, y, w, h, static_cast<int>(colour));
}

void fl_line(int x1, int y1, int x2, int y2, unsigned colour) {
  fl_color(static_cast<Fl_Color>(colour));
  fl_line(x1, y1, x2, y2);
}

void fl_line(int x1, int y1, int x2, int y2, unsigned& colour) {
  const unsigned c = colour;
  // c + 0u is an rvalue, which cannot bind to unsigned&, so this calls the by-value overload
  // rather than itself.
  fl_line(x1, y1, x2, y2, c + 0u);
}

void fl_drw_String(unsigned align, int x, int y, int w, int h, unsigned colour, int size,
                   int font, const std::string& text) {
  fl_font(font, size);
  fl_color(static_cast<Fl_Color>(colour));
  // Stoa's copy is freed with delete[], and a null copy draws nothing.
  char* copy = Stoa(text);
  if (copy) fl_draw(copy, x, y, w, h, static_cast<Fl_Align>(align), nullptr, 1);
  delete[] copy;
}

namespace {
bool between(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }
}  // namespace

int point_dans_segment(double px, double py, double x1, double y1, double x2, double y2,
                       double tol) {
  const double eps = 1e-10;
  if (std::fabs(x1 - x2) <= eps) return between(py, y1, y2) && std::fabs(px - x1) < tol;
  if (std::fabs(y1 - y2) <= eps) return between(px, x1, x2) && std::fabs(py - y1) < tol;
  // A sloped segment also needs the point inside its bounding box, so a point past either end is
  // rejected even within tol.
  if (!between(px, x1, x2) || !between(py, y1, y2)) return 0;
  // Perpendicular distance is the cross product over the length: for (0,0)-(4,4) and point (2,3),
  // |(-4)(2) - (-4)(3)| = 4, over sqrt(32), gives about 0.71.
  const double dist = std::fabs((y1 - y2) * (px - x1) - (x1 - x2) * (py - y1)) /
                      std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
  return dist < tol;
}
