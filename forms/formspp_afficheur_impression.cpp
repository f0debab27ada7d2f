// The viewer's print filter: the lines as PostScript or PDF pages.
#include "formspp_afficheur_filtres.h"

#include <algorithm>

#include "g_pdf.h"

namespace {

// Each printed line drops 10 points down the page, and each character of column width is 5 points
// wide.
const int pas_ligne = 10;    // points per printed line
const int pas_colonne = 5;   // points per character of column width

// Text of one print cell: at most n bytes from debut, up to fin, without
// parentheses (they still use their positions).
std::string texte_cellule(const std::string& line, std::string::size_type debut,
                          std::string::size_type fin, std::string::size_type n) {
  std::string s;
  // An empty or reversed range gives an empty cell.
  if (debut >= fin) return s;
  const std::string::size_type stop = debut + std::min(fin - debut, n);
  // The n bytes are counted before the parentheses are removed. So "(ab)cd" with n 4 gives "ab".
  for (std::string::size_type i = debut; i < stop; i++)
    if (line[i] != '(' && line[i] != ')') s += line[i];
  return s;
}

}  // namespace

OFD_afficheur_filtre_impression::OFD_afficheur_filtre_impression(std::string* lines, int count)
    : lignes(lines),
      nb_lignes(lines && count > 0 ? count : 0),
      haut_postscript(800),
      haut_pdf(780),
      compteur_pages_pdf(0),
      marge(40),
      ligne_courante(1),
      debut_table(1) {
  std::fill(largeurs, largeurs + afficheur_nb_colonnes, 0);
  std::fill(marques, marques + afficheur_nb_colonnes, 0);
}

int OFD_afficheur_filtre_impression::typeligne(const std::string& line) {
  return afficheur_typeligne(line);
}

long OFD_afficheur_filtre_impression::debut_colonne(int k) const {
  // Left edge of column k: the margin plus 5 points per character of the columns before it. With
  // widths 10 and 20, column 2 starts at 40+5*30=190. k 15 gives the right edge of the table.
  long w = 0;
  for (int i = 0; i < k && i < afficheur_nb_colonnes; i++) w += largeurs[i];
  return marge + pas_colonne * w;
}

void OFD_afficheur_filtre_impression::regles_verticales(std::fstream& file, sortie s,
                                                        const char* retrait) {
  const int haut = s == sortie_postscript ? haut_postscript : haut_pdf;
  // ya is the baseline of the last line written and yb is the top of the table. With haut 800,
  // debut_table 1 and ligne_courante 5, each marked column gets a rule from y 760 up to 800.
  const long ya = haut - pas_ligne * (static_cast<long>(ligne_courante) - 1);
  const long yb = haut - pas_ligne * (static_cast<long>(debut_table) - 1);
  for (int k = 0; k < afficheur_nb_colonnes; k++) {
    if (!marques[k]) continue;
    const long x = debut_colonne(k);
    if (s == sortie_postscript) {
      file << "newpath " << x << ' ' << ya << " moveto " << x << ' ' << yb << " lineto stroke "
           << std::endl;
    } else {
      file << retrait << x << ' ' << ya << " m" << std::endl;
      file << retrait << x << ' ' << yb << " l" << std::endl;
      file << "       S" << std::endl;
    }
  }
}

