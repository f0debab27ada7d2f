// Which texts the .gt reader can take back from a quoted field.
#ifndef QOR_GT_LISIBLE_H
#define QOR_GT_LISIBLE_H

#include <string>

class tpen_fichier;

// 1 when every byte of s may stand inside a quoted .gt text, else 0.
int texte_gt_lisible(const std::string& s);

// The first input, output, condition or assertion of the chart that the
// reader could not take back, described for the user; empty when none.
std::string premier_texte_illisible(const tpen_fichier& chart);

#endif
