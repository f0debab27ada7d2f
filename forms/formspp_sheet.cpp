// OFL_vision_sheet: clipped line, rectangle, circle, arrow and text primitives.
#include "formspp_sheet.h"

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include <climits>
#include <cmath>

#include "Stringpp.h"

namespace {

const int black = 56;
const double pi = 3.14159265358979323846;

int clamp_int(long long v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// Truncation toward zero that saturates instead of overflowing; NaN gives 0.
long long trunc_ll(double v) {
  if (!(v == v)) return 0;
  if (v >= 9.0e18) return LLONG_MAX / 4;
  if (v <= -9.0e18) return LLONG_MIN / 4;
  return static_cast<long long>(v);
}

}  // namespace

OFL_vision_sheet::OFL_vision_sheet() : left(0), top(0), right(0), bottom(0), colour(black) {}

void OFL_vision_sheet::define(int x, int y, int w, int h, int c) {
  resize(x, y, w, h);
  colour = c;
}

void OFL_vision_sheet::resize(int x, int y, int w, int h) {
  left = x;
  top = y;
  right = clamp_int(static_cast<long long>(x) + w);
  bottom = clamp_int(static_cast<long long>(y) + h);
}

void OFL_vision_sheet::begin(int c) const {
  if (clipped())
    fl_push_clip(left, top, clamp_int(static_cast<long long>(right) - left),
                 clamp_int(static_cast<long long>(bottom) - top));
  fl_color(c);
}

void OFL_vision_sheet::end() const {
  if (clipped()) fl_pop_clip();
}

void OFL_vision_sheet::ofl_line(int x1, int y1, int x2, int y2, int c) const {
  begin(c);
  fl_line(x1, y1, x2, y2);
  end();
}

void OFL_vision_sheet::ofl_dash_line(int x1, int y1, int x2, int y2, int c) const {
  begin(c);
  fl_line_style(FL_DASH, 0, 0);
  fl_line(x1, y1, x2, y2);
  fl_line_style(0, 0, 0);
  end();
}

// A zigzag: a quarter of the way along, pushed sideways by half the length,
// then three quarters of the way, pushed the other way.
void OFL_vision_sheet::ofl_break_line(int x1, int y1, int x2, int y2, int c) const {
  const long long X1 = x1, Y1 = y1, X2 = x2, Y2 = y2;
  const int q1x = clamp_int((3 * X1 + X2 + 2 * (Y1 - Y2)) / 4);
  const int q1y = clamp_int((3 * Y1 + Y2 + 2 * (X2 - X1)) / 4);
  const int q2x = clamp_int((X1 + 3 * X2 + 2 * (Y2 - Y1)) / 4);
  const int q2y = clamp_int((Y1 + 3 * Y2 + 2 * (X1 - X2)) / 4);
  begin(c);
  fl_line(x1, y1, q1x, q1y);
  fl_line(q1x, q1y, q2x, q2y);
  fl_line(q2x, q2y, x2, y2);
  end();
}

void OFL_vision_sheet::ofl_rect(int x, int y, int w, int h, int c) const {
  begin(c);
  fl_rect(x, y, w, h);
  end();
}

void OFL_vision_sheet::ofl_rectf(int x, int y, int w, int h, int c) const {
  begin(c);
  fl_rectf(x, y, w, h);
  end();
}

void OFL_vision_sheet::ofl_rectbound(int x, int y, int w, int h, int c) const {
  begin(c);
  fl_rectf(x, y, w, h);
  fl_color(black);
  fl_rect(x, y, w, h);
  end();
}

void OFL_vision_sheet::ofl_circ(int x, int y, int d, int c) const {
  begin(c);
  fl_arc(x, y, d, d, 0, 360);
  end();
}

void OFL_vision_sheet::ofl_circf(int x, int y, int d, int c) const {
  begin(c);
  fl_pie(x, y, d, d, 0, 360);
  end();
}

void OFL_vision_sheet::ofl_circbound(int x, int y, int d, int c) const {
  begin(c);
  fl_pie(x, y, d, d, 0, 360);
  fl_color(black);
  fl_arc(x, y, d, d, 0, 360);
  end();
}

// A 40-degree sector whose bounding square has its corner at (x2, y2).
void OFL_vision_sheet::ofl_arrowbound(int x1, int y1, int x2, int y2, int c) const {
  const double dx = static_cast<double>(x2) - x1;
  const double dy = static_cast<double>(y2) - y1;
  const double l = std::sqrt(dx * dx + dy * dy);
  const int s = clamp_int(trunc_ll(2 * l));
  const double t = std::atan2(dy, dx) * 180 / pi;
  begin(c);
  fl_pie(x2, y2, s, s, 160 - t, 200 - t);
  end();
}

void OFL_vision_sheet::ofl_drw_arrow_line(int x1, int y1, int x2, int y2, int length,
                                          double angle, int c) const {
  const long long X2 = x2, Y2 = y2;
  long long ax, ay, bx, by;
  if (x1 == x2) {
    const long long s = trunc_ll(std::sin(angle) * length);
    const long long k = trunc_ll(std::cos(angle) * length);
    const long long yb = y1 < y2 ? Y2 - k : Y2 + k;
    ax = X2 - s;
    bx = X2 + s;
    ay = by = yb;
  } else if (y1 == y2) {
    const long long s = trunc_ll(std::sin(angle) * length);
    const long long k = trunc_ll(std::cos(angle) * length);
    ax = bx = x1 < x2 ? X2 - k : X2 + k;
    ay = Y2 - s;
    by = Y2 + s;
  } else {
    const double a = std::atan((static_cast<double>(y2) - y1) / (static_cast<double>(x2) - x1));
    const long long c1 = trunc_ll(std::cos(a - angle) * length);
    const long long s1 = trunc_ll(std::sin(a - angle) * length);
    const long long c2 = trunc_ll(std::cos(a + angle) * length);
    const long long s2 = trunc_ll(std::sin(a + angle) * length);
    if (x1 < x2) {
      ax = X2 - c1;
      ay = Y2 - s1;
      bx = X2 - c2;
      by = Y2 - s2;
    } else {
      ax = X2 + c1;
      ay = Y2 + s1;
      bx = X2 + c2;
      by = Y2 + s2;
    }
  }
  begin(c);
  fl_line(clamp_int(ax), clamp_int(ay), x2, y2);
  fl_line(clamp_int(bx), clamp_int(by), x2, y2);
  fl_line(x1, y1, x2, y2);
  end();
}

void OFL_vision_sheet::ofl_drw_text(int align, int x, int y, int w, int h, int c, int size,
                                    int font, const char* text) const {
  begin(c);
  fl_font(font, size);
  if (text) fl_draw(text, x, y, w, h, static_cast<Fl_Align>(align), nullptr, 1);
  end();
}

void OFL_vision_sheet::ofl_drw_String(int align, int x, int y, int w, int h, int c, int font,
                                      int size, const std::string& text) const {
  char* copy = Stoa(text);
  ofl_drw_text(align, x, y, w, h, c, size, font, copy);
  delete[] copy;
}
