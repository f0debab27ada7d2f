// The viewer's text filter: rows unchanged, other lines as dashes.
#include "formspp_afficheur_filtres.h"

OFD_afficheur_filtre_texte::OFD_afficheur_filtre_texte(std::string* lines, int count)
    : nb_lignes(lines && count > 0 ? count : 0), lignes(lines) {}

int OFD_afficheur_filtre_texte::typeligne(const std::string& line) { return afficheur_typeligne(line); }

void OFD_afficheur_filtre_texte::imprime_ligne(std::fstream& file, const std::string& line) {
  // Rule and definition lines each become 55 dashes. Rows are written unchanged, '#' separators
  // included.
  if (typeligne(line) != 0)
    file << std::string(55, '-') << std::endl;
  else
    file << line << std::endl;
}

void OFD_afficheur_filtre_texte::imprime(std::fstream& file) {
  for (int i = 0; i < nb_lignes; i++) imprime_ligne(file, lignes[i]);
}
