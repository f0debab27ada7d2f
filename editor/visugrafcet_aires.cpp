// The areas that chart elements cover on the window, and the restoring of
// an area by drawing afresh what lies in it.
#include <FL/fl_draw.H>

#include "visugrafcet_paint.h"

namespace canevas {

namespace {

// The zone of a whole redraw or restore while it runs.
const zone_fixee* fixee = nullptr;

boite en_unites(const visugrafcet& v, const boite& zone) {
  const vue g(v);
  if (g.z <= 0) return {INT64_MIN / 4, INT64_MIN / 4, INT64_MAX / 4, INT64_MAX / 4};
  const i64 m = g.z + 2;
  return {(zone.left - g.sx + g.hx - m) * 20 / g.z - 2, (zone.top - g.sy + g.hy - m) * 20 / g.z - 2,
          (zone.right - g.sx + g.hx + m) * 20 / g.z + 2, (zone.bottom - g.sy + g.hy + m) * 20 / g.z + 2};
}

// Decimal digits of a number.
std::size_t chiffres(unsigned long n) {
  std::size_t d = 1;
  while (n >= 10) {
    n /= 10;
    d++;
  }
  return d;
}

// How far a text may reach from where it starts, at most two font sizes a
// character; nothing when no text is drawn at the zoom.
i64 portee_texte(std::size_t length, int size) {
  return size > 0 ? (2 * static_cast<i64>(length) + 2) * size : 0;
}

i64 mini(i64 a, i64 b) { return a < b ? a : b; }
i64 maxi(i64 a, i64 b) { return a > b ? a : b; }

}  // namespace

boite feuille(const visugrafcet& v) {
  if (!v.feuille) return {0, 0, 0, 0};
  const Fl_Widget* s = v.feuille;
  return {s->x(), s->y(), static_cast<i64>(s->x()) + s->w(), static_cast<i64>(s->y()) + s->h()};
}

boite zone_visible(const visugrafcet& v) { return fixee ? fixee->zone : feuille(v); }

boite zone_unites(const visugrafcet& v) { return fixee ? fixee->unites : en_unites(v, feuille(v)); }

zone_fixee::zone_fixee(const visugrafcet& v, const boite& area)
    : zone(coupe::intersection(feuille(v), area)), unites(en_unites(v, zone)), avant(fixee) {
  fixee = this;
}

zone_fixee::~zone_fixee() { fixee = avant; }

boite aire_etape(const visugrafcet& v, int i) {
  const vue g(v);
  const tpen_etape& s = v.grafcet.table_etapes[i];
  const i64 X = g.X(s.x), Y = g.Y(s.y), z = g.z;
  const i64 t = portee_texte(s.nom.size(), visugrafcet::scale2font_size(v.zoom)) / 2;
  // the marks of the start steps reach a cell and a half to the left
  return {mini(X - 2 * z, X - t) - 2, Y - z - 2, maxi(X + z, X + t) + 2, Y + z + 2};
}

boite aire_actions(const visugrafcet& v, int i) {
  const tpen_etape& s = v.grafcet.table_etapes[i];
  if (s.actions.empty()) return {0, 0, 0, 0};
  const vue g(v);
  const i64 X = g.X(s.x), Y = g.Y(s.y), z = g.z, h = g.h;
  const i64 AX = X + z;
  const int size = visugrafcet::scale2font_size(v.zoom);
  // a row for each action and for each condition, from the row above
  const i64 rows = 2 * static_cast<i64>(s.actions.size());
  // the qualifiers, centred in their boxes, have at most four letters
  const i64 q = portee_texte(4, size);
  i64 left = mini(X + h, AX - q), right = AX + h + q;
  for (const tpen_action& a : s.actions) {
    const std::size_t name = longueur_sortie(v.grafcet, a.output);
    const i64 w = largeur_sortie(g, name);
    const i64 t = portee_texte(name, size);
    left = mini(left, AX + h + w / 2 - t / 2);
    right = maxi(right, maxi(AX + h + w, AX + h + w / 2 + t / 2));
    right = maxi(right, AX + portee_texte(a.condition.size(), size));
  }
  return {left - 2, Y - z - h - 2, right + 2, Y + rows * z + h + 2};
}

boite aire_transition(const visugrafcet& v, int i) {
  const vue g(v);
  const tpen_transition& t = v.grafcet.table_transitions[i];
  const i64 X = g.X(t.x), Y = g.Y(t.y), z = g.z;
  const int size = visugrafcet::scale2font_size(v.zoom);
  const i64 label = portee_texte(chiffres(static_cast<unsigned long>(t.numero)) + 2, size);
  const i64 condition = portee_texte(t.receptivite.size(), size);
  return {mini(X - z, X + (-6 * z) / 4 + z - label) - 2, Y - z - 2,
          maxi(X + z, X + g.q3 + maxi(4 * z, condition)) + 2, Y + z + 2};
}

boite aire_barre(const visugrafcet& v, int i) {
  const vue g(v);
  const barre b(g, v.grafcet.table_liens[i]);
  return {g.sx + b.L - g.z, g.sy + b.T - g.z, g.sx + b.L + maxi(b.W, 0) + g.z + 1,
          g.sy + b.T + g.z + 1};
}

boite aire_lien(const visugrafcet& v, int i) {
  const vue g(v);
  boite a = aire_barre(v, i);
  for (const lien_graphique_elem& e : v.grafcet.table_liens[i].liste_liens_elem) {
    const std::list<long>& c = e.line.my_coords();
    for (auto it = c.begin(); it != c.end(); ++it) {
      const i64 x = g.sx + unit(*it) * g.z / 20 - g.hx;
      if (++it == c.end()) break;
      const i64 y = g.sy + unit(*it) * g.z / 20 - g.hy;
      a = coupe::reunion(a, {x - g.z - 1, y - g.z - 1, x + g.z + 2, y + g.z + 2});
    }
  }
  return a;
}

void restaure(visugrafcet& v, const boite& area, int kind, int index) {
  const zone_fixee fixed(v, area);
  const boite& r = fixed.zone;
  if (coupe::vide(r)) return;
  const int x = static_cast<int>(r.left), y = static_cast<int>(r.top);
  const int w = static_cast<int>(r.right - r.left), h = static_cast<int>(r.bottom - r.top);
  fl_push_clip(x, y, w, h);
  fl_color(static_cast<Fl_Color>(v.couleur_fond));
  fl_rectf(x, y, w, h);
  const Fl_Widget* s = v.feuille;
  v.vision.resize(s->x(), s->y(), s->w(), s->h());
  paint_elements(v, kind, index);
  fl_pop_clip();
}

}  // namespace canevas
