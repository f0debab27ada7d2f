// Mouse editing of the chart by mode: hover marking, and press, drag and
// release in the Ins, Edit, Mov and Del modes.
#include "visugrafcet.h"

#include "qor_ui.h"
#include "visugrafcet_forms.h"
#include "visugrafcet_paint.h"

using namespace canevas;

namespace {
const int mode_ins = 1;
const int mode_edit = 2;
const int mode_mov = 3;
const int mode_del = 4;

// The next number after n, kept within int.
int suivant(int n) { return to_int(static_cast<i64>(n) + 1); }
}  // namespace

// The highlight is drawn again only when what lies under the pointer
// changed: moving within one element leaves the picture as it is.
void visugrafcet::motion(int px, int py) {
  pointeur_x = px;
  pointeur_y = py;
  std::vector<touche> t = touches(*this, px, py);
  if (deja_surligne(*this, t)) return;
  xforms_unhighlight();
  surligne(*this, t);
  retient_touches(*this, std::move(t));
}

namespace {
void insert(visugrafcet& v, int px, int py) {
  const vue g(v);
  const int gx = g.cell_x(px), gy = g.cell_y(py);
  if (v.insertion_etape) {
    v.numero_etape = suivant(v.numero_etape);
    tpen_etape s(2, v.numero_etape, gx, gy, nullptr);
    v.grafcet.add_fin_etape(s);
    v.insertion_etape = 0;
  } else {
    v.numero_transition = suivant(v.numero_transition);
    tpen_transition t(gx, gy, v.numero_transition);
    v.grafcet.add_fin_transition(t);
    v.insertion_etape = 1;
  }
  v.xforms_draw();
}

void edit(visugrafcet& v) {
  tpen_fichier& f = v.grafcet;
  const int i = v.ident_surligne;
  if (v.type_surligne == marque_etape && step_ok(v, i)) {
    OFD_step_form form(v.fenetre, f.table_etapes[i]);
    if (form.activation(f.nb_inputs, f.table_inputs, f.nb_outputs, f.table_outputs) == 1 &&
        step_ok(v, i)) {
      f.table_etapes[i] = form.value();
      v.xforms_draw();
    }
  } else if (v.type_surligne == marque_transition && transition_ok(v, i)) {
    OFD_trans_form form(v.fenetre, f.table_transitions[i]);
    if (form.activation(v) == 1 && transition_ok(v, i)) {
      f.table_transitions[i] = form.value();
      v.xforms_draw();
    }
  }
}

void remove(visugrafcet& v) {
  const int i = v.ident_surligne;
  switch (v.type_surligne) {
    case marque_transition:
      if (transition_ok(v, i)) v.grafcet.sup_transition(i);
      break;
    case marque_lien:
      if (link_ok(v, i)) v.grafcet.sup_lien(i, v.branche_surligne);
      break;
    case marque_etape:
      if (step_ok(v, i)) v.grafcet.sup_etape(i);
      break;
    default:
      break;
  }
  v.type_surligne = 0;
  v.xforms_draw();
}
}  // namespace

// The toolkit may hand over the pointer's last movement only after the
// press: the press first marks what lies under its own position.
void visugrafcet::push(int px, int py) {
  motion(px, py);
  switch (mode) {
    case mode_ins:
      if (type_surligne == marque_etape || type_surligne == marque_transition) {
        type_source = type_surligne;
        ident_source = ident_surligne;
      } else {
        insert(*this, px, py);
      }
      break;
    case mode_edit:
      edit(*this);
      break;
    case mode_del:
      remove(*this);
      break;
    default:
      break;
  }
}

