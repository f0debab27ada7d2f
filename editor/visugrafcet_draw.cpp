// Drawing of the chart on the sheet: the full redraw and each element in a
// given colour. Elements whose area misses the visible zone are left out.
#include "visugrafcet.h"

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include "Stringpp_numbers.h"
#include "visugrafcet_paint.h"

namespace canevas {

namespace {
// Colour indices for the vision calls: noir is used for outlines, names, link lines and bars, and
// bleu only for the stem under an action condition. police is the font passed with every text.
const int noir = 56;
const int bleu = 216;
const int police = 8;

// Every coordinate given to vision goes through this narrowing. The callers below first check that
// values fit an int, or cut them to the sheet.
int I(i64 v) { return to_int(v); }

// An output index outside the table, or a missing table, gives the name "?" instead of a read past
// the table.
std::string nom_sortie(const tpen_fichier& f, int o) {
  if (o < 0 || o >= f.nb_outputs || !f.table_outputs) return "?";
  return f.table_outputs[o].nom_variable;
}

// True when the element's area and the visible zone share no point; the paint functions then
// return before drawing anything.
bool hors_zone(const visugrafcet& v, const boite& aire) {
  return coupe::disjointes(aire, zone_visible(v));
}

// The box of a rectangle given by its corner and size, cut to the sheet
// when it reaches far off.
bool coupe_rect(const visugrafcet& v, i64& x, i64& y, i64& w, i64& h) {
  // A rectangle with no width or height draws nothing. When every edge fits an int it is drawn as
  // given. Otherwise it is cut to the sheet widened by coupe::marge, and the result of that cut
  // decides whether it is drawn.
  if (w <= 0 || h <= 0) return false;
  if (x >= INT_MIN && x + w <= INT_MAX && y >= INT_MIN && y + h <= INT_MAX) return true;
  return coupe::rectangle(coupe::elargie(feuille(v), coupe::marge), x, y, w, h);
}

// The outline, plain and filled rectangle helpers differ only in the vision call, and each goes
// through coupe_rect first.
void rectbound(const visugrafcet& v, i64 x, i64 y, i64 w, i64 h, int c) {
  if (coupe_rect(v, x, y, w, h)) v.vision.ofl_rectbound(I(x), I(y), I(w), I(h), c);
}

void rect(const visugrafcet& v, i64 x, i64 y, i64 w, i64 h, int c) {
  if (coupe_rect(v, x, y, w, h)) v.vision.ofl_rect(I(x), I(y), I(w), I(h), c);
}

void texte(const visugrafcet& v, int align, i64 x, i64 y, i64 w, i64 h, int size,
           const std::string& t) {
  v.vision.ofl_drw_String(align, I(x), I(y), I(w), I(h), noir, police, size, t);
}
}  // namespace

// When an end lies outside the int range, the segment is first cut to the sheet widened by
// coupe::marge and dropped if the cut fails. Segments that fit are drawn unchanged, even far
// off-screen.
void ligne(const visugrafcet& v, i64 x1, i64 y1, i64 x2, i64 y2, int c) {
  auto fits = [](i64 a) { return a >= INT_MIN && a <= INT_MAX; };
  if (!(fits(x1) && fits(y1) && fits(x2) && fits(y2)) &&
      !coupe::segment(coupe::elargie(feuille(v), coupe::marge), x1, y1, x2, y2))
    return;
  v.vision.ofl_line(I(x1), I(y1), I(x2), I(y2), c);
}

void rectf(const visugrafcet& v, i64 x, i64 y, i64 w, i64 h, int c) {
  if (coupe_rect(v, x, y, w, h)) v.vision.ofl_rectf(I(x), I(y), I(w), I(h), c);
}

// Each check needs the table present and the index from 0 to count minus 1, so a negative or stale
// index draws nothing.
bool step_ok(const visugrafcet& v, int i) {
  return v.grafcet.table_etapes && i >= 0 && i < v.grafcet.nb_etapes;
}
bool transition_ok(const visugrafcet& v, int i) {
  return v.grafcet.table_transitions && i >= 0 && i < v.grafcet.nb_transitions;
}
bool link_ok(const visugrafcet& v, int i) {
  return v.grafcet.table_liens && i >= 0 && i < v.grafcet.nb_liens;
}

namespace {
// Declared ahead so paint_elements can draw links with the zone and unit box it has already worked
// out.
void peint_lien(visugrafcet& v, const vue& g, const boite& zone, const boite& unites, int i,
                int with_branches, int c);
}  // namespace

// Steps and transitions far above or below the zone are passed over on
// their row alone, before their whole area is worked out.
void paint_elements(visugrafcet& v, int kind, int index) {
  const tpen_fichier& f = v.grafcet;
  const vue g(v);
  const boite zone = zone_visible(v);
  const boite unites = zone_unites(v);
  const i64 z = g.z, y0 = g.sy - g.hy;
  // rows_show tests a grid row in pixels before the element's area is built: Y is row y's pixel
  // position, and the element reaches above and below cells either way, with 2 pixels of slack.
  // With z = 20, y0 = −100 and y = 10, Y = 100, and a step (1, 1) shows when 122 > zone.top and 78
  // < zone.bottom.
  auto rows_show = [&](int y, i64 above, i64 below) {
    const i64 Y = y0 + z * y;
    return Y + below * z + 2 > zone.top && Y - above * z - 2 < zone.bottom;
  };
  // Links go first, so steps, actions and transitions are painted over them. The element named by
  // kind and index is skipped; paint_all passes index −1, which matches no element.
  for (int i = 0; i < f.nb_liens && f.table_liens; i++)
    if (!(kind == marque_lien && i == index)) peint_lien(v, g, zone, unites, i, 1, noir);
  for (int i = 0; i < f.nb_etapes && f.table_etapes; i++) {
    const tpen_etape& s = f.table_etapes[i];
    if (!(kind == marque_etape && i == index) && rows_show(s.y, 1, 1)) paint_step(v, i, 255);
    // A condition on the first action sits one row above the step, and each action can take a
    // condition row and its own row. So two rows above and 2n + 1 below bound n actions.
    if (!(kind == marque_actions && i == index) && !s.actions.empty() &&
        rows_show(s.y, 2, 2 * static_cast<i64>(s.actions.size()) + 1))
      paint_actions(v, i, 255);
  }
  for (int i = 0; i < f.nb_transitions && f.table_transitions; i++)
    if (!(kind == marque_transition && i == index) && rows_show(f.table_transitions[i].y, 1, 1))
      paint_transition(v, i, noir);
}

// Clears the whole sheet widget to the background colour and sizes vision to it before drawing.
// The red areas noted by highlights are forgotten, since everything is drawn afresh.
void paint_all(visugrafcet& v) {
  Fl_Widget* s = v.feuille;
  fl_color(static_cast<Fl_Color>(v.couleur_fond));
  fl_rectf(s->x(), s->y(), s->w(), s->h());
  v.vision.resize(s->x(), s->y(), s->w(), s->h());
  const zone_fixee fixed(v, feuille(v));
  oublie_rouge(v);
  paint_elements(v, 0, -1);
}

// Draws a z-sided square outline in c with its top-left corner at (X − h, Y − h). The marks chosen
// by type_etape are always drawn in noir, and the name is centred in the square only when the zoom
// gives a positive font size.
void paint_step(visugrafcet& v, int i, int c) {
  if (!step_ok(v, i) || hors_zone(v, aire_etape(v, i))) return;
  const vue g(v);
  const tpen_etape& s = v.grafcet.table_etapes[i];
  const i64 X = g.X(s.x), Y = g.Y(s.y);
  const i64 z = g.z, h = g.h, q = g.q, e = g.e, q3 = g.q3;
  const i64 left = X - h, top = Y - h;
  rectbound(v, left, top, z, z, c);

  auto inner_square = [&] { rect(v, left + e, top + e, z - q, z - q, noir); };
  auto bar = [&](i64 y) { ligne(v, left, y, left + z - 1, y, noir); };
  auto ticks = [&] {
    ligne(v, left, top + q, left + q, top, noir);
    ligne(v, left, top + q3, left + q, Y + h - 1, noir);
    ligne(v, X + h - 1, top + q, X + h - q - 1, top, noir);
    ligne(v, X + h - 1, top + q3, X + h - q - 1, Y + h - 1, noir);
  };
  auto cross = [&] {
    // cross sits left of the square. With z = 20, P = X − 30, the two diagonals span q from P, and
    // a line runs from P + q − 7 to X − z − e.
    const i64 P = X + (-3 * z) / 2;
    ligne(v, P, Y - q, P + q, Y + q, noir);
    ligne(v, P + q, Y - q, P, Y + q, noir);
    ligne(v, P + q + (-3 * z) / 8, Y, X - z - e, Y, noir);
  };
  // Types 1 and 3 to 9 add marks; any other value, such as 0 or 2, leaves the plain outline.
  switch (s.type_etape) {
    case 1: inner_square(); break;
    case 3: bar(top + q); bar(top + q3); break;
    case 4: bar(top + q); break;
    case 5: bar(top + q3); break;
    case 6: ticks(); break;
    case 7: ticks(); inner_square(); break;
    case 8: cross(); break;
    case 9: cross(); inner_square(); break;
    default: break;
  }
  const int size = visugrafcet::scale2font_size(v.zoom);
  if (size > 0) texte(v, FL_ALIGN_CENTER, left, top, z, z, size, s.nom);
}

// Skips a step without actions, or one whose action area misses the zone. A line leaves the step
// at X + h, and the actions hang in the column from AX = X + z. Each has a qualifier box h wide
// and an output-name box sized by largeur_sortie, both outlined in c, plus a connector back to AX
// − q and up to the step's row.
void paint_actions(visugrafcet& v, int i, int c) {
  if (!step_ok(v, i) || v.grafcet.table_etapes[i].actions.empty() ||
      hors_zone(v, aire_actions(v, i)))
    return;
  const tpen_etape& s = v.grafcet.table_etapes[i];
  const vue g(v);
  const i64 X = g.X(s.x), Y = g.Y(s.y);
  const i64 z = g.z, h = g.h, q = g.q, q3 = g.q3;
  const i64 AX = X + z;
  const int size = visugrafcet::scale2font_size(v.zoom);
  ligne(v, X + h, Y, X + q3, Y, noir);
  // rang counts rows below the step. With two actions that both have a condition, the first
  // condition goes on row −1 and its action on row 0; the second condition takes row 1 and its
  // action row 2. A condition equal to "1" takes no row.
  i64 rang = 0;
  for (const tpen_action& a : s.actions) {
    if (a.condition != "1") {
      const i64 r = rang == 0 ? -1 : rang;
      const i64 Yr = Y + r * z;
      if (size > 0) texte(v, FL_ALIGN_LEFT, AX, Yr - h, h, z, size, a.condition);
      ligne(v, AX + q, Yr + h, AX + q, Yr + q, bleu);
      rang = r + 1;
    }
    const i64 YR = Y + rang * z;
    rectbound(v, AX, YR - h, h, z, c);
    ligne(v, AX, YR, AX - q, YR, noir);
    ligne(v, AX - q, YR, AX - q, Y, noir);
    if (size > 0) texte(v, FL_ALIGN_CENTER, AX, YR - h, h, z, size, a.convert_qualificatif());
    const std::string name = nom_sortie(v.grafcet, a.output);
    const i64 w = largeur_sortie(g, name.size());
    rectbound(v, AX + h, YR - h, w, z, c);
    if (size > 0) texte(v, FL_ALIGN_CENTER, AX + h, YR - h, w, z, size, name);
    rang++;
  }
}

// The bar is 2z/3 by z/6, filled in c and centred on (X, Y): with z = 24 it is 16 by 4 from (X −
// 8, Y − 2). Texts follow only when the zoom gives a font size: the receptivity from X + q3 in a
// 4z box, and the number in brackets right-aligned in a z-wide box from X − 3z/2.
void paint_transition(visugrafcet& v, int i, int c) {
  if (!transition_ok(v, i) || hors_zone(v, aire_transition(v, i))) return;
  const vue g(v);
  const tpen_transition& t = v.grafcet.table_transitions[i];
  const i64 X = g.X(t.x), Y = g.Y(t.y), z = g.z;
  rectf(v, X - z / 3, Y - z / 12, (2 * z) / 3, z / 6, c);
  const int size = visugrafcet::scale2font_size(v.zoom);
  if (size <= 0) return;
  texte(v, FL_ALIGN_LEFT, X + g.q3, Y - g.h, 4 * z, z, size, t.receptivite);
  const std::string label = "(" + unslong2S(static_cast<unsigned long>(t.numero)) + ")";
  texte(v, FL_ALIGN_RIGHT, X + (-6 * z) / 4, Y - g.h, z, z, size, label);
}

namespace {
// Draws the segments that may show; seen gathers the first point, where the
// branch meets the junction bar, in link units.
struct etendue {
  // The starting values mark an empty extent (left > right), and the first add sets all four
  // bounds.
  i64 left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
  void add(i64 x, i64 y) {
    if (x < left) left = x;
    if (x > right) right = x;
    if (y < top) top = y;
    if (y > bottom) bottom = y;
  }
  // no point within d of the box
  bool loin(const boite& b, i64 d) const {
    // An empty extent counts as far, so a caller that added nothing always gets true.
    return left > right || right + d < b.left || left - d >= b.right || bottom + d < b.top ||
           top - d >= b.bottom;
  }
};

void trace_branche(visugrafcet& v, const vue& g, const boite& zone, const boite& unites,
                   const tpe_graphique& p, int kind, int direction, etendue& seen) {
  // Only the first point enters seen. Link units are twentieths of z pixels: with z = 40, a point
  // at 30 units lies 60 pixels from sx − hx.
  const std::list<long>& c = p.coords;
  const std::size_t points = c.size() / 2;
  auto it = c.begin();
  i64 x1 = unit(*it++);
  i64 y1 = unit(*it++);
  seen.add(x1, y1);
  for (std::size_t k = 1; k < points; k++) {
    const i64 x2 = unit(*it++);
    const i64 y2 = unit(*it++);
    // A segment whose box in link units misses unites is skipped before any pixel work, and its
    // end becomes the next start.
    if ((x1 < x2 ? x2 : x1) < unites.left || (x1 < x2 ? x1 : x2) >= unites.right ||
        (y1 < y2 ? y2 : y1) < unites.top || (y1 < y2 ? y1 : y2) >= unites.bottom) {
      x1 = x2;
      y1 = y2;
      continue;
    }
    const i64 px1 = g.sx + x1 * g.z / 20 - g.hx, py1 = g.sy + y1 * g.z / 20 - g.hy;
    const i64 px2 = g.sx + x2 * g.z / 20 - g.hx;
    i64 py2 = g.sy + y2 * g.z / 20 - g.hy;
    // the segment, its shortened end and its arrowhead lie within a cell of it
    const boite aire = coupe::elargie({px1 < px2 ? px1 : px2, py1 < py2 ? py1 : py2,
                                       (px1 < px2 ? px2 : px1) + 1, (py1 < py2 ? py2 : py1) + 1},
                                      g.z + 1);
    if (!coupe::disjointes(aire, zone)) {
      // On a kind 0 branch, a vertical last segment has its end moved g.h toward its start.
      if (kind == 0 && k + 1 == points) py2 += y2 > y1 ? -g.h : g.h;
      ligne(v, px1, py1, px2, py2, noir);
      // Vertical segments going down with direction 3, or up with direction 2, get a head: the
      // apex is half a cell above the midpoint, with arms from a quarter cell either side at the
      // midpoint row. With z = 40, y1 = 0 and y2 = 40 units, m lies 40 and the apex 20 pixels
      // below sy − hy, and the arms start 10 pixels either side.
      if (x1 == x2 && ((y1 < y2 && direction == 3) || (y2 < y1 && direction == 2))) {
        const i64 m = g.sy + (y1 + y2) * g.z / 40 - g.hy;
        const i64 a = g.sy + ((y1 + y2) * g.z - 20 * g.z) / 40 - g.hy;
        const i64 apex = g.sx + x1 * g.z / 20 - g.hx;
        ligne(v, g.sx + (x1 * g.z - 5 * g.z) / 20 - g.hx, m, apex, a, noir);
        ligne(v, g.sx + (x1 * g.z - 5 * g.z + 10 * g.z) / 20 - g.hx, m, apex, a, noir);
      }
    }
    x1 = x2;
    y1 = y2;
  }
}
}  // namespace

// Draws one polyline alone, with a fresh extent that is then dropped; fewer than four coordinate
// numbers draw nothing.
void paint_line(visugrafcet& v, const tpe_graphique& p, int kind, int direction) {
  if (p.my_coords().size() < 4) return;
  const vue g(v);
  etendue seen;
  trace_branche(v, g, zone_visible(v), zone_unites(v), p, kind, direction, seen);
}

void paint_link(visugrafcet& v, int i, int with_branches, int c) {
  if (!link_ok(v, i)) return;
  peint_lien(v, vue(v), zone_visible(v), zone_unites(v), i, with_branches, c);
}

namespace {
// With with_branches equal to 1, every branch of two points or more is traced first, then the bar.
// The bar is skipped when each branch was traced and all their first points lie more than 20 link
// units from unites, or when its area misses the zone.
void peint_lien(visugrafcet& v, const vue& g, const boite& zone, const boite& unites, int i,
                int with_branches, int c) {
  lien_graphique& l = v.grafcet.table_liens[i];
  if (with_branches == 1) {
    etendue seen;
    bool every_first_point = true;
    for (const lien_graphique_elem& b : l.liste_liens_elem) {
      if (b.line.coords.size() >= 4)
        trace_branche(v, g, zone, unites, b.line, b.type_souslien, b.sens_souslien, seen);
      else
        every_first_point = false;
    }
    // the bar joins the branches' first points: far from them all, it cannot show
    if (every_first_point && seen.loin(unites, 20)) return;
  }
  if (hors_zone(v, aire_barre(v, i))) return;
  const barre b(g, l);
  // More than two sub-links give a double bar: the band from T − e, q high, is filled with the
  // background colour, then lines at T − e and T + e run h past each end. Otherwise a single line
  // is drawn when the bar has width.
  if (l.nombre_sousliens() > 2) {
    rectf(v, g.sx + b.L - g.h, g.sy + b.T - g.e, g.z + b.W, g.q, v.couleur_fond);
    ligne(v, g.sx + b.L - g.h, g.sy + b.T - g.e, g.sx + b.L + b.W + g.h, g.sy + b.T - g.e, c);
    ligne(v, g.sx + b.L - g.h, g.sy + b.T + g.e, g.sx + b.L + b.W + g.h, g.sy + b.T + g.e, c);
  } else if (b.W > 0) {
    ligne(v, g.sx + b.L, g.sy + b.T, g.sx + b.L + b.W, g.sy + b.T, c);
  }
}
}  // namespace

}  // namespace canevas

