// The viewer's screen filter: pages of fixed-pitch browser lines.
#include "formspp_afficheur_filtres.h"

#include <algorithm>

namespace {

// Browser format codes: fixed-pitch font of size 14, then one blank.
const char* const prefixe = "@f@S14 ";

}  // namespace

OFD_afficheur_filtre_affichage::OFD_afficheur_filtre_affichage(std::string* lines, int count)
    : page_texte(), nb_lignes(lines && count > 0 ? count : 0), lignes(lines) {
  std::fill(largeurs, largeurs + afficheur_nb_colonnes, 0);
  std::fill(marques, marques + afficheur_nb_colonnes, 0);
}

int OFD_afficheur_filtre_affichage::typeligne(const std::string& line) {
  return afficheur_typeligne(line);
}

int OFD_afficheur_filtre_affichage::nb_pages() { return afficheur_nb_pages(lignes, nb_lignes); }

std::string OFD_afficheur_filtre_affichage::visu_ligne(const std::string& line) {
  const int type = typeligne(line);
  // Definition lines only update the column table and give an empty screen line. A rule line
  // becomes dashes as long as all the widths added together.
  if (type == 1 || type == 2) {
    afficheur_lit_definition(line, largeurs, marques);
    return "";
  }
  std::string out = prefixe;
  if (type == 3) {
    std::string::size_type total = 0;
    for (int k = 0; k < afficheur_nb_colonnes; k++) total += static_cast<std::string::size_type>(largeurs[k]);
    out.append(total, '-');
    return out;
  }
  std::string::size_type pos = 0;
  // Each '#'-separated cell is cut or padded to its column width. The last cell is cut but not
  // padded. For example, widths 3 and 4 turn "ab#cdefg" into "ab " followed by "cdef". Cells past
  // column 15 get width 0 and vanish.
  for (int k = 0;; k++) {
    const std::string::size_type w =
        k < afficheur_nb_colonnes ? static_cast<std::string::size_type>(largeurs[k]) : 0;
    const std::string::size_type hash = line.find('#', pos);
    if (hash == std::string::npos) {
      out += line.substr(pos, w);
      break;
    }
    std::string cell = line.substr(pos, std::min(hash - pos, w));
    cell.resize(w, ' ');
    out += cell;
    pos = hash + 1;
  }
  return out;
}

std::string OFD_afficheur_filtre_affichage::visu_page(int page) {
  // The page is rebuilt from its first line until 77 counted lines have been added. Definition
  // lines are added as empty lines but are not counted.
  page_texte.clear();
  const int first = afficheur_debut_page(lignes, nb_lignes, page);
  if (first < 0) return "";
  int counted = 0;
  for (int i = first; i < nb_lignes; i++) {
    page_texte += visu_ligne(lignes[i]);
    page_texte += '\n';
    if (afficheur_ligne_comptee(typeligne(lignes[i])) && ++counted == afficheur_lignes_par_page) break;
  }
  return page_texte;
}
