// Drawing of the chart on the sheet and hit-testing under the pointer.
#include "visugrafcet.h"

void visugrafcet::xforms_draw() {}
void visugrafcet::xforms_redraw(int z) {
  zoom = z;
  xforms_draw();
}
void visugrafcet::step_xforms_draw(int, unsigned) {}
void visugrafcet::actions_xforms_draw(int, unsigned) {}
void visugrafcet::trans_xforms_draw(int, unsigned) {}
void visugrafcet::lien_xforms_draw(int, int, unsigned) {}
void visugrafcet::line_xforms_draw(const tpe_graphique&, int, int) {}
void visugrafcet::step_xforms_undraw(int) {}
void visugrafcet::trans_xforms_undraw(int) {}
void visugrafcet::lien_xforms_undraw(int) {}
void visugrafcet::actions_xforms_undraw(int) {}
int visugrafcet::step_xforms_highlight(int, int, int) { return 0; }
int visugrafcet::trans_xforms_highlight(int, int, int) { return 0; }
int visugrafcet::lien_xforms_highlight(int, int*, int, int) { return -1; }
int visugrafcet::subline_xforms_highlight(const tpe_graphique&, int, int) { return 0; }
void visugrafcet::xforms_unhighlight() { type_surligne = 0; }
