// OFL_vision_sheet: clipped line, rectangle, circle, arrow and text primitives.
#include "formspp_sheet.h"

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "Stringpp.h"
#include "formspp_coupe.h"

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
  if (v <= -9.0e18) return INT64_MIN / 4;
  return static_cast<long long>(v);
}

using coupe::i64;

// Texts longer than this are always cut to what can show: the window system
// refuses requests past a certain size.
const std::size_t texte_long = 1024;

// Printable ASCII without the symbol sign: the toolkit draws each byte as
// one glyph, side by side.
bool texte_simple(const char* t, std::size_t n) {
  for (std::size_t i = 0; i < n; i++) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    if (c < 0x20 || c > 0x7e || c == '@') return false;
  }
  return true;
}

// The advance of every printable character in the current font, kept for
// the last few fonts and drawing drivers seen.
const double* avances() {
  struct table {
    Fl_Graphics_Driver* driver;
    Fl_Font font;
    Fl_Fontsize size;
    double advance[128];
  };
  static table cache[8];
  static int used = 0, next = 0;
  Fl_Graphics_Driver* d = fl_graphics_driver;
  const Fl_Font f = fl_font();
  const Fl_Fontsize s = fl_size();
  for (int i = 0; i < used; i++)
    if (cache[i].driver == d && cache[i].font == f && cache[i].size == s) return cache[i].advance;
  table& t = cache[next];
  next = (next + 1) % 8;
  if (used < 8) used++;
  t.driver = d;
  t.font = f;
  t.size = s;
  for (int c = 0; c < 128; c++) t.advance[c] = c >= 0x20 && c <= 0x7e ? fl_width(static_cast<unsigned>(c)) : 0;
  return t.advance;
}

// Lines split at '\n' only, and no symbols: such a text draws as its lines
// drawn one by one.
bool par_lignes(const char* t, int align) {
  return !(align & (FL_ALIGN_WRAP | FL_ALIGN_CLIP)) && std::strchr(t, '\n') && !std::strchr(t, '@');
}

