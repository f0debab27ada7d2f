// Drawing of the chart on the sheet: the full redraw and each element in a
// given colour.
#include "visugrafcet.h"

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include "Stringpp_numbers.h"
#include "visugrafcet_paint.h"

namespace canevas {

namespace {
const int noir = 56;
const int bleu = 216;
const int police = 8;

int I(i64 v) { return to_int(v); }

i64 g_max64(i64 a, i64 b) { return a > b ? a : b; }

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

std::string nom_sortie(const tpen_fichier& f, int o) {
  if (o < 0 || o >= f.nb_outputs || !f.table_outputs) return "?";
  return f.table_outputs[o].nom_variable;
}

i64 largeur_sortie(const vue& g, const std::string& name) {
  return g_max64(3 * g.z, (g.z * static_cast<i64>(name.size()) * 2) / 5);
}
}  // namespace

bool step_ok(const visugrafcet& v, int i) {
  return v.grafcet.table_etapes && i >= 0 && i < v.grafcet.nb_etapes;
}
bool transition_ok(const visugrafcet& v, int i) {
  return v.grafcet.table_transitions && i >= 0 && i < v.grafcet.nb_transitions;
}
bool link_ok(const visugrafcet& v, int i) {
  return v.grafcet.table_liens && i >= 0 && i < v.grafcet.nb_liens;
}

void paint_all(visugrafcet& v) {
  Fl_Widget* s = v.feuille;
  fl_color(static_cast<Fl_Color>(v.couleur_fond));
  fl_rectf(s->x(), s->y(), s->w(), s->h());
  v.vision.resize(s->x(), s->y(), s->w(), s->h());
  for (int i = 0; i < v.grafcet.nb_liens && v.grafcet.table_liens; i++) paint_link(v, i, 1, noir);
  for (int i = 0; i < v.grafcet.nb_etapes && v.grafcet.table_etapes; i++) {
    paint_step(v, i, 255);
    paint_actions(v, i, 255);
  }
  for (int i = 0; i < v.grafcet.nb_transitions && v.grafcet.table_transitions; i++)
    paint_transition(v, i, noir);
}

void paint_step(visugrafcet& v, int i, int c) {
  if (!step_ok(v, i)) return;
  const vue g(v);
  const tpen_etape& s = v.grafcet.table_etapes[i];
  const OFL_vision_sheet& d = v.vision;
  const i64 X = g.X(s.x), Y = g.Y(s.y);
  const i64 z = g.z, h = g.h, q = g.q, e = g.e, q3 = g.q3;
  const i64 left = X - h, top = Y - h;
  d.ofl_rectbound(I(left), I(top), I(z), I(z), c);

  auto inner_square = [&] { d.ofl_rect(I(left + e), I(top + e), I(z - q), I(z - q), noir); };
  auto bar = [&](i64 y) { d.ofl_line(I(left), I(y), I(left + z - 1), I(y), noir); };
  auto ticks = [&] {
    d.ofl_line(I(left), I(top + q), I(left + q), I(top), noir);
    d.ofl_line(I(left), I(top + q3), I(left + q), I(Y + h - 1), noir);
    d.ofl_line(I(X + h - 1), I(top + q), I(X + h - q - 1), I(top), noir);
    d.ofl_line(I(X + h - 1), I(top + q3), I(X + h - q - 1), I(Y + h - 1), noir);
  };
  auto cross = [&] {
    const i64 P = X + (-3 * z) / 2;
    d.ofl_line(I(P), I(Y - q), I(P + q), I(Y + q), noir);
    d.ofl_line(I(P + q), I(Y - q), I(P), I(Y + q), noir);
    d.ofl_line(I(P + q + (-3 * z) / 8), I(Y), I(X - z - e), I(Y), noir);
  };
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
  if (size > 0) d.ofl_drw_String(FL_ALIGN_CENTER, I(left), I(top), I(z), I(z), noir, police, size, s.nom);
}

void paint_actions(visugrafcet& v, int i, int c) {
  if (!step_ok(v, i)) return;
  const tpen_etape& s = v.grafcet.table_etapes[i];
  if (s.actions.empty()) return;
  const vue g(v);
  const OFL_vision_sheet& d = v.vision;
  const i64 X = g.X(s.x), Y = g.Y(s.y);
  const i64 z = g.z, h = g.h, q = g.q, q3 = g.q3;
  const i64 AX = X + z;
  const int size = visugrafcet::scale2font_size(v.zoom);
  d.ofl_line(I(X + h), I(Y), I(X + q3), I(Y), noir);
  i64 rang = 0;
  for (const tpen_action& a : s.actions) {
    if (a.condition != "1") {
      const i64 r = rang == 0 ? -1 : rang;
      const i64 Yr = Y + r * z;
      if (size > 0)
        d.ofl_drw_String(FL_ALIGN_LEFT, I(AX), I(Yr - h), I(h), I(z), noir, police, size, a.condition);
      d.ofl_line(I(AX + q), I(Yr + h), I(AX + q), I(Yr + q), bleu);
      rang = r + 1;
    }
    const i64 YR = Y + rang * z;
    d.ofl_rectbound(I(AX), I(YR - h), I(h), I(z), c);
    d.ofl_line(I(AX), I(YR), I(AX - q), I(YR), noir);
    d.ofl_line(I(AX - q), I(YR), I(AX - q), I(Y), noir);
    if (size > 0)
      d.ofl_drw_String(FL_ALIGN_CENTER, I(AX), I(YR - h), I(h), I(z), noir, police, size,
                       a.convert_qualificatif());
    const std::string name = nom_sortie(v.grafcet, a.output);
    const i64 w = largeur_sortie(g, name);
    d.ofl_rectbound(I(AX + h), I(YR - h), I(w), I(z), c);
    if (size > 0) d.ofl_drw_String(FL_ALIGN_CENTER, I(AX + h), I(YR - h), I(w), I(z), noir, police, size, name);
    rang++;
  }
}

void paint_transition(visugrafcet& v, int i, int c) {
  if (!transition_ok(v, i)) return;
  const vue g(v);
  const tpen_transition& t = v.grafcet.table_transitions[i];
  const OFL_vision_sheet& d = v.vision;
  const i64 X = g.X(t.x), Y = g.Y(t.y), z = g.z;
  d.ofl_rectf(I(X - z / 3), I(Y - z / 12), I((2 * z) / 3), I(z / 6), c);
  const int size = visugrafcet::scale2font_size(v.zoom);
  if (size <= 0) return;
  d.ofl_drw_String(FL_ALIGN_LEFT, I(X + g.q3), I(Y - g.h), I(4 * z), I(z), noir, police, size,
                   t.receptivite);
  const std::string label = "(" + unslong2S(static_cast<unsigned long>(t.numero)) + ")";
  d.ofl_drw_String(FL_ALIGN_RIGHT, I(X + (-6 * z) / 4), I(Y - g.h), I(z), I(z), noir, police, size,
                   label);
}

void paint_line(visugrafcet& v, const tpe_graphique& p, int kind, int direction) {
  const vue g(v);
  const OFL_vision_sheet& d = v.vision;
  const std::list<long>& c = p.my_coords();
  const std::size_t points = c.size() / 2;
  if (points < 2) return;
  auto it = c.begin();
  i64 x1 = unit(*it++);
  i64 y1 = unit(*it++);
  for (std::size_t k = 1; k < points; k++) {
    const i64 x2 = unit(*it++);
    const i64 y2 = unit(*it++);
    const i64 px1 = g.sx + x1 * g.z / 20 - g.hx, py1 = g.sy + y1 * g.z / 20 - g.hy;
    const i64 px2 = g.sx + x2 * g.z / 20 - g.hx;
    i64 py2 = g.sy + y2 * g.z / 20 - g.hy;
    if (kind == 0 && k + 1 == points) py2 += y2 > y1 ? -g.h : g.h;
    d.ofl_line(I(px1), I(py1), I(px2), I(py2), noir);
    if (x1 == x2 && ((y1 < y2 && direction == 3) || (y2 < y1 && direction == 2))) {
      const i64 m = g.sy + (y1 + y2) * g.z / 40 - g.hy;
      const i64 a = g.sy + ((y1 + y2) * g.z - 20 * g.z) / 40 - g.hy;
      const i64 apex = g.sx + x1 * g.z / 20 - g.hx;
      d.ofl_line(I(g.sx + (x1 * g.z - 5 * g.z) / 20 - g.hx), I(m), I(apex), I(a), noir);
      d.ofl_line(I(g.sx + (x1 * g.z - 5 * g.z + 10 * g.z) / 20 - g.hx), I(m), I(apex), I(a), noir);
    }
    x1 = x2;
    y1 = y2;
  }
}

void paint_link(visugrafcet& v, int i, int with_branches, int c) {
  if (!link_ok(v, i)) return;
  const vue g(v);
  lien_graphique& l = v.grafcet.table_liens[i];
  if (with_branches == 1)
    for (const lien_graphique_elem& b : l.liste_liens_elem)
      paint_line(v, b.line, b.type_souslien, b.sens_souslien);
  const barre b(g, l);
  const OFL_vision_sheet& d = v.vision;
  if (l.nombre_sousliens() > 2) {
    d.ofl_rectf(I(g.sx + b.L - g.h), I(g.sy + b.T - g.e), I(g.z + b.W), I(g.q), v.couleur_fond);
    d.ofl_line(I(g.sx + b.L - g.h), I(g.sy + b.T - g.e), I(g.sx + b.L + b.W + g.h), I(g.sy + b.T - g.e), c);
    d.ofl_line(I(g.sx + b.L - g.h), I(g.sy + b.T + g.e), I(g.sx + b.L + b.W + g.h), I(g.sy + b.T + g.e), c);
  } else if (b.W > 0) {
    d.ofl_line(I(g.sx + b.L), I(g.sy + b.T), I(g.sx + b.L + b.W), I(g.sy + b.T), c);
  }
}

// Erasing, with the background colour.
namespace {
void erase_step(visugrafcet& v, int i) {
  if (!step_ok(v, i)) return;
  const vue g(v);
  const tpen_etape& s = v.grafcet.table_etapes[i];
  const i64 side = g.z + g.z / 16;
  v.vision.ofl_rectf(I(g.X(s.x) - g.h), I(g.Y(s.y) - g.h), I(side), I(side), v.couleur_fond);
}

void erase_transition(visugrafcet& v, int i) {
  if (!transition_ok(v, i)) return;
  const vue g(v);
  const tpen_transition& t = v.grafcet.table_transitions[i];
  const i64 X = g.X(t.x), Y = g.Y(t.y), z = g.z;
  v.vision.ofl_rectf(I(X - z / 3), I(Y - z / 12), I((2 * z) / 3), I(z / 6), v.couleur_fond);
  if (visugrafcet::scale2font_size(v.zoom) > 0)
    v.vision.ofl_rectf(I(X + g.q3), I(Y - g.h), I(6 * z), I(z), v.couleur_fond);
}

void erase_link(visugrafcet& v, int i) {
  if (!link_ok(v, i)) return;
  const vue g(v);
  const lien_graphique& l = v.grafcet.table_liens[i];
  const barre b(g, l);
  if (l.nombre_sousliens() > 2)
    v.vision.ofl_rectf(I(g.sx + b.L - g.q), I(g.sy + b.T - g.e), I(g.z + b.W), I(g.q), v.couleur_fond);
  else if (b.W > 0)
    v.vision.ofl_line(I(g.sx + b.L), I(g.sy + b.T), I(g.sx + b.L + b.W), I(g.sy + b.T), v.couleur_fond);
}

void erase_actions(visugrafcet& v, int i) {
  if (!step_ok(v, i)) return;
  const vue g(v);
  const tpen_etape& s = v.grafcet.table_etapes[i];
  const i64 z = g.z, h = g.h;
  const i64 largeur = v.feuille ? v.feuille->w() : 0;
  const i64 hauteur = v.feuille ? v.feuille->h() : 0;
  const i64 AX = g.X(s.x) + z;
  i64 k = 0;
  for (const tpen_action& a : s.actions) {
    const i64 inside_left = (static_cast<i64>(s.x) + 1) * z - g.hx;
    const i64 top = (k + s.y) * z - h - g.hy;
    const i64 bottom = (k + s.y) * z + h - g.hy;
    if (inside_left > 0 && top > 0 && 3 * z + inside_left < largeur && bottom < hauteur) {
      const i64 YR = g.Y(s.y) + k * z;
      v.vision.ofl_rectf(I(AX), I(YR - h), I(h), I(z), v.couleur_fond);
      const i64 w = largeur_sortie(g, nom_sortie(v.grafcet, a.output));
      v.vision.ofl_rectf(I(AX + h), I(YR - h), I(w), I(z), v.couleur_fond);
    }
    k++;
  }
}
}  // namespace

}  // namespace canevas

using namespace canevas;

void visugrafcet::xforms_draw() {
  if (!drawable()) return;
  paint_all(*this);
}

void visugrafcet::xforms_redraw(int z) {
  zoom = z;
  xforms_draw();
}

void visugrafcet::step_xforms_draw(int step, unsigned colour) {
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

void visugrafcet::step_xforms_undraw(int step) {
  if (drawable()) erase_step(*this, step);
}

void visugrafcet::trans_xforms_undraw(int transition) {
  if (drawable()) erase_transition(*this, transition);
}

void visugrafcet::lien_xforms_undraw(int link) {
  if (drawable()) erase_link(*this, link);
}

void visugrafcet::actions_xforms_undraw(int step) {
  if (drawable()) erase_actions(*this, step);
}
