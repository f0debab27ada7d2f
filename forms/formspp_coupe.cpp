// Cutting segments, rectangles and texts to a box.
#include "formspp_coupe.h"

#include <FL/Enumerations.H>

namespace coupe {

namespace {

i64 mini(i64 a, i64 b) { return a < b ? a : b; }
i64 maxi(i64 a, i64 b) { return a > b ? a : b; }

// a + (b - a) * num / den, rounded to the nearest, without overflow.
i64 le_long(i64 a, i64 b, i64 num, i64 den) {
  const __int128 p = static_cast<__int128>(b - a) * num;
  __int128 q = p / den;
  const __int128 r = p % den;
  const __int128 r2 = (r < 0 ? -r : r) * 2;
  const __int128 d = den < 0 ? -static_cast<__int128>(den) : den;
  if (r2 >= d) q += ((p < 0) != (den < 0)) ? -1 : 1;
  return a + static_cast<i64>(q);
}

enum { gauche = 1, droite = 2, haut = 4, bas = 8 };

int code(const boite& b, i64 x, i64 y) {
  int c = 0;
  if (x < b.left) c |= gauche;
  else if (x >= b.right) c |= droite;
  if (y < b.top) c |= haut;
  else if (y >= b.bottom) c |= bas;
  return c;
}

}  // namespace

boite intersection(const boite& a, const boite& b) {
  return {maxi(a.left, b.left), maxi(a.top, b.top), mini(a.right, b.right), mini(a.bottom, b.bottom)};
}

boite reunion(const boite& a, const boite& b) {
  if (vide(a)) return b;
  if (vide(b)) return a;
  return {mini(a.left, b.left), mini(a.top, b.top), maxi(a.right, b.right), maxi(a.bottom, b.bottom)};
}

// Cohen-Sutherland, with each new end computed exactly from the original
// segment, so that cutting twice gives the same ends.
bool segment(const boite& b, i64& x1, i64& y1, i64& x2, i64& y2) {
  if (vide(b)) return false;
  const i64 ax = x1, ay = y1, bx = x2, by = y2;
  int c1 = code(b, x1, y1), c2 = code(b, x2, y2);
  for (int pass = 0; pass < 8; pass++) {
    if (!(c1 | c2)) return true;
    if (c1 & c2) return false;
    const int c = c1 ? c1 : c2;
    i64 x, y;
    if (c & haut) {
      y = b.top;
      x = ay == by ? ax : le_long(ax, bx, y - ay, by - ay);
    } else if (c & bas) {
      y = b.bottom - 1;
      x = ay == by ? ax : le_long(ax, bx, y - ay, by - ay);
    } else if (c & droite) {
      x = b.right - 1;
      y = ax == bx ? ay : le_long(ay, by, x - ax, bx - ax);
    } else {
      x = b.left;
      y = ax == bx ? ay : le_long(ay, by, x - ax, bx - ax);
    }
    if (c == c1) {
      x1 = x;
      y1 = y;
      c1 = code(b, x1, y1);
    } else {
      x2 = x;
      y2 = y;
      c2 = code(b, x2, y2);
    }
  }
  return !(c1 | c2);
}

bool segment_tirets(const boite& b, i64 periode, i64& x1, i64& y1, i64& x2, i64& y2) {
  const i64 ax = x1, ay = y1, bx = x2, by = y2;
  if (!segment(b, x1, y1, x2, y2)) return false;
  if (periode <= 0) return true;
  const i64 dx = bx - ax, dy = by - ay;
  // t % periode has the sign of t: the cut end moves back toward the first
  if ((dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy)) {
    const i64 t = x1 - ax;
    x1 = ax + t - t % periode;
    y1 = ay == by ? ay : le_long(ay, by, x1 - ax, dx);
  } else {
    const i64 t = y1 - ay;
    y1 = ay + t - t % periode;
    x1 = ax == bx ? ax : le_long(ax, bx, y1 - ay, dy);
  }
  return true;
}

bool rectangle(const boite& b, i64& x, i64& y, i64& w, i64& h) {
  const boite r = intersection(b, {x, y, x + w, y + h});
  if (vide(r)) return false;
  x = r.left;
  y = r.top;
  w = r.right - r.left;
  h = r.bottom - r.top;
  return true;
}

// As the toolkit places a line of text in its box.
i64 debut_texte(int align, i64 x, i64 w, double largeur) {
  const i64 l = static_cast<i64>(largeur + .5);
  if (align & FL_ALIGN_LEFT) return x;
  if (align & FL_ALIGN_RIGHT) return x + w - l;
  return x + (w - l) / 2;
}

// Bottom wins over top; a centred block rounds toward zero, as the toolkit's
// int arithmetic does.
i64 premiere_ligne(int align, i64 y, i64 h, i64 lignes, i64 hauteur) {
  if (align & FL_ALIGN_BOTTOM) return y + h - (lignes - 1) * hauteur;
  if (align & FL_ALIGN_TOP) return y + hauteur;
  return y + (h - lignes * hauteur) / 2 + hauteur;
}

bool morceau_visible(const unsigned char* text, std::size_t n, const double* advance, i64 start,
                     i64 left, i64 right, morceau& m) {
  double at = static_cast<double>(start);
  std::size_t i = 0;
  // characters ending before left
  while (i < n && at + advance[text[i]] <= static_cast<double>(left)) at += advance[text[i++]];
  if (i == n || at >= static_cast<double>(right)) return false;
  m.first = i;
  m.x = static_cast<i64>(at);
  while (i < n && at < static_cast<double>(right)) at += advance[text[i++]];
  m.count = i - m.first;
  return true;
}

}  // namespace coupe
