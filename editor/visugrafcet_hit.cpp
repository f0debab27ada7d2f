// Hit-testing under the pointer: an element hit is drawn highlighted. What
// the highlights paint red is remembered until the next full redraw, so
// that unhighlighting draws all of it afresh.
#include "visugrafcet.h"

#include <vector>

#include "visugrafcet_paint.h"

using namespace canevas;

namespace {
const int rouge = 88;

bool strictly_between(i64 v, i64 a, i64 b) { return a < b ? (a < v && v < b) : (b < v && v < a); }

// What the highlights of one canvas painted red since its last full redraw,
// and what the last hover hit.
struct surlignage {
  const visugrafcet* canvas = nullptr;
  boite area{0, 0, 0, 0};
  std::vector<touche> touches;
};
surlignage etat;

surlignage& etat_de(const visugrafcet& v) {
  if (etat.canvas != &v) {
    etat = surlignage();
    etat.canvas = &v;
  }
  return etat;
}

bool touche_etape(const visugrafcet& v, const vue& g, int i, int px, int py) {
  const tpen_etape& s = v.grafcet.table_etapes[i];
  const i64 left = g.X(s.x) - g.h, top = g.Y(s.y) - g.h;
  return left <= px && px < left + g.z && top <= py && py < top + g.z;
}

bool touche_transition(const visugrafcet& v, const vue& g, int i, int px, int py) {
  const tpen_transition& t = v.grafcet.table_transitions[i];
  const i64 X = g.X(t.x), Y = g.Y(t.y);
  return X - g.z / 3 <= px && px < X + g.z / 3 && Y - g.q <= py && py < Y + g.q;
}

bool touche_barre(const vue& g, const lien_graphique& l, int px, int py) {
  const i64 mx = g.sx + unit(l.mon_x()) * g.z / 20 - g.hx;
  const i64 larg = width_of(l);
  const i64 my = g.sy + unit(l.mon_y()) * g.z / 20 - g.hy;
  return mx + (larg * g.z) / (-40) <= px && px < mx + (larg * g.z) / 40 && my - g.q <= py &&
         py < my + g.q;
}

// Calls hit(k, x1, y1, x2, y2) for every segment k (1-based) of the polyline
// under the pointer, with the red line that shows the hit.
template <class F>
void segments_touches(const vue& g, const tpe_graphique& p, int px, int py, F hit) {
  const std::list<long>& c = p.coords;
  const std::size_t points = c.size() / 2;
  if (points < 2) return;
  const i64 dx = px - g.sx, dy = py - g.sy;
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
        if (g1 < g2)
          hit(seg, X, g.sy + g1 + g.h, X, g.sy + g2 - g.h);
        else
          hit(seg, X, g.sy + g1 - g.h, X, g.sy + g2 + g.h);
      }
    } else if (g1 == g2) {
      if (strictly_between(dx, f1 - g.h, f2 - g.h) && g1 - g.q3 < dy && dy < g1 + g.h)
        hit(seg, X, g.sy + g1, g.sx + f2, g.sy + g2);
    }
  }
}

boite ligne_box(i64 x1, i64 y1, i64 x2, i64 y2) {
  return {(x1 < x2 ? x1 : x2) - 1, (y1 < y2 ? y1 : y2) - 1, (x1 < x2 ? x2 : x1) + 2,
          (y1 < y2 ? y2 : y1) + 2};
}

void peint_segment(visugrafcet& v, i64 x1, i64 y1, i64 x2, i64 y2) {
  ligne(v, x1, y1, x2, y2, rouge);
  note_rouge(v, ligne_box(x1, y1, x2, y2));
}

}  // namespace

void canevas::note_rouge(const visugrafcet& v, const boite& area) {
  surlignage& e = etat_de(v);
  e.area = coupe::reunion(e.area, area);
}

void canevas::oublie_rouge(const visugrafcet& v) {
  if (etat.canvas == &v) etat = surlignage();
}

