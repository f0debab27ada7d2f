// The viewer's line language: line types, column definitions and paging.
#include "formspp_afficheur_filtres.h"

int afficheur_typeligne(const std::string& line) {
  if (line.size() < 2 || line[0] != '#') return 0;
  switch (line[1]) {
    case 'T':
      return 3;
    case 'C':
      return 1;
    case 'P':
      return 2;
    default:
      return 0;
  }
}

bool afficheur_ligne_comptee(int type) { return type == 0 || type == 3; }

void afficheur_lit_definition(const std::string& line, int widths[afficheur_nb_colonnes],
                              unsigned char marks[afficheur_nb_colonnes]) {
  for (int k = 0; k < afficheur_nb_colonnes; k++) {
    widths[k] = 0;
    marks[k] = 0;
  }
  int v = 0;
  int n = 0;  // column being read; past the table, extras are dropped
  for (char c : line) {
    if (c >= '0' && c <= '9') {
      v = v * 10 + (c - '0');
      if (v > afficheur_largeur_max) v = afficheur_largeur_max;
    } else if (c == ' ') {
      if (v != 0) {
        if (n < afficheur_nb_colonnes) widths[n] = v;
        if (n <= afficheur_nb_colonnes) n++;
        v = 0;
      }
    } else if (c == 'T') {
      if (n < afficheur_nb_colonnes) marks[n] = 1;
    }
  }
}

namespace {

// Walks the pages; returns the first line of the wanted page (-1 when it
// does not exist) and the number of the last page in *last.
int parcours(const std::string* lines, int count, int wanted, int* last) {
  *last = 0;
  if (!lines || count <= 0) return -1;
  int found = wanted == 0 ? 0 : -1;
  int page = 0;
  int counted = 0;
  for (int i = 0; i < count; i++) {
    if (afficheur_ligne_comptee(afficheur_typeligne(lines[i]))) counted++;
    if (counted == afficheur_lignes_par_page && i + 1 < count) {
      page++;
      counted = 0;
      if (page == wanted) found = i + 1;
    }
  }
  *last = page;
  return found;
}

}  // namespace

int afficheur_nb_pages(const std::string* lines, int count) {
  int last = 0;
  parcours(lines, count, -1, &last);
  return last;
}

int afficheur_debut_page(const std::string* lines, int count, int page) {
  if (page < 0) return -1;
  int last = 0;
  return parcours(lines, count, page, &last);
}
