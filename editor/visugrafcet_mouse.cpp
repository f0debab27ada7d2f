// Mouse editing of the chart by mode.
#include "visugrafcet.h"

void visugrafcet::motion(int, int) {}
void visugrafcet::push(int, int) {}
void visugrafcet::drag(int, int) {}
void visugrafcet::release(int, int) {}
void visugrafcet::step_xforms_move(int, int, int) {}
void visugrafcet::trans_xforms_move(int, int, int) {}
void visugrafcet::lien_xforms_move(int, int, int) {}
void visugrafcet::souslien_xforms_move(int, int, int, int, int) {}
