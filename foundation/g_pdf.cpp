// One-page PDF writer: page header and trailer, text and drawing primitives.
#include "g_pdf.h"

#include <climits>
#include <cmath>
#include <iostream>

namespace {

// Coordinate arithmetic that saturates instead of overflowing.
long plus(long a, long b)
{
    long r;
    // On overflow the sign of b tells which way the sum left the range.
    if (__builtin_add_overflow(a, b, &r))
        return b > 0 ? LONG_MAX : LONG_MIN;
    return r;
}

long moins(long a, long b)
{
    long r;
    if (__builtin_sub_overflow(a, b, &r))
        return b < 0 ? LONG_MAX : LONG_MIN;
    return r;
}

// v brought into [bas, haut] (bas when the range is empty).
long borne(long v, long bas, long haut)
{
    if (v > haut)
        v = haut;
    if (v < bas)
        v = bas;
    return v;
}

// Truncates toward zero, clamped to the range of long.
long tronque(double v)
{
    if (std::isnan(v))
        return 0;
    // 9.2e18 is just under 2^63, so with a 64-bit long the cast below stays in range.
    if (v >= 9.2e18)
        return LONG_MAX;
    if (v <= -9.2e18)
        return LONG_MIN;
    return static_cast<long>(v);
}

void entete(std::fstream& f, long w, long h)
{
    // The page is object 10 and its contents object 11; objects 1 to 6 hold the catalog, outlines,
    // page tree, procedure set and the fonts F1 and F2 that texte names.
    pdf_debut_fichier(f);
    pdf_debut_objet(f, 1);
    f << "  << /Type /Catalog" << '\n';
    f << "     /Outlines 2 0 R" << '\n';
    f << "     /Pages 3 0 R" << '\n';
    f << "  >>" << '\n';
    f << "endobj" << '\n';
    f << '\n';
    pdf_debut_objet(f, 2);
    f << "  << /Type /Outlines" << '\n';
    f << "     /Count 0" << '\n';
    f << "  >>" << '\n';
    f << "endobj" << '\n';
    f << '\n';
    pdf_debut_objet(f, 3);
    f << "  << /Type /Pages" << '\n';
    f << "     /Kids [" << '\n';
    f << "10 0 R" << '\n';
    f << "         ]" << '\n';
    f << "     /Count 1" << '\n';
    f << "  >>" << '\n';
    f << "endobj" << '\n';
    f << '\n';
    pdf_debut_objet(f, 4);
    f << "   [/PDF /Text]" << '\n';
    f << "endobj" << '\n';
    f << '\n';
    pdf_debut_objet(f, 5);
    f << "  << /Type /Font" << '\n';
    f << "     /Subtype /Type1" << '\n';
    f << "     /Name /F1" << '\n';
    f << "     /BaseFont /Times-Roman" << '\n';
    f << "     /Encoding /WinAnsiEncoding" << '\n';
    f << "  >>" << '\n';
    f << "endobj" << '\n';
    f << '\n';
    pdf_debut_objet(f, 6);
    f << "  << /Type /Font" << '\n';
    f << "     /Subtype /Type1" << '\n';
    f << "     /Name /F2" << '\n';
    f << "     /BaseFont /Times-Bold" << '\n';
    f << "     /Encoding /WinAnsiEncoding" << '\n';
    f << "  >>" << '\n';
    f << "endobj" << '\n';
    f << '\n';
    pdf_debut_objet(f, 10);
    f << "  << /Type /Page" << '\n';
    f << "     /Parent 3 0 R" << '\n';
    f << "     /MediaBox [0 0 " << w << ' ' << h << ']' << '\n';
    f << "     /Contents 11 0 R" << '\n';
    f << "     /Resources << /ProcSet 4 0 R" << '\n';
    f << "                   /Font << /F1 5 0 R" << '\n';
    f << "                            /F2 6 0 R >>" << '\n';
    f << "                >>" << '\n';
    f << "  >>" << '\n';
    f << "endobj" << '\n';
    f << '\n';
    pdf_debut_objet(f, 11);
    // Nothing closes object 11 here: drawing calls write after it until genere_fin_pdf, so entete
    // must come first and genere_fin_pdf last.
    pdf_debut_flux(f);
}

void texte(std::fstream& f, const char* fonte, long x, long y, int size, const std::string& text)
{
    // Each string gets its own BT/ET block, with font, size and start position set anew.
    f << "   BT" << '\n';
    f << "     /" << fonte << ' ' << size << " Tf" << '\n';
    f << "     " << x << ' ' << y << " Td" << '\n';
    f << "     (" << pdf_echappe_chaine(text) << ") Tj" << '\n';
    f << "   ET" << '\n';
}

// Offsets of one oval polygon at 5, 15, 20, 30, 45, 60, 75 and 85 degrees.
const int nb_angles = 8;

void polygone(std::fstream& f, long cx, long cy, long r, long m)
{
    static const double cosinus[nb_angles] = {0.996194698, 0.965925826, 0.939692621, 0.866025404,
                                              0.707106781, 0.0,         0.258819045, 0.087155743};
    static const double sinus[nb_angles] = {0.087155743, 0.258819045, 0.342020143, 0.0,
                                            0.707106781, 0.866025404, 0.965925826, 0.996194698};
    long dx[nb_angles];
    long dy[nb_angles];
    for (int k = 0; k < nb_angles; ++k) {
        // Offsets scale the tabulated values by r horizontally and m vertically, so the polygon
        // becomes an oval when m differs from r.
        dx[k] = tronque(static_cast<double>(r) * cosinus[k]);
        dy[k] = tronque(static_cast<double>(m) * sinus[k]);
    }
    // These two slots hold 0.0 in the tables and are set here to half of m and of r, by integer
    // division.
    dy[3] = m / 2;  // 30 degrees
    dx[5] = r / 2;  // 60 degrees

    // Two vertical edges join each 5-degree point to its mirror below the center line.
    genere_ligne_pdf(f, plus(cx, dx[0]), moins(cy, dy[0]), plus(cx, dx[0]), plus(cy, dy[0]));
    genere_ligne_pdf(f, moins(cx, dx[0]), moins(cy, dy[0]), moins(cx, dx[0]), plus(cy, dy[0]));
    // Each step joins neighbouring angles in all four quadrants by flipping signs: 7 steps, 28
    // edges.
    for (int k = 0; k + 1 < nb_angles; ++k) {
        const int a = k;
        const int b = k + 1;
        genere_ligne_pdf(f, plus(cx, dx[a]), plus(cy, dy[a]), plus(cx, dx[b]), plus(cy, dy[b]));
        genere_ligne_pdf(f, plus(cx, dx[a]), moins(cy, dy[a]), plus(cx, dx[b]), moins(cy, dy[b]));
        genere_ligne_pdf(f, moins(cx, dx[a]), plus(cy, dy[a]), moins(cx, dx[b]), plus(cy, dy[b]));
        genere_ligne_pdf(f, moins(cx, dx[a]), moins(cy, dy[a]), moins(cx, dx[b]), moins(cy, dy[b]));
    }
    const int z = nb_angles - 1;
    // Two horizontal edges join the 85-degree points across the vertical axis, for 32 segments in
    // all.
    genere_ligne_pdf(f, plus(cx, dx[z]), plus(cy, dy[z]), moins(cx, dx[z]), plus(cy, dy[z]));
    genere_ligne_pdf(f, plus(cx, dx[z]), moins(cy, dy[z]), moins(cx, dx[z]), moins(cy, dy[z]));
}

// Concentric polygons for the radii from premier to w/2.
void ovale(std::fstream& f, long x, long y, long w, long h, long premier)
{
    const long rx = w / 2;
    const long ry = h / 2;
    // Widths below 2 give rx of 0 and draw nothing.
    if (rx < 1)
        return;
    const long cx = plus(x, rx);
    const long cy = plus(y, ry);
    // One polygon per integer radius fills the oval: w = 10, h = 4 gives rx 5, ry 2 and m = 0, 0,
    // 1, 1, 2 for r = 1 to 5; rx is at most half of LONG_MAX, so ++r cannot overflow.
    for (long r = premier; r <= rx; ++r) {
        const long m = tronque(static_cast<double>(r) * static_cast<double>(ry) / static_cast<double>(rx));
        polygone(f, cx, cy, r, m);
    }
}

}  // namespace

