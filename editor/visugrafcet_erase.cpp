// Erasing an element: the area it covered is drawn afresh without it, from
// the background up, so what lies under it stays whole.
#include "visugrafcet_paint.h"

using namespace canevas;

namespace {

// Turns a corner and a size into the left, top, right, bottom box that restaure takes.
boite rect_box(i64 x, i64 y, i64 w, i64 h) { return {x, y, x + w, y + h}; }

}  // namespace

void visugrafcet::step_xforms_undraw(int step) {
  if (!step_ok(*this, step) || !drawable()) return;
  const vue g(*this);
  const tpen_etape& s = grafcet.table_etapes[step];
  // The area is a square a sixteenth of z wider than the drawn step: with z = 32, it is 34 pixels
  // from (X − h, Y − h).
  const i64 side = g.z + g.z / 16;
  restaure(*this, rect_box(g.X(s.x) - g.h, g.Y(s.y) - g.h, side, side), marque_etape, step);
}

void visugrafcet::trans_xforms_undraw(int transition) {
  if (!transition_ok(*this, transition) || !drawable()) return;
  const vue g(*this);
  const tpen_transition& t = grafcet.table_transitions[transition];
  const i64 X = g.X(t.x), Y = g.Y(t.y), z = g.z;
  boite area = rect_box(X - z / 3, Y - z / 12, (2 * z) / 3, z / 6);
  // The text box, 6z wide from X + q3, is added only when the zoom draws text.
  if (scale2font_size(zoom) > 0) area = coupe::reunion(area, rect_box(X + g.q3, Y - g.h, 6 * z, z));
  restaure(*this, area, marque_transition, transition);
}

void visugrafcet::lien_xforms_undraw(int link) {
  if (!link_ok(*this, link) || !drawable()) return;
  const vue g(*this);
  const lien_graphique& l = grafcet.table_liens[link];
  const barre b(g, l);
  // Stays empty when no bar was drawn.
  boite area{0, 0, 0, 0};
  if (l.nombre_sousliens() > 2)
    area = rect_box(g.sx + b.L - g.q, g.sy + b.T - g.e, g.z + b.W, g.q);
  else if (b.W > 0)
    area = rect_box(g.sx + b.L, g.sy + b.T, b.W + 1, 1);
  restaure(*this, area, marque_lien, link);
}

void visugrafcet::actions_xforms_undraw(int step) {
  if (!step_ok(*this, step) || !drawable()) return;
  const vue g(*this);
  const tpen_etape& s = grafcet.table_etapes[step];
  const i64 z = g.z, h = g.h;
  // Without a sheet widget both bounds are 0, so no action enters the area.
  const i64 largeur = feuille ? feuille->w() : 0;
  const i64 hauteur = feuille ? feuille->h() : 0;
  const i64 AX = g.X(s.x) + z;
  boite area{0, 0, 0, 0};
  i64 k = 0;
  // k advances once per action. An action is added only when its row's box lies inside the sheet,
  // and then both its qualifier box and its name box join the area.
  for (const tpen_action& a : s.actions) {
    const i64 inside_left = (static_cast<i64>(s.x) + 1) * z - g.hx;
    const i64 top = (k + s.y) * z - h - g.hy;
    const i64 bottom = (k + s.y) * z + h - g.hy;
    if (inside_left > 0 && top > 0 && 3 * z + inside_left < largeur && bottom < hauteur) {
      const i64 YR = g.Y(s.y) + k * z;
      const std::size_t name = longueur_sortie(grafcet, a.output);
      area = coupe::reunion(area, rect_box(AX, YR - h, h, z));
      area = coupe::reunion(area, rect_box(AX + h, YR - h, largeur_sortie(g, name), z));
    }
    k++;
  }
  restaure(*this, area, marque_actions, step);
}
