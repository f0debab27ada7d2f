// One-page PDF 1.4 writer: header, drawing primitives, trailer.
//
// The caller opens the stream, writes one header, any number of primitives and
// then the trailer. The object offsets and the content stream's start are kept
// with the stream itself, so the trailer can write a correct /Length, xref and
// startxref.
#ifndef G_PDF_H
#define G_PDF_H

#include <fstream>
#include <ostream>
#include <string>

// Width of each byte at font size 18 (Times-Roman), indexed by unsigned value.
extern const int g_pdf_fonte_12_length_table[256];

void genere_debut_pdf_portrait(std::fstream& f);
void genere_debut_pdf_landscape(std::fstream& f);
void genere_debut_pdf_taille_non_standard(std::fstream& f, long w, long h);

void genere_chaine_pdf(std::fstream& f, long x, long y, int size, std::string text);
void genere_chaine_bold_pdf(std::fstream& f, long x, long y, int size, std::string text);

int fonte_12(char c);
int longueur_chaine_pdf(const std::string& text, int size);

void genere_ligne_pdf(std::fstream& f, long x1, long y1, long x2, long y2);
void genere_boite_pdf(std::fstream& f, long x, long y, long w, long h);
void genere_rectangle_plein_pdf(std::fstream& f, long x, long y, long w, long h, int unused);
void genere_rectangle_trou_pdf(std::fstream& f, long x, long y, long w, long h, long hole,
                               int unused);
void genere_ovale_plein_pdf(std::fstream& f, long x, long y, long w, long h, int unused);
void genere_ovale_trou_pdf(std::fstream& f, long x, long y, long w, long h, long hole,
                           int unused);
void genere_ligne_pointille_pdf(std::fstream& f, long x1, long y1, long x2, long y2, long dash,
                                long gap);

void genere_fin_pdf(std::fstream& f);

// Object and cross-reference machinery, shared with other PDF writers.
// Order: pdf_debut_fichier, then objects (pdf_debut_objet ... "endobj"), one
// content stream open at a time (pdf_debut_flux ... pdf_fin_flux), and last
// pdf_fin_fichier. Object numbers need not be contiguous.

// Forgets any earlier file on this stream and writes "%PDF-1.4".
void pdf_debut_fichier(std::ostream& f);
// Records the object's offset and writes "<numero> 0 obj".
void pdf_debut_objet(std::ostream& f, int numero);
// Writes the stream dictionary with a /Length to be filled in, then "stream".
void pdf_debut_flux(std::ostream& f);
// Fills in the open stream's /Length, then writes "endstream" and "endobj".
void pdf_fin_flux(std::ostream& f);
// Writes the cross-reference table (one subsection per run of numbers), the
// trailer with /Size and /Root 1 0 R, startxref and "%%EOF".
void pdf_fin_fichier(std::ostream& f);
// PDF literal string body: backslash and both parentheses escaped.
std::string pdf_echappe_chaine(const std::string& text);

#endif