void OFD_afficheur_filtre_impression::ligne(std::fstream& file, const std::string& line, sortie s) {
  const int haut = s == sortie_postscript ? haut_postscript : haut_pdf;
  // Baseline of the line about to be written.
  const long y = haut - pas_ligne * static_cast<long>(ligne_courante);
  switch (typeligne(line)) {
    case 1:
      // A #C line ends the current table by drawing its vertical rules, then starts a new table at
      // this line with the new columns. The line position does not move.
      regles_verticales(file, s, "    ");
      debut_table = ligne_courante;
      afficheur_lit_definition(line, largeurs, marques);
      return;
    case 2:
      // After a #P line the next line prints at y equal to haut, one pitch above where a page
      // normally starts. No vertical rules are drawn here.
      ligne_courante = 0;
      afficheur_lit_definition(line, largeurs, marques);
      return;
    case 3: {
      // Draws a horizontal rule from the margin to the right edge of the full table width, then
      // moves down one line.
      const long x2 = debut_colonne(afficheur_nb_colonnes);
      if (s == sortie_postscript) {
        file << "newpath " << marge << ' ' << y << " moveto " << x2 << ' ' << y << " lineto stroke "
             << std::endl;
      } else {
        file << "    " << marge << ' ' << y << " m" << std::endl;
        file << "    " << x2 << ' ' << y << " l" << std::endl;
        file << "       S" << std::endl;
      }
      ligne_courante++;
      return;
    }
    default:
      break;
  }
  // A row: after a '#', the next cell begins two characters further on.
  std::string::size_type pos = 0;
  // Reads up to 15 cells. For example, "ab# cd" gives the cells "ab" and "cd", because the
  // character after each '#' is skipped.
  for (int k = 0; k < afficheur_nb_colonnes; k++) {
    const std::string::size_type debut = std::min(pos, line.size());
    const std::string::size_type hash = line.find('#', debut);
    const std::string::size_type fin = hash == std::string::npos ? line.size() : hash;
    const std::string texte =
        texte_cellule(line, debut, fin, static_cast<std::string::size_type>(largeurs[k]));
    // A cell holding exactly one blank is not drawn.
    if (texte != " ") {
      // Text starts 5 points right of its column edge, which keeps it clear of that column's
      // vertical rule.
      const long x = debut_colonne(k) + pas_colonne;
      const std::string corps = pdf_echappe_chaine(texte);
      if (s == sortie_postscript) {
        file << x << ' ' << y << " moveto (" << corps << ") show" << std::endl;
      } else {
        file << "   BT" << std::endl;
        file << "     /F1 7 Tf" << std::endl;
        file << "     " << x << ' ' << y << " Td" << std::endl;
        file << "(" << corps << ") Tj" << std::endl;
        file << "   ET" << std::endl;
      }
    }
    // A row with fewer '#' than columns ends at its last cell.
    if (hash == std::string::npos) break;
    pos = hash + 2;
  }
  ligne_courante++;
}

// The PostScript form

void OFD_afficheur_filtre_impression::imprime_postscript(std::fstream& file) {
  begin_postscript(file);
  int counted = 0;
  int k = 0;
  // A new page starts after every 77 counted lines, unless that line is the last one. This matches
  // afficheur_nb_pages, so no empty trailing page is written. k numbers the pages from 1.
  for (int i = 0; i < nb_lignes; i++) {
    if (afficheur_ligne_comptee(typeligne(lignes[i]))) counted++;
    postscript(file, lignes[i]);
    if (i + 1 < nb_lignes && counted == afficheur_lignes_par_page) {
      next_page_postscript(file, ++k);
      counted = 0;
    }
  }
  end_postscript(file);
}

namespace {

void police_postscript(std::fstream& file) {
  // Written at the start of the document and again after each page break.
  file << "a4" << std::endl;
  file << "/Times-Roman findfont" << std::endl;
  file << "7 scalefont" << std::endl;
  file << "setfont" << std::endl;
}

}  // namespace

void OFD_afficheur_filtre_impression::begin_postscript(std::fstream& file) {
  // Resets the line and table positions, so a second print starts at the top of the page.
  ligne_courante = 1;
  debut_table = 1;
  file << "%!PS-Adobe-2.0" << std::endl;
  file << "%%Creator: tolvemar" << std::endl;
  file << "%%Title: tmp.ps" << std::endl;
  file << "%%Pages: 1" << std::endl;
  file << "%%PageOrder: Ascend" << std::endl;
  file << "%%BoundingBox: 0 0 612 792" << std::endl;
  file << "%%DocumentPaperSizes: a4" << std::endl;
  file << "%%EndComments" << std::endl;
  police_postscript(file);
}

void OFD_afficheur_filtre_impression::postscript(std::fstream& file, const std::string& line) {
  ligne(file, line, sortie_postscript);
}

void OFD_afficheur_filtre_impression::next_page_postscript(std::fstream& file, int k) {
  // Closes the open vertical rules before showpage. The column table carries over, so a table that
  // spans pages keeps its rules.
  regles_verticales(file, sortie_postscript, "");
  file << "showpage" << std::endl;
  file << "%%page : " << k << ' ' << k << std::endl;
  police_postscript(file);
  ligne_courante = 1;
  debut_table = 1;
}

void OFD_afficheur_filtre_impression::end_postscript(std::fstream& file) {
  // Closes the rules of the last page and ends it.
  regles_verticales(file, sortie_postscript, "");
  file << "showpage" << std::endl;
}

// The PDF form, through the page writer's object and cross-reference
// machinery: stream lengths, offsets and startxref are those of the file.

