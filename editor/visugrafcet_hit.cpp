// Hit-testing under the pointer: an element hit is drawn highlighted.
#include "visugrafcet.h"

#include "visugrafcet_paint.h"

using namespace canevas;

namespace {
const int rouge = 88;

bool strictly_between(i64 v, i64 a, i64 b) { return a < b ? (a < v && v < b) : (b < v && v < a); }
}  // namespace

int visugrafcet::step_xforms_highlight(int step, int px, int py) {
  if (!step_ok(*this, step)) return 0;
  const vue g(*this);
  const tpen_etape& s = grafcet.table_etapes[step];
  const i64 left = g.X(s.x) - g.h, top = g.Y(s.y) - g.h;
  if (!(left <= px && px < left + g.z && top <= py && py < top + g.z)) return 0;
  if (drawable()) paint_step(*this, step, rouge);
  return 1;
}

int visugrafcet::trans_xforms_highlight(int transition, int px, int py) {
  if (!transition_ok(*this, transition)) return 0;
  const vue g(*this);
  const tpen_transition& t = grafcet.table_transitions[transition];
  const i64 X = g.X(t.x), Y = g.Y(t.y);
  if (!(X - g.z / 3 <= px && px < X + g.z / 3 && Y - g.q <= py && py < Y + g.q)) return 0;
  if (drawable()) paint_transition(*this, transition, rouge);
  return 1;
}

int visugrafcet::lien_xforms_highlight(int link, int* segment, int px, int py) {
  if (!link_ok(*this, link)) return -1;
  const vue g(*this);
  const lien_graphique& l = grafcet.table_liens[link];
  const i64 mx = g.sx + unit(l.mon_x()) * g.z / 20 - g.hx;
  const i64 larg = width_of(l);
  const i64 my = g.sy + unit(l.mon_y()) * g.z / 20 - g.hy;
  if (mx + (larg * g.z) / (-40) <= px && px < mx + (larg * g.z) / 40 && my - g.q <= py &&
      py < my + g.q) {
    if (drawable()) paint_link(*this, link, 0, rouge);
    return 0;
  }
  int result = -1;
  int k = 1;
  for (const lien_graphique_elem& b : l.liste_liens_elem) {
    const int s = subline_xforms_highlight(b.line, px, py);
    if (s != 0) {
      result = k;
      if (segment) *segment = s;
    }
    k++;
  }
  return result;
}

int visugrafcet::subline_xforms_highlight(const tpe_graphique& polyline, int px, int py) {
  const vue g(*this);
  const std::list<long>& c = polyline.my_coords();
  const std::size_t points = c.size() / 2;
  if (points < 2) return 0;
  const i64 dx = px - g.sx, dy = py - g.sy;
  int shown = -1;  // the window is checked at the first hit only
  auto can_draw = [&] {
    if (shown < 0) shown = drawable() ? 1 : 0;
    return shown == 1;
  };
  int result = 0;
  auto it = c.begin();
  long x1 = *it++;
  long y1 = *it++;
  for (std::size_t k = 1; k < points; k++) {
    const long x2 = *it++;
    const long y2 = *it++;
    const i64 f1 = g.rx(x1), g1 = g.ry(y1), f2 = g.rx(x2), g2 = g.ry(y2);
    x1 = x2;
    y1 = y2;
    if (f1 <= 0 || g1 <= 0 || f2 <= 0 || g2 <= 0) continue;
    const int seg = static_cast<int>(k);
    const i64 X = g.sx + f1;
    if (f1 == f2) {
      if (strictly_between(dy, g1 - g.h, g2 - g.h) && f1 - g.q3 < dx && dx < f1 + g.h) {
        result = seg;
        if (!can_draw()) continue;
        if (g1 < g2)
          ligne(*this, X, g.sy + g1 + g.h, X, g.sy + g2 - g.h, rouge);
        else
          ligne(*this, X, g.sy + g1 - g.h, X, g.sy + g2 + g.h, rouge);
      }
    } else if (g1 == g2) {
      if (strictly_between(dx, f1 - g.h, f2 - g.h) && g1 - g.q3 < dy && dy < g1 + g.h) {
        result = seg;
        if (can_draw()) ligne(*this, X, g.sy + g1, g.sx + f2, g.sy + g2, rouge);
      }
    }
  }
  return result;
}

// The highlighted element's area is drawn afresh, so the sheet is again
// what it was before the highlight.
void visugrafcet::xforms_unhighlight() {
  const int kind = type_surligne;
  const int i = ident_surligne;
  type_surligne = 0;
  if (!drawable()) return;
  if (kind == 1 && step_ok(*this, i))
    restaure(*this, aire_etape(*this, i));
  else if (kind == 2 && transition_ok(*this, i))
    restaure(*this, aire_transition(*this, i));
  else if (kind == 3 && link_ok(*this, i))
    restaure(*this, branche_surligne == 0 ? aire_barre(*this, i) : aire_lien(*this, i));
}