void visugrafcet::drag(int px, int py) {
  pointeur_x = px;
  pointeur_y = py;
  if (mode == mode_ins) {
    type_surligne = 0;
    for (int i = 0; i < grafcet.nb_etapes && grafcet.table_etapes; i++) {
      if (step_xforms_highlight(i, px, py)) {
        type_surligne = marque_etape;
        ident_surligne = i;
      }
    }
    for (int i = 0; i < grafcet.nb_transitions && grafcet.table_transitions; i++) {
      if (trans_xforms_highlight(i, px, py)) {
        type_surligne = marque_transition;
        ident_surligne = i;
      }
    }
    return;
  }
  if (mode != mode_mov) return;
  const int i = ident_surligne;
  switch (type_surligne) {
    case marque_etape:
      if (!step_ok(*this, i)) return;
      step_xforms_undraw(i);
      step_xforms_move(i, px, py);
      step_xforms_draw(i, 88);
      break;
    case marque_transition:
      if (!transition_ok(*this, i)) return;
      trans_xforms_undraw(i);
      trans_xforms_move(i, px, py);
      trans_xforms_draw(i, 88);
      break;
    case marque_lien:
      if (!link_ok(*this, i)) return;
      lien_xforms_undraw(i);
      if (branche_surligne == 0)
        lien_xforms_move(i, px, py);
      else
        souslien_xforms_move(i, branche_surligne, segment_surligne, px, py);
      lien_xforms_draw(i, 1, 56);
      break;
    default:
      break;
  }
}

void visugrafcet::release(int px, int py) {
  // A release away from where the pointer was last seen first does what a
  // drag there would have done: the toolkit may not have sent that drag.
  if (px != pointeur_x || py != pointeur_y) drag(px, py);
  // a pending source lasts from a press to the next release, in any mode
  const int marque = type_surligne, source = type_source;
  const int cible = ident_surligne, depuis = ident_source;
  type_source = 0;
  ident_source = 0;
  if (mode == mode_ins) {
    if (marque == marque_etape && source == marque_transition) {
      grafcet.add_transition_etape_link(depuis, cible);
      xforms_draw();
    } else if (marque == marque_transition && source == marque_etape) {
      grafcet.add_etape_transition_link(depuis, cible);
      xforms_draw();
    } else if (marque == marque_etape && source == marque_etape) {
      qor_ui::show_message("STEP to STEP", "FORBIDDEN", "");
    } else if (marque == marque_transition && source == marque_transition) {
      qor_ui::show_message("TRANSITION to TRANSITION", "FORBIDDEN", "");
    }
  } else if (mode == mode_mov || mode == mode_del) {
    xforms_draw();
  }
}

namespace {
// Puts an element's cell under the pointer and lets the links follow.
void place(visugrafcet& v, int& x, int& y, int px, int py) {
  const vue g(v);
  if (g.z <= 0) return;
  x = g.cell_x(px);
  y = g.cell_y(py);
  v.grafcet.update_deplacements_liens();
}
}  // namespace

void visugrafcet::step_xforms_move(int step, int px, int py) {
  if (!step_ok(*this, step)) return;
  place(*this, grafcet.table_etapes[step].x, grafcet.table_etapes[step].y, px, py);
}

void visugrafcet::trans_xforms_move(int transition, int px, int py) {
  if (!transition_ok(*this, transition)) return;
  place(*this, grafcet.table_transitions[transition].x, grafcet.table_transitions[transition].y,
        px, py);
}

void visugrafcet::lien_xforms_move(int link, int px, int py) {
  if (!link_ok(*this, link)) return;
  const vue g(*this);
  if (g.z <= 0) return;
  // the bar's x is taken to the nearest cell, as a cell would be
  const i64 x = (px + g.h + g.hx - g.sx) * 20 / g.z;
  grafcet.table_liens[link].update_deplacements(x < 0 ? 0L : static_cast<long>(to_int(x)),
                                                static_cast<long>(g.unit_y(py)));
}

void visugrafcet::souslien_xforms_move(int link, int branch, int segment, int px, int py) {
  if (!link_ok(*this, link)) return;
  const vue g(*this);
  if (g.z <= 0) return;
  grafcet.table_liens[link].update_deplacements_souslien(branch, segment, g.unit_x(px),
                                                         g.unit_y(py));
  grafcet.update_deplacements_liens();
}
