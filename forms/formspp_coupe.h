// Cutting drawing coordinates to a box before they reach the window system,
// whose coordinates are 16 bits wide: what lies far away would otherwise
// wrap around onto the window.
#ifndef QOR_FORMSPP_COUPE_H
#define QOR_FORMSPP_COUPE_H

#include <cstddef>
#include <cstdint>

namespace coupe {

using i64 = std::int64_t;

// Coordinates of magnitude below this are drawn exactly by the window
// system, so they pass unchanged.
const i64 sur = 16384;
// What a cut keeps around its box: enough for a glyph's overhang, and never
// inside the box, so a cut end is never seen.
const i64 marge = 128;

// right and bottom exclusive
struct boite {
  i64 left, top, right, bottom;
};

// The window within which coordinates pass unchanged.
inline boite fenetre_sure() { return {-sur + 1, -sur + 1, sur, sur}; }
inline boite elargie(const boite& b, i64 m) { return {b.left - m, b.top - m, b.right + m, b.bottom + m}; }
inline bool vide(const boite& b) { return b.left >= b.right || b.top >= b.bottom; }
inline bool disjointes(const boite& a, const boite& b) {
  return vide(a) || vide(b) || a.right <= b.left || b.right <= a.left || a.bottom <= b.top ||
         b.bottom <= a.top;
}
boite intersection(const boite& a, const boite& b);
boite reunion(const boite& a, const boite& b);
inline bool sure(i64 v) { return v > -sur && v < sur; }

// The segment's ends that lie outside b are moved onto b's border, along the
// segment; false when no part of it lies in b. An axis-parallel segment
// keeps its line exactly; a sloped one keeps it to the nearest pixel.
bool segment(const boite& b, i64& x1, i64& y1, i64& x2, i64& y2);

// FL_DASH at line width 0 on X11 draws 3 pixels on and 1 off, counted from
// the line's first end along its longer axis: a period of 4 (measured under
// Xvfb).
const i64 periode_tirets = 4;

// As segment, then the first end is moved back along the segment to a whole
// number of periods from where it was, so that a dash pattern counted from
// it keeps its phase inside b.
bool segment_tirets(const boite& b, i64 periode, i64& x1, i64& y1, i64& x2, i64& y2);

// The rectangle (x, y, w, h) intersected with b; false when that is empty.
bool rectangle(const boite& b, i64& x, i64& y, i64& w, i64& h);

// Where a one-line text of n characters, each advancing by the width its
// table gives, is drawn in the box (x, w) with the toolkit's horizontal
// alignment: the left edge of its first character.
i64 debut_texte(int align, i64 x, i64 w, double largeur);

// Where the toolkit puts the first of a block of lines, each hauteur high,
// in the box (y, h) with its vertical alignment: the bottom of that line.
i64 premiere_ligne(int align, i64 y, i64 h, i64 lignes, i64 hauteur);

// The characters of such a text that can show between left and right:
// first and count, and the left edge of the first one. False when none can.
struct morceau {
  std::size_t first, count;
  i64 x;
};
bool morceau_visible(const unsigned char* text, std::size_t n, const double* advance, i64 start,
                     i64 left, i64 right, morceau& m);

}  // namespace coupe

#endif
