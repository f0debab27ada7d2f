// Internal to the canvas: the screen geometry of a view, in 64 bits, and
// the painting of chart elements without any window check (the public
// operations check the window, then paint through these).
#ifndef QOR_VISUGRAFCET_PAINT_H
#define QOR_VISUGRAFCET_PAINT_H

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "formspp_coupe.h"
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

using coupe::boite;

// Kinds of marked elements, and of what a restore leaves out.
const int marque_etape = 1;
const int marque_transition = 2;
const int marque_lien = 3;
const int marque_actions = 4;  // a step's actions, apart from its box

// Left and width of a link's junction bar relative to the sheet, cut at the
// sheet's left edge, and its height.
struct barre {
  i64 L, W, T;
  barre(const vue& g, const lien_graphique& l) {
    const i64 mx = unit(l.mon_x());
    const i64 larg = width_of(l);
    L = (mx * g.z - (larg * g.z) / 2) / 20 - g.hx;
    W = (larg * g.z) / 20;
    if (L < 0) {
      W += L;
      L = 0;
    }
    T = unit(l.mon_y()) * g.z / 20 - g.hy;
  }
};

// The width of an action's output box for a name of that many characters.
inline i64 largeur_sortie(const vue& g, std::size_t length) {
  const i64 w = (g.z * static_cast<i64>(length) * 2) / 5;
  return w > 3 * g.z ? w : 3 * g.z;
}

// The length of the output name an action shows ("?" for none).
inline std::size_t longueur_sortie(const tpen_fichier& f, int o) {
  if (o < 0 || o >= f.nb_outputs || !f.table_outputs) return 1;
  return f.table_outputs[o].nom_variable.size();
}

// The sheet widget's box in the window.
boite feuille(const visugrafcet& v);
// Where drawing can show now: the sheet, or the part of it being restored.
boite zone_visible(const visugrafcet& v);
// The zone in link units, wide enough that every branch segment whose
// pixels (its arrowhead included) may show in the zone meets it.
boite zone_unites(const visugrafcet& v);
// Holds the zone of a whole redraw or restore (the sheet within area) while
// it runs, so that each element need not work it out again.
struct zone_fixee {
  const boite zone;
  const boite unites;  // the zone in link units, see zone_unites
  const zone_fixee* const avant;
  zone_fixee(const visugrafcet& v, const boite& area);
  ~zone_fixee();
  zone_fixee(const zone_fixee&) = delete;
  zone_fixee& operator=(const zone_fixee&) = delete;
};

// What an element draws lies within its area (window pixels, right and
// bottom exclusive); an element whose area misses the visible zone is left
// out. The areas are generous: a text counts two font sizes a character.
boite aire_etape(const visugrafcet& v, int step);  // box, marks and number
boite aire_actions(const visugrafcet& v, int step);
boite aire_transition(const visugrafcet& v, int transition);
boite aire_lien(const visugrafcet& v, int link);  // junction bar and branches
boite aire_barre(const visugrafcet& v, int link);

// Draws afresh, from the background up, what lies in area on the sheet,
// leaving out one element: kind 1 a step's box, 2 a transition, 3 a link,
// 4 a step's actions, 0 nothing.
void restaure(visugrafcet& v, const boite& area, int kind = 0, int index = -1);

// Lines and rectangles from 64-bit positions: those far off are cut to the
// sheet before they reach it.
void ligne(const visugrafcet& v, i64 x1, i64 y1, i64 x2, i64 y2, int colour);
void rectf(const visugrafcet& v, i64 x, i64 y, i64 w, i64 h, int colour);

// One element under the pointer: kind 1 a step, 2 a transition, 3 a link,
// whose junction bar (branch 0) or branch segment is hit; for a segment, the
// red line that shows it.
struct touche {
  int kind, index, branch, segment;
  i64 x1, y1, x2, y2;
  bool operator==(const touche& o) const {
    return kind == o.kind && index == o.index && branch == o.branch && segment == o.segment &&
           x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
  }
};
// Everything under the pointer, in the order hover tests it; nothing drawn.
std::vector<touche> touches(const visugrafcet& v, int px, int py);
// Paints them red as the hit tests would, and marks the last.
void surligne(visugrafcet& v, const std::vector<touche>& t);
// True when the last hover hit the same and the highlight still shows.
bool deja_surligne(const visugrafcet& v, const std::vector<touche>& t);
void retient_touches(const visugrafcet& v, std::vector<touche> t);
// What was painted red since the last full redraw, which forgets it.
void note_rouge(const visugrafcet& v, const boite& area);
void oublie_rouge(const visugrafcet& v);

bool step_ok(const visugrafcet& v, int i);
bool transition_ok(const visugrafcet& v, int i);
bool link_ok(const visugrafcet& v, int i);

void paint_all(visugrafcet& v);
// Every element but the one left out (kinds as for restaure).
void paint_elements(visugrafcet& v, int kind, int index);
void paint_step(visugrafcet& v, int step, int colour);
void paint_actions(visugrafcet& v, int step, int colour);
void paint_transition(visugrafcet& v, int transition, int colour);
void paint_link(visugrafcet& v, int link, int with_branches, int colour);
void paint_line(visugrafcet& v, const tpe_graphique& polyline, int kind, int direction);

}  // namespace canevas

#endif