void genere_debut_pdf_portrait(std::fstream& f)
{
    entete(f, 612, 810);
}

void genere_debut_pdf_landscape(std::fstream& f)
{
    entete(f, 810, 612);
}

void genere_debut_pdf_taille_non_standard(std::fstream& f, long w, long h)
{
    entete(f, w, h);
}

void genere_chaine_pdf(std::fstream& f, long x, long y, int size, std::string text)
{
    // F1 is Times-Roman and F2 Times-Bold, as declared in objects 5 and 6.
    texte(f, "F1", x, y, size, text);
}

void genere_chaine_bold_pdf(std::fstream& f, long x, long y, int size, std::string text)
{
    texte(f, "F2", x, y, size, text);
}

void genere_ligne_pdf(std::fstream& f, long x1, long y1, long x2, long y2)
{
    // One stroked segment per call: m moves to the start, l draws to the end, S strokes.
    f << "      " << x1 << ' ' << y1 << " m" << '\n';
    f << "      " << x2 << ' ' << y2 << " l" << '\n';
    f << "      S" << '\n';
}

void genere_boite_pdf(std::fstream& f, long x, long y, long w, long h)
{
    // (x, y) is the top-left corner: the box runs w to the right and h downward.
    const long droite = plus(x, w);
    const long bas = moins(y, h);
    genere_ligne_pdf(f, x, y, droite, y);
    genere_ligne_pdf(f, droite, y, droite, bas);
    genere_ligne_pdf(f, droite, bas, x, bas);
    genere_ligne_pdf(f, x, bas, x, y);
}