// The elements under the pointer in the order hover tests them: each link's
// bar, or else each segment hit on each of its branches, then the steps,
// then the transitions.
std::vector<touche> canevas::touches(const visugrafcet& v, int px, int py) {
  std::vector<touche> t;
  const tpen_fichier& f = v.grafcet;
  const vue g(v);
  for (int i = 0; i < f.nb_liens && f.table_liens; i++) {
    const lien_graphique& l = f.table_liens[i];
    if (touche_barre(g, l, px, py)) {
      t.push_back({3, i, 0, 0, 0, 0, 0, 0});
      continue;
    }
    int k = 1;
    for (const lien_graphique_elem& b : l.liste_liens_elem) {
      segments_touches(g, b.line, px, py, [&](int s, i64 x1, i64 y1, i64 x2, i64 y2) {
        t.push_back({3, i, k, s, x1, y1, x2, y2});
      });
      k++;
    }
  }
  for (int i = 0; i < f.nb_etapes && f.table_etapes; i++)
    if (touche_etape(v, g, i, px, py)) t.push_back({1, i, 0, 0, 0, 0, 0, 0});
  for (int i = 0; i < f.nb_transitions && f.table_transitions; i++)
    if (touche_transition(v, g, i, px, py)) t.push_back({2, i, 0, 0, 0, 0, 0, 0});
  return t;
}

bool canevas::deja_surligne(const visugrafcet& v, const std::vector<touche>& t) {
  return !t.empty() && etat.canvas == &v && etat.touches == t && v.type_surligne != 0;
}

void canevas::retient_touches(const visugrafcet& v, std::vector<touche> t) {
  etat_de(v).touches = std::move(t);
}

int visugrafcet::step_xforms_highlight(int step, int px, int py) {
  if (!step_ok(*this, step) || !touche_etape(*this, vue(*this), step, px, py)) return 0;
  if (drawable()) {
    paint_step(*this, step, rouge);
    note_rouge(*this, aire_etape(*this, step));
  }
  return 1;
}

int visugrafcet::trans_xforms_highlight(int transition, int px, int py) {
  if (!transition_ok(*this, transition) || !touche_transition(*this, vue(*this), transition, px, py))
    return 0;
  if (drawable()) {
    paint_transition(*this, transition, rouge);
    note_rouge(*this, aire_transition(*this, transition));
  }
  return 1;
}

int visugrafcet::lien_xforms_highlight(int link, int* segment, int px, int py) {
  if (!link_ok(*this, link)) return -1;
  const lien_graphique& l = grafcet.table_liens[link];
  if (touche_barre(vue(*this), l, px, py)) {
    if (drawable()) {
      paint_link(*this, link, 0, rouge);
      note_rouge(*this, aire_barre(*this, link));
    }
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
  int result = 0;
  int shown = -1;  // the window is checked at the first hit only
  segments_touches(vue(*this), polyline, px, py, [&](int s, i64 x1, i64 y1, i64 x2, i64 y2) {
    result = s;
    if (shown < 0) shown = drawable() ? 1 : 0;
    if (shown == 1) peint_segment(*this, x1, y1, x2, y2);
  });
  return result;
}

// Paints what the pointer hits red, as the hit tests do, and marks the last.
void canevas::surligne(visugrafcet& v, const std::vector<touche>& t) {
  const bool can_draw = v.drawable();
  for (const touche& h : t) {
    v.type_surligne = h.kind;
    v.ident_surligne = h.index;
    if (h.kind == marque_lien) {
      v.branche_surligne = h.branch;
      if (h.branch > 0) v.segment_surligne = h.segment;
    }
    if (!can_draw) continue;
    switch (h.kind) {
      case 1:
        paint_step(v, h.index, rouge);
        note_rouge(v, aire_etape(v, h.index));
        break;
      case 2:
        paint_transition(v, h.index, rouge);
        note_rouge(v, aire_transition(v, h.index));
        break;
      default: {
        if (h.branch == 0) {
          paint_link(v, h.index, 0, rouge);
          note_rouge(v, aire_barre(v, h.index));
        } else {
          peint_segment(v, h.x1, h.y1, h.x2, h.y2);
        }
        break;
      }
    }
  }
}

// What the highlights painted is drawn afresh, so the sheet is again what
// it was before them.
void visugrafcet::xforms_unhighlight() {
  const int kind = type_surligne;
  const int i = ident_surligne;
  type_surligne = 0;
  boite area = etat.canvas == this ? etat.area : boite{0, 0, 0, 0};
  oublie_rouge(*this);
  if (!drawable()) return;
  if (kind == marque_etape && step_ok(*this, i))
    area = coupe::reunion(area, aire_etape(*this, i));
  else if (kind == marque_transition && transition_ok(*this, i))
    area = coupe::reunion(area, aire_transition(*this, i));
  else if (kind == marque_lien && link_ok(*this, i))
    area = coupe::reunion(area, branche_surligne == 0 ? aire_barre(*this, i) : aire_lien(*this, i));
  if (!coupe::vide(area)) restaure(*this, area);
}
