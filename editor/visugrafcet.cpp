// The canvas's state, construction, attachment and setters, and the sheet
// widget that serves it.
#include "visugrafcet.h"

#include <climits>
#include <iostream>

#include <FL/Fl.H>
#include <FL/Fl_Free.H>
#include <FL/forms.H>

OFL_feuille::OFL_feuille(int x, int y, int w, int h, const char* label)
    : Fl_Widget(x, y, w, h, label), active(1), owner(nullptr) {}

OFL_feuille::~OFL_feuille() = default;

void OFL_feuille::desactivate() { active = 0; }

void OFL_feuille::draw() {
  if (owner) owner->xforms_draw();
}

int OFL_feuille::handle(int event) {
  // An inactive sheet still draws but claims no event, so mouse editing stops.
  if (!active) {
    if (event == FL_DRAW && owner) owner->xforms_draw();
    return 0;
  }
  if (!owner) {
    std::cerr << "ERROR in OFL_circuit::handle(): no editor linked !" << std::endl;
    return 0;
  }
  const int x = Fl::event_x();
  const int y = Fl::event_y();
  switch (event) {
    // Claiming the push makes the toolkit send the following drag and release to this widget.
    case FL_PUSH:
      owner->push(x, y);
      return 1;
    case FL_RELEASE:
      owner->release(x, y);
      return 0;
    case FL_ENTER:
      // Left unclaimed, so that every pointer movement sends another enter.
      owner->motion(x, y);
      return 0;
    case FL_DRAG:
      owner->drag(x, y);
      return 0;
    case FL_DRAW:
      owner->xforms_draw();
      return 0;
    default:
      return 0;
  }
}

namespace {
// Sets the state shared by both constructors; the step and transition counters start at the
// chart's current highest numbers.
void defaults(visugrafcet& v) {
  v.couleur_fond = 49;
  v.zoom = 30;
  v.decalage_x = 0;
  v.decalage_y = 0;
  v.feuille = nullptr;
  v.fenetre = nullptr;
  v.type_surligne = 0;
  v.ident_surligne = 0;
  v.branche_surligne = 0;
  v.segment_surligne = 0;
  v.type_source = 0;
  v.ident_source = 0;
  v.mode = 1;
  v.insertion_etape = 1;
  v.numero_etape = v.grafcet.identification_numero_etape_max();
  v.numero_transition = v.grafcet.identification_numero_transition_max();
  // INT_MIN marks that the pointer has not been seen yet.
  v.pointeur_x = INT_MIN;
  v.pointeur_y = INT_MIN;
}
}  // namespace

visugrafcet::visugrafcet() { defaults(*this); }

visugrafcet::visugrafcet(tpen_fichier& chart) {
  // The chart is taken over before defaults, so the counters read the numbers of the taken chart
  // rather than an empty one.
  grafcet.take_over(chart);
  defaults(*this);
}

visugrafcet::~visugrafcet() { fl_sup_visugrafcet(); }

Fl_Widget* visugrafcet::fl_add_visugrafcet(Fl_Window* window, int x, int y, int w, int h,
                                           unsigned colour, int new_zoom) {
  // A canvas has only one sheet, so any earlier one is removed and deleted before the new one is
  // made.
  fl_sup_visugrafcet();
  fenetre = window;
  feuille = new OFL_feuille(x, y, w, h, nullptr);
  vision.define(x, y, w, h, static_cast<int>(colour));
  if (window) window->add(feuille);
  feuille->owner = this;
  fl_end_form();
  if (window) window->resizable(feuille);
  zoom = new_zoom;
  return feuille;
}

void visugrafcet::fl_sup_visugrafcet() {
  if (!feuille) return;
  if (Fl_Group* g = feuille->parent()) {
    g->remove(feuille);
    // Clearing resizable keeps the parent from pointing at the sheet that is about to be deleted.
    if (g->resizable() == feuille) g->resizable(nullptr);
  }
  delete feuille;
  feuille = nullptr;
}

Fl_Widget* visugrafcet::fl_xforms_objet() { return feuille; }

void visugrafcet::desactivate() {
  if (feuille) feuille->desactivate();
}

void visugrafcet::change_scale(int z) { zoom = z; }
void visugrafcet::xforms_hslide(int offset) { decalage_x = offset; }
void visugrafcet::xforms_vslide(int offset) { decalage_y = offset; }
// Changing the mode drops the pending link source.
void visugrafcet::change_mode(int m) {
  mode = m;
  type_source = 0;
  ident_source = 0;
}

// Maps the zoom to a font size, for example zoom 30 gives 12 and zoom 31 gives 14; at zoom 10 or
// below it gives 0, and the area code then reserves no room for text.
int visugrafcet::scale2font_size(int z) {
  if (z > 40) return 18;
  if (z > 30) return 14;
  if (z > 20) return 12;
  if (z > 15) return 9;
  if (z > 10) return 7;
  return 0;
}

int visugrafcet::g_max(int a, int b) { return a > b ? a : b; }

bool visugrafcet::drawable() {
  // Returns false until a sheet is attached and its window is shown; otherwise it makes the window
  // current so that the fl_ drawing calls that follow go to it.
  if (!fenetre || !feuille || !fenetre->shown()) return false;
  fenetre->make_current();
  return true;
}