using namespace canevas;

// Nothing is drawn while the canvas cannot be drawn on; otherwise the whole sheet is repainted.
void visugrafcet::xforms_draw() {
  if (!drawable()) return;
  paint_all(*this);
}

void visugrafcet::xforms_redraw(int z) {
  // The zoom is stored first, so the repaint and its font size use the new value.
  zoom = z;
  xforms_draw();
}

void visugrafcet::step_xforms_draw(int step, unsigned colour) {
  // Each single-element entry checks the index and drawability, then casts the unsigned colour to
  // the int the painters take.
  if (step_ok(*this, step) && drawable()) paint_step(*this, step, static_cast<int>(colour));
}

void visugrafcet::actions_xforms_draw(int step, unsigned colour) {
  if (step_ok(*this, step) && drawable()) paint_actions(*this, step, static_cast<int>(colour));
}

void visugrafcet::trans_xforms_draw(int transition, unsigned colour) {
  if (transition_ok(*this, transition) && drawable())
    paint_transition(*this, transition, static_cast<int>(colour));
}

void visugrafcet::lien_xforms_draw(int link, int with_branches, unsigned colour) {
  if (link_ok(*this, link) && drawable())
    paint_link(*this, link, with_branches, static_cast<int>(colour));
}

void visugrafcet::line_xforms_draw(const tpe_graphique& polyline, int kind, int direction) {
  if (drawable()) paint_line(*this, polyline, kind, direction);
}
