// The paged text viewer's line language and its three filters: pages of text
// for the screen, PostScript or PDF for printing, and plain text. No window
// code here.
//
// Line types: "#T..." 3 (rule line), "#C..." 1 and "#P..." 2 (column
// definitions), anything else 0 (row, cells separated by '#'). Rows and rule
// lines are counted; a page holds 77 counted lines.
#ifndef QOR_FORMSPP_AFFICHEUR_FILTRES_H
#define QOR_FORMSPP_AFFICHEUR_FILTRES_H

#include <fstream>
#include <string>

// Columns of a table and lines of a page.
const int afficheur_nb_colonnes = 15;
const int afficheur_lignes_par_page = 77;
// A width grows no further than this many characters.
const int afficheur_largeur_max = 10000;

int afficheur_typeligne(const std::string& line);
// Rows and rule lines.
bool afficheur_ligne_comptee(int type);
// Rewrites the whole column table from a definition line.
void afficheur_lit_definition(const std::string& line, int widths[afficheur_nb_colonnes],
                              unsigned char marks[afficheur_nb_colonnes]);
// Number of the last page (pages less one, 0 for no lines).
int afficheur_nb_pages(const std::string* lines, int count);
// Index of the first line of the page, or -1 when there is no such page.
int afficheur_debut_page(const std::string* lines, int count, int page);

// Builds the screen text of one page at a time.
class OFD_afficheur_filtre_affichage {
  std::string page_texte;
  int largeurs[afficheur_nb_colonnes];
  unsigned char marques[afficheur_nb_colonnes];
  int nb_lignes;
  std::string* lignes;

 public:
  OFD_afficheur_filtre_affichage(std::string* lines, int count);
  int typeligne(const std::string& line);
  int nb_pages();
  // Screen form of one line; a definition line is read into the table.
  std::string visu_ligne(const std::string& line);
  // "" when the page does not exist.
  std::string visu_page(int page);
};

// Writes the lines as PostScript or PDF pages in 7-point Times-Roman.
class OFD_afficheur_filtre_impression {
  std::string* lignes;
  int nb_lignes;
  int haut_postscript;
  int haut_pdf;
  int compteur_pages_pdf;
  int marge;
  int largeurs[afficheur_nb_colonnes];
  unsigned char marques[afficheur_nb_colonnes];
  int ligne_courante;
  int debut_table;

  enum sortie { sortie_postscript, sortie_pdf };
  void ligne(std::fstream& file, const std::string& line, sortie s);
  void regles_verticales(std::fstream& file, sortie s, const char* retrait);
  long debut_colonne(int k) const;

 public:
  OFD_afficheur_filtre_impression(std::string* lines, int count);
  int typeligne(const std::string& line);

  void imprime_postscript(std::fstream& file);
  void begin_postscript(std::fstream& file);
  void postscript(std::fstream& file, const std::string& line);
  void next_page_postscript(std::fstream& file, int k);
  void end_postscript(std::fstream& file);

  void imprime_pdf(std::fstream& file);
  void begin_pdf(std::fstream& file);
  void pdf(std::fstream& file, const std::string& line);
  void next_page_pdf(std::fstream& file, int k);
  void end_pdf(std::fstream& file);
};

// Writes the lines as plain text, rules and definitions as dashes.
class OFD_afficheur_filtre_texte {
  int nb_lignes;
  std::string* lignes;

 public:
  OFD_afficheur_filtre_texte(std::string* lines, int count);
  int typeligne(const std::string& line);
  void imprime_ligne(std::fstream& file, const std::string& line);
  void imprime(std::fstream& file);
};

#endif
