// Branch and link operations that forward to the polyline end rules.
#include "gt_norm.h"

void lien_graphique_elem::update_first_x(long x) { line.update_first_x_and_co(x); }

void lien_graphique_elem::update_last_x(long x) { line.update_last_x_and_co(x); }

void lien_graphique_elem::update_first_y(long y) { line.update_first_y_and_co(y, sens_souslien); }

void lien_graphique::update_mon_y(long y)
{
  for (lien_graphique_elem& e : liste_liens_elem)
    e.line.update_first_y_and_co(y, e.sens_souslien);
}
