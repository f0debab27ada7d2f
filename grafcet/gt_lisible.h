// Which texts and step numbers the .gt reader can take back.
#ifndef QOR_GT_LISIBLE_H
#define QOR_GT_LISIBLE_H

#include <string>

class tpen_fichier;

// 1 when every byte of s may stand inside a quoted .gt text, else 0.
int texte_gt_lisible(const std::string& s);

// The largest step number the reader takes back.
const unsigned long long numero_etape_max_lisible = 4294967295ULL;

// The name the reader gives back for the step number name: its digits
// without leading zeros, "0" for all zeros. Empty when the reader does not
// take name back (not digits only, or past numero_etape_max_lisible).
std::string numero_etape_relu(const std::string& name);

// 1 when the reader gives the step number name back as it is (digits only,
// no leading zero, at most numero_etape_max_lisible), else 0.
int numero_etape_lisible(const std::string& name);

// Why the chart cannot be read back once saved: its first input, output,
// step number, condition or assertion that the reader would not take back,
// described for the user; empty when none.
std::string premier_texte_illisible(const tpen_fichier& chart);

#endif