void genere_rectangle_plein_pdf(std::fstream& f, long x, long y, long w, long h, int)
{
    const long fin = plus(x, w);
    const long haut = plus(y, h);
    // One vertical line per integer column from x to x + w - 1, upward from y to y + h; the last
    // argument is unused and w of 0 or less draws nothing.
    for (long i = x; i < fin; ++i)
        genere_ligne_pdf(f, i, y, i, haut);
}

void genere_rectangle_trou_pdf(std::fstream& f, long x, long y, long w, long h, long hole, int)
{
    const long fin = plus(x, w);
    const long haut = plus(y, h);
    // columns stay within [x, x + w): a hole wider than the rectangle, or a
    // negative one, cannot send a loop outside it
    const long a = borne(plus(x, moins(w, hole) / 2), x, fin);
    const long b = borne(plus(x, plus(w, hole) / 2), x, fin);
    // The vertical span lo to hi is centered the same way but not clamped.
    const long lo = plus(y, moins(h, hole) / 2);
    const long hi = plus(y, plus(h, hole) / 2);
    for (long i = x; i < a; ++i)
        genere_ligne_pdf(f, i, y, i, haut);
    for (long i = a; i < b; ++i) {
        genere_ligne_pdf(f, i, y, i, lo);
        genere_ligne_pdf(f, i, hi, i, haut);
    }
    for (long i = b; i < fin; ++i)
        genere_ligne_pdf(f, i, y, i, haut);
}

void genere_ovale_plein_pdf(std::fstream& f, long x, long y, long w, long h, int)
{
    ovale(f, x, y, w, h, 1);
}

void genere_ovale_trou_pdf(std::fstream& f, long x, long y, long w, long h, long hole, int)
{
    // negative radii draw mirrored polygons; none wider than the oval itself,
    // so that a very negative hole cannot run away
    const long rx = w / 2;
    // Starting at radius hole/2 leaves the smaller polygons out: w = 20 and hole = 6 draw radii 3
    // to 10.
    const long premier = hole / 2;
    ovale(f, x, y, w, h, premier < -rx ? -rx : premier);
}

void genere_ligne_pointille_pdf(std::fstream& f, long x1, long y1, long x2, long y2, long dash,
                                long gap)
{
    // a pattern that does not advance draws nothing
    const long pas = plus(dash, gap);
    if (x1 == x2) {
        if (pas <= 0)
            return;
        // Only y1 < y2 draws, and the last dash may pass y2: y1 = 0, y2 = 9, dash 4, gap 2 gives 0
        // to 4 and 6 to 10; saturation stops the loop at LONG_MAX.
        for (long y = y1; y < y2; y = plus(y, pas))
            genere_ligne_pdf(f, x1, y, x1, plus(y, dash));
        return;
    }
    if (y1 == y2) {
        if (pas <= 0)
            return;
        for (long x = x1; x < x2; x = plus(x, pas))
            genere_ligne_pdf(f, x, y1, plus(x, dash), y1);
        return;
    }

    std::cerr << "genere_ligne_pointille_pdf(): attention fonction non testee!" << std::endl;
    if (pas <= 0)
        return;
    // dashes and gaps measured along the segment, from (x1, y1) toward (x2, y2)
    const double dx = static_cast<double>(x2) - static_cast<double>(x1);
    const double dy = static_cast<double>(y2) - static_cast<double>(y1);
    // x1 differs from x2 here, so longueur is positive and the divisions below are defined.
    const double longueur = std::hypot(dx, dy);
    for (unsigned long long k = 0;; ++k) {
        const double s = static_cast<double>(k) * static_cast<double>(pas);
        // Dash k starts k steps along the segment; the ULLONG_MAX test ends the loop once the
        // counter cannot grow.
        if (!(s < longueur) || k == ULLONG_MAX)
            break;
        const double e = s + static_cast<double>(dash);
        // Each end is projected onto the segment and rounded to the nearest unit; e is not
        // clamped, so the last dash can pass (x2, y2).
        genere_ligne_pdf(f, plus(x1, tronque(std::floor(dx * s / longueur + 0.5))),
                         plus(y1, tronque(std::floor(dy * s / longueur + 0.5))),
                         plus(x1, tronque(std::floor(dx * e / longueur + 0.5))),
                         plus(y1, tronque(std::floor(dy * e / longueur + 0.5))));
    }
}

void genere_fin_pdf(std::fstream& f)
{
    // Ends the content stream begun in entete, then the file; it must be the last call.
    pdf_fin_flux(f);
    f << '\n';
    pdf_fin_fichier(f);
}
