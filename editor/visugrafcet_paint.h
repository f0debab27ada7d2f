// Internal to the canvas: the screen geometry of a view, in 64 bits, and
// the painting of chart elements without any window check (the public
// operations check the window, then paint through these).
#ifndef QOR_VISUGRAFCET_PAINT_H
#define QOR_VISUGRAFCET_PAINT_H

#include <climits>
#include <cstdint>

#include "visugrafcet.h"

namespace canevas {

using i64 = std::int64_t;

inline int to_int(i64 v) {
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

// A link-unit value held in a long, taken at 32 bits.
inline i64 unit(long v) { return to_int(static_cast<i64>(v)); }

// A link's junction bar width, bounded so that products with the zoom fit.
inline i64 width_of(const lien_graphique& l) {
  const i64 w = l.ma_largeur();
  const i64 bound = i64(1) << 40;
  return w > bound ? bound : w < -bound ? -bound : w;
}

// The numbers of the mapping between grid cells, link units and pixels.
struct vue {
  i64 z, sx, sy, hx, hy;
  i64 h, q, e, q3;

  explicit vue(const visugrafcet& v)
      : z(v.zoom),
        sx(v.feuille ? v.feuille->x() : 0),
        sy(v.feuille ? v.feuille->y() : 0),
        hx(v.decalage_x),
        hy(v.decalage_y),
        h(z / 2),
        q(z / 4),
        e(z / 8),
        q3((3 * z) / 4) {}

  // centre of a grid cell in the window
  i64 X(int gx) const { return sx - hx + z * gx; }
  i64 Y(int gy) const { return sy - hy + z * gy; }
  // link units, relative to the sheet
  i64 rx(long v) const { return unit(v) * z / 20 - hx; }
  i64 ry(long v) const { return unit(v) * z / 20 - hy; }

  // grid cell under a pointer position, never below 0
  int cell_x(int px) const { return cell(px, sx, hx); }
  int cell_y(int py) const { return cell(py, sy, hy); }
  // link units under a pointer position, never below 0
  int unit_x(int px) const { return units(px, sx, hx); }
  int unit_y(int py) const { return units(py, sy, hy); }

 private:
  int cell(int p, i64 s, i64 off) const {
    if (z <= 0) return 0;
    const i64 c = (p + h + off - s) / z;
    return c < 0 ? 0 : to_int(c);
  }
  int units(int p, i64 s, i64 off) const {
    if (z <= 0) return 0;
    const i64 c = (p + off - s) * 20 / z;
    return c < 0 ? 0 : to_int(c);
  }
};

bool step_ok(const visugrafcet& v, int i);
bool transition_ok(const visugrafcet& v, int i);
bool link_ok(const visugrafcet& v, int i);

void paint_all(visugrafcet& v);
void paint_step(visugrafcet& v, int step, int colour);
void paint_actions(visugrafcet& v, int step, int colour);
void paint_transition(visugrafcet& v, int transition, int colour);
void paint_link(visugrafcet& v, int link, int with_branches, int colour);
void paint_line(visugrafcet& v, const tpe_graphique& polyline, int kind, int direction);

}  // namespace canevas

#endif