void OFD_afficheur_filtre_impression::imprime_pdf(std::fstream& file) {
  begin_pdf(file);
  int counted = 0;
  int k = 0;
  // Breaks pages exactly as imprime_postscript does, so the page count agrees with the Kids list
  // written by begin_pdf.
  for (int i = 0; i < nb_lignes; i++) {
    if (afficheur_ligne_comptee(typeligne(lignes[i]))) counted++;
    pdf(file, lignes[i]);
    if (i + 1 < nb_lignes && counted == afficheur_lignes_par_page) {
      next_page_pdf(file, ++k);
      counted = 0;
    }
  }
  end_pdf(file);
}

namespace {

void objet_page(std::fstream& file, int page) {
  // Writes the Page object numbered page, then opens content stream object page+1. Each page
  // points to Pages object 3, ProcSet object 4 and font object 5.
  pdf_debut_objet(file, page);
  file << "  << /Type /Page" << std::endl;
  file << "     /Parent 3 0 R" << std::endl;
  file << "     /MediaBox [0 0 612 792]" << std::endl;
  file << "     /Contents " << page + 1 << " 0 R" << std::endl;
  file << "     /Resources << /ProcSet 4 0 R" << std::endl;
  file << "                   /Font << /F1 5 0 R >>" << std::endl;
  file << "                >>" << std::endl;
  file << "  >>" << std::endl;
  file << "endobj" << std::endl;
  file << std::endl;
  pdf_debut_objet(file, page + 1);
  pdf_debut_flux(file);
}

}  // namespace

void OFD_afficheur_filtre_impression::begin_pdf(std::fstream& file) {
  // The Kids list is written before any content, so the page count is worked out first. Page p is
  // object 10+2p; for example, 3 pages give 10, 12 and 14 with Count 3.
  const int pages = afficheur_nb_pages(lignes, nb_lignes) + 1;
  ligne_courante = 1;
  debut_table = 1;
  compteur_pages_pdf = 0;

  pdf_debut_fichier(file);
  pdf_debut_objet(file, 1);
  file << "  << /Type /Catalog" << std::endl;
  file << "     /Outlines 2 0 R" << std::endl;
  file << "     /Pages 3 0 R" << std::endl;
  file << "  >>" << std::endl;
  file << "endobj" << std::endl;
  file << std::endl;
  pdf_debut_objet(file, 2);
  file << "  << /Type /Outlines" << std::endl;
  file << "     /Count 0" << std::endl;
  file << "  >>" << std::endl;
  file << "endobj" << std::endl;
  file << std::endl;
  pdf_debut_objet(file, 3);
  file << "  << /Type /Pages" << std::endl;
  file << "     /Kids [" << std::endl;
  file << "10 0 R" << std::endl;
  // These numbers must match next_page_pdf, where the first break opens page object 12, the second
  // opens 14, and so on.
  for (int p = 1; p < pages; p++) file << "         " << 10 + 2 * p << " 0 R" << std::endl;
  file << "         ]" << std::endl;
  file << "     /Count " << pages << std::endl;
  file << "  >>" << std::endl;
  file << "endobj" << std::endl;
  file << std::endl;
  pdf_debut_objet(file, 4);
  file << "   [/PDF /Text]" << std::endl;
  file << "endobj" << std::endl;
  file << std::endl;
  pdf_debut_objet(file, 5);
  file << "  << /Type /Font" << std::endl;
  file << "     /Subtype /Type1" << std::endl;
  file << "     /Name /F1" << std::endl;
  file << "     /BaseFont /Times-Roman" << std::endl;
  file << "     /Encoding /WinAnsiEncoding" << std::endl;
  file << "  >>" << std::endl;
  file << "endobj" << std::endl;
  file << std::endl;
  objet_page(file, 10);
}

void OFD_afficheur_filtre_impression::pdf(std::fstream& file, const std::string& line) {
  ligne(file, line, sortie_pdf);
}

void OFD_afficheur_filtre_impression::next_page_pdf(std::fstream& file, int) {
  // The page number argument is not read. compteur_pages_pdf picks the object numbers instead.
  regles_verticales(file, sortie_pdf, "    ");
  pdf_fin_flux(file);
  file << std::endl;
  objet_page(file, 12 + 2 * compteur_pages_pdf);
  compteur_pages_pdf++;
  ligne_courante = 1;
  debut_table = 1;
}

void OFD_afficheur_filtre_impression::end_pdf(std::fstream& file) {
  // Closes the rules and the content stream of the last page before the page writer finishes the
  // file.
  regles_verticales(file, sortie_pdf, "      ");
  pdf_fin_flux(file);
  file << std::endl;
  pdf_fin_fichier(file);
}