// The end of a prefix of at most n bytes that does not split a UTF-8 character.
std::size_t coupure_utf8(const char* t, std::size_t n) {
  while (n > 0 && (static_cast<unsigned char>(t[n]) & 0xc0) == 0x80) n--;
  return n;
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

// What can show: the clip box, or without one the window that coordinates
// may reach unchanged.
coupe::boite OFL_vision_sheet::visible() const {
  return clipped() ? coupe::boite{left, top, right, bottom} : coupe::fenetre_sure();
}

// The line's bounding box lies wholly outside what can show.
bool OFL_vision_sheet::misses(i64 x1, i64 y1, i64 x2, i64 y2) const {
  const coupe::boite b{x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, (x1 < x2 ? x2 : x1) + 1,
                       (y1 < y2 ? y2 : y1) + 1};
  return coupe::disjointes(b, visible());
}

// Lines and rectangles that cross the box's margin are cut to it; a sloped
// line is cut only when it reaches past the coordinates the window system
// draws exactly, since cutting moves its pixels by rounding.
bool OFL_vision_sheet::cut_line(i64& x1, i64& y1, i64& x2, i64& y2) const {
  if (misses(x1, y1, x2, y2)) return false;
  const bool sloped = x1 != x2 && y1 != y2;
  if (sloped && coupe::sure(x1) && coupe::sure(y1) && coupe::sure(x2) && coupe::sure(y2)) return true;
  return coupe::segment(coupe::elargie(visible(), coupe::marge), x1, y1, x2, y2);
}

// A dashed line is cut only past the coordinates drawn exactly, and then a
// whole number of dash periods from its start, so that its dashes stay put.
bool OFL_vision_sheet::cut_dash(i64& x1, i64& y1, i64& x2, i64& y2) const {
  if (misses(x1, y1, x2, y2)) return false;
  if (coupe::sure(x1) && coupe::sure(y1) && coupe::sure(x2) && coupe::sure(y2)) return true;
  return coupe::segment_tirets(coupe::elargie(visible(), coupe::marge), coupe::periode_tirets, x1,
                               y1, x2, y2);
}

bool OFL_vision_sheet::cut_rect(i64& x, i64& y, i64& w, i64& h) const {
  if (w <= 0 || h <= 0) return false;
  const coupe::boite v = visible();
  if (coupe::disjointes({x, y, x + w, y + h}, v)) return false;
  return coupe::rectangle(coupe::elargie(v, coupe::marge), x, y, w, h);
}

bool OFL_vision_sheet::shows(i64 x, i64 y, i64 w, i64 h) const {
  return !coupe::disjointes({x, y, x + w, y + h}, visible());
}

void OFL_vision_sheet::segments(const i64* p, int count, int c) const {
  i64 q[12];
  bool any = false;
  for (int k = 0; k < count; k++) {
    i64* s = q + 4 * k;
    for (int j = 0; j < 4; j++) s[j] = p[4 * k + j];
    if (cut_line(s[0], s[1], s[2], s[3]))
      any = true;
    else
      s[0] = INT64_MIN;
  }
  if (!any) return;
  begin(c);
  for (int k = 0; k < count; k++) {
    const i64* s = q + 4 * k;
    if (s[0] != INT64_MIN)
      fl_line(static_cast<int>(s[0]), static_cast<int>(s[1]), static_cast<int>(s[2]),
              static_cast<int>(s[3]));
  }
  end();
}

void OFL_vision_sheet::ofl_line(int x1, int y1, int x2, int y2, int c) const {
  const i64 p[4] = {x1, y1, x2, y2};
  segments(p, 1, c);
}

void OFL_vision_sheet::ofl_dash_line(int x1, int y1, int x2, int y2, int c) const {
  i64 a = x1, b = y1, d = x2, e = y2;
  if (!cut_dash(a, b, d, e)) return;
  begin(c);
  fl_line_style(FL_DASH, 0, 0);
  fl_line(static_cast<int>(a), static_cast<int>(b), static_cast<int>(d), static_cast<int>(e));
  fl_line_style(0, 0, 0);
  end();
}

// A zigzag: a quarter of the way along, pushed sideways by half the length,
// then three quarters of the way, pushed the other way.
void OFL_vision_sheet::ofl_break_line(int x1, int y1, int x2, int y2, int c) const {
  const long long X1 = x1, Y1 = y1, X2 = x2, Y2 = y2;
  const i64 q1x = (3 * X1 + X2 + 2 * (Y1 - Y2)) / 4;
  const i64 q1y = (3 * Y1 + Y2 + 2 * (X2 - X1)) / 4;
  const i64 q2x = (X1 + 3 * X2 + 2 * (Y2 - Y1)) / 4;
  const i64 q2y = (Y1 + 3 * Y2 + 2 * (X1 - X2)) / 4;
  const i64 p[12] = {x1, y1, q1x, q1y, q1x, q1y, q2x, q2y, q2x, q2y, x2, y2};
  segments(p, 3, c);
}

void OFL_vision_sheet::ofl_rect(int x, int y, int w, int h, int c) const {
  i64 X = x, Y = y, W = w, H = h;
  if (!cut_rect(X, Y, W, H)) return;
  begin(c);
  fl_rect(static_cast<int>(X), static_cast<int>(Y), static_cast<int>(W), static_cast<int>(H));
  end();
}

void OFL_vision_sheet::ofl_rectf(int x, int y, int w, int h, int c) const {
  i64 X = x, Y = y, W = w, H = h;
  if (!cut_rect(X, Y, W, H)) return;
  begin(c);
  fl_rectf(static_cast<int>(X), static_cast<int>(Y), static_cast<int>(W), static_cast<int>(H));
  end();
}

void OFL_vision_sheet::ofl_rectbound(int x, int y, int w, int h, int c) const {
  i64 X = x, Y = y, W = w, H = h;
  if (!cut_rect(X, Y, W, H)) return;
  begin(c);
  fl_rectf(static_cast<int>(X), static_cast<int>(Y), static_cast<int>(W), static_cast<int>(H));
  fl_color(black);
  fl_rect(static_cast<int>(X), static_cast<int>(Y), static_cast<int>(W), static_cast<int>(H));
  end();
}

// Circles and wedges are left out when they cannot show; the toolkit
// bounds the others itself.
void OFL_vision_sheet::ofl_circ(int x, int y, int d, int c) const {
  if (!shows(x, y, i64(d) + 1, i64(d) + 1)) return;
  begin(c);
  fl_arc(x, y, d, d, 0, 360);
  end();
}

void OFL_vision_sheet::ofl_circf(int x, int y, int d, int c) const {
  if (!shows(x, y, i64(d) + 1, i64(d) + 1)) return;
  begin(c);
  fl_pie(x, y, d, d, 0, 360);
  end();
}

void OFL_vision_sheet::ofl_circbound(int x, int y, int d, int c) const {
  if (!shows(x, y, i64(d) + 1, i64(d) + 1)) return;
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
  if (!shows(x2, y2, i64(s) + 1, i64(s) + 1)) return;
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
  const i64 p[12] = {ax, ay, x2, y2, bx, by, x2, y2, x1, y1, x2, y2};
  segments(p, 3, c);
}

// A text is handed over whole only when all of it lies near the box;
// otherwise only the characters that can show are, placed where the whole
// text would have put them. A text of several lines is drawn line by line,
// as the toolkit lays them out, so that far lines never reach it.
void OFL_vision_sheet::ofl_drw_text(int align, int x, int y, int w, int h, int c, int size,
                                    int font, const char* text) const {
  const coupe::boite v = visible();
  const i64 haut = coupe::marge + 2 * static_cast<i64>(size > 0 ? size : 0);
  const bool lines = text && par_lignes(text, align);
  if (text && !lines && (i64(y) - haut >= v.bottom || i64(y) + h + haut <= v.top)) return;
  begin(c);
  fl_font(font, size);
  if (lines)
    draw_lines(align, x, y, w, h, text);
  else if (text)
    draw_cut(align, x, y, w, h, text);
  end();
}

// Each line is placed in a box of its own height, top-aligned, where the
// whole block puts it; only the lines that reach the box are drawn.
void OFL_vision_sheet::draw_lines(int align, int x, int y, int w, int h, const char* text) const {
  const std::size_t n = std::strlen(text);
  i64 count = 1;
  for (std::size_t i = 0; i + 1 < n; i++)
    if (text[i] == '\n') count++;
  const i64 height = fl_height();
  const coupe::boite v = coupe::elargie(visible(), coupe::marge);
  const int line_align = (align & ~FL_ALIGN_BOTTOM) | FL_ALIGN_TOP;
  i64 bottom = coupe::premiere_ligne(align, y, h, count, height);
  const char* p = text;
  for (i64 k = 0; k < count && bottom - height < v.bottom; k++, bottom += height) {
    const char* e = std::strchr(p, '\n');
    if (!e) e = text + n;
    if (bottom > v.top) {
      const std::string line(p, static_cast<std::size_t>(e - p));
      draw_cut(line_align, x, static_cast<int>(bottom - height), w, static_cast<int>(height),
               line.c_str());
    }
    p = *e ? e + 1 : e;
  }
}

void OFL_vision_sheet::draw_cut(int align, int x, int y, int w, int h, const char* text) const {
  const Fl_Align a = static_cast<Fl_Align>(align);
  const std::size_t n = std::strlen(text);
  const coupe::boite v = coupe::elargie(visible(), coupe::marge);
  const bool box_sure =
      coupe::sure(x) && coupe::sure(y) && coupe::sure(i64(x) + w) && coupe::sure(i64(y) + h);
  if (!texte_simple(text, n) || (align & (FL_ALIGN_WRAP | FL_ALIGN_CLIP))) {
    if (!box_sure) return;
    if (n <= texte_long) {
      fl_draw(text, x, y, w, h, a, nullptr, 1);
    } else {
      const std::string head(text, coupure_utf8(text, texte_long));
      fl_draw(head.c_str(), x, y, w, h, a, nullptr, 1);
    }
    return;
  }
  const double* adv = avances();
  double largeur = 0;
  for (std::size_t i = 0; i < n; i++) largeur += adv[static_cast<unsigned char>(text[i])];
  const i64 start = coupe::debut_texte(align, x, w, largeur);
  if (box_sure && n <= texte_long && start >= v.left && start + static_cast<i64>(largeur) <= v.right) {
    fl_draw(text, x, y, w, h, a, nullptr, 1);
    return;
  }
  coupe::morceau m;
  if (!coupe::sure(y) || !coupe::sure(i64(y) + h) ||
      !coupe::morceau_visible(reinterpret_cast<const unsigned char*>(text), n, adv, start, v.left,
                              v.right, m))
    return;
  const std::string part(text + m.first, m.count);
  const int left_align = (align & ~(FL_ALIGN_LEFT | FL_ALIGN_RIGHT)) | FL_ALIGN_LEFT;
  fl_draw(part.c_str(), static_cast<int>(m.x), y, static_cast<int>(v.right - m.x), h,
          static_cast<Fl_Align>(left_align), nullptr, 1);
}

void OFL_vision_sheet::ofl_drw_String(int align, int x, int y, int w, int h, int c, int font,
                                      int size, const std::string& text) const {
  char* copy = Stoa(text);
  ofl_drw_text(align, x, y, w, h, c, size, font, copy);
  delete[] copy;
}
