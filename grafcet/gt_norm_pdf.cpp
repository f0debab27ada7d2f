// PDF drawing of a chart: 10 PDF units per grid cell, y measured down from
// the page height, link values halved.
#include <cctype>
#include <climits>
#include <iostream>
#include <locale>
#include <vector>

#include "Stringpp.h"
#include "Stringpp_numbers.h"
#include "g_pdf.h"
#include "gt_norm.h"

// Page height of the export in progress; kept between exports.
static long global_kwo_norm_hauteur_pdf = 0;

namespace {

// Values far beyond any page are brought back so that the arithmetic below
// cannot overflow.
const long borne = 1L << 40;

// Clamps v to the range from -borne to borne before callers multiply or add link values.
long borne_valeur(long v)
{
    if (v > borne)
        return borne;
    if (v < -borne)
        return -borne;
    return v;
}

// Saturates at the int limits instead of wrapping, so a row number near INT_MAX returned to a
// caller stays at INT_MAX.
int vers_int(long v)
{
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

// "name.pdf" and "name" both give "name.pdf": the extension is removed once,
// whether or not the caller has already removed it.
std::string nom_fichier_pdf(const std::string& name)
{
    const std::string ext = ".pdf";
    const std::string::size_type slash = name.rfind('/');
    const std::string::size_type debut = slash == std::string::npos ? 0 : slash + 1;
    // Only the part after the last slash counts, and it needs at least one character before the
    // extension. So "a/.pdf" gets a second ".pdf". "x.PDF" is returned unchanged because the
    // name's characters are lowercased before they are compared.
    if (name.size() >= debut + ext.size() + 1) {
        bool pareil = true;
        for (std::string::size_type k = 0; k < ext.size(); ++k) {
            const unsigned char c = static_cast<unsigned char>(name[name.size() - ext.size() + k]);
            if (std::tolower(c) != ext[k])
                pareil = false;
        }
        if (pareil)
            return name;
    }
    return name + ext;
}

bool tpen_fichier::put_pdf(const std::string& name, int page_type)
{
    // Page type 0 is portrait, 1 is landscape and 2 is sized to the chart. Any other value writes
    // no file and returns false.
    if (page_type < 0 || page_type > 2) {
        std::cerr << "tpen_fichier::put_pdf(): unknown page type " << page_type
                  << ", nothing written" << std::endl;
        return false;
    }
    std::fstream f(nom_fichier_pdf(name).c_str(), std::ios::out | std::ios::trunc);
    // The classic locale keeps numbers free of digit grouping and locale decimal marks inside the
    // PDF text.
    f.imbue(std::locale::classic());
    if (page_type == 0) {
        genere_debut_pdf_portrait(f);
        // The height must be stored before any element is drawn, because every element's put_pdf
        // reads it to turn grid rows into page y counted down from the top.
        global_kwo_norm_hauteur_pdf = 800;
    } else if (page_type == 1) {
        genere_debut_pdf_landscape(f);
        global_kwo_norm_hauteur_pdf = 600;
    } else {
        // a chart on row 0 alone (or none) still gets a page that viewers open
        long h = 11L * hauteur_max();
        if (h <= 0)
            h = 110;
        genere_debut_pdf_taille_non_standard(f, 10L * largueur_max(), h);
        global_kwo_norm_hauteur_pdf = h;
    }
    // Steps, transitions and links are drawn in that order into the one stream. The result
    // reflects only the stream state after close, so a failed open or write returns false.
    if (table_etapes != nullptr)
        for (int i = 0; i < nb_etapes; ++i)
            table_etapes[i].put_pdf(f, *this);
    if (table_transitions != nullptr)
        for (int i = 0; i < nb_transitions; ++i)
            table_transitions[i].put_pdf(f);
    if (table_liens != nullptr)
        for (int i = 0; i < nb_liens; ++i)
            table_liens[i].put_pdf(f);
    genere_fin_pdf(f);
    f.close();
    return !f.fail();
}

void tpen_etape::put_pdf(std::fstream& f, tpen_fichier& chart)
{
    const long H = global_kwo_norm_hauteur_pdf;
    // For example, with H 800 and y 3, Y is 770.
    const long X = 10L * x;
    const long Y = H - 10L * y;

    genere_boite_pdf(f, X - 5, Y + 5, 10, 10);

    const long w = longueur_chaine_pdf(nom, 6);
    // Step types 2 to 6 and 8 write the name at size 6, the others at size 5. The name is shifted
    // left by two thirds of its measured length (10 * w / 15) to sit across X.
    const bool grand = type_etape == 2 || type_etape == 3 || type_etape == 4 || type_etape == 5 ||
                       type_etape == 6 || type_etape == 8;
    genere_chaine_pdf(f, X - (10 * w) / 15, Y - 2, grand ? 6 : 5, nom);

    // Types 1, 7 and 9 get an inner 6-unit box. Type 3 gets bars above and below the name, 4 gets
    // the top bar only and 5 the bottom bar only. Types 6 and 7 get four corner strokes, and types
    // 8 and 9 get a mark 12 to 18 units left of the box.
    const bool boite_interieure = type_etape == 1 || type_etape == 7 || type_etape == 9;
    if (boite_interieure)
        genere_boite_pdf(f, X - 3, Y + 3, 6, 6);
    switch (type_etape) {
    case 3:
        genere_ligne_pdf(f, X - 5, Y + 3, X + 5, Y + 3);
        genere_ligne_pdf(f, X - 5, Y - 3, X + 5, Y - 3);
        break;
    case 4:
        genere_ligne_pdf(f, X - 5, Y + 3, X + 5, Y + 3);
        break;
    case 5:
        genere_ligne_pdf(f, X - 5, Y - 3, X + 5, Y - 3);
        break;
    case 6:
    case 7:
        genere_ligne_pdf(f, X - 5, Y + 2, X - 3, Y + 5);
        genere_ligne_pdf(f, X - 5, Y - 3, X - 3, Y - 5);
        genere_ligne_pdf(f, X + 5, Y + 2, X + 3, Y + 5);
        genere_ligne_pdf(f, X + 5, Y - 3, X + 3, Y - 5);
        break;
    case 8:
    case 9:
        genere_ligne_pdf(f, X - 18, Y, X - 12, Y);
        genere_ligne_pdf(f, X - 17, Y - 3, X - 13, Y + 3);
        genere_ligne_pdf(f, X - 13, Y - 3, X - 17, Y + 3);
        break;
    default:
        break;
    }

    if (actions.empty())
        return;
    genere_ligne_pdf(f, X + 5, Y, X + 10, Y);
    int row = y;
    // column is clamped so that x + 1 cannot overflow.
    const int column = x < INT_MAX ? x + 1 : INT_MAX;
    for (std::list<tpen_action>::iterator it = actions.begin(); it != actions.end(); ++it) {
        // Each action returns the row after its last one. A stub is drawn at that last row, (row -
        // 1), from the spine at X + 10 to the action box at X + 15.
        row = it->put_pdf(f, chart, column, row);
        const long entree = H - 10L * (static_cast<long>(row) - 1);
        genere_ligne_pdf(f, X + 10, entree, X + 15, entree);
    }
    // The spine runs from the step's own level down to the last action's row.
    genere_ligne_pdf(f, X + 10, Y, X + 10, H - 10L * (static_cast<long>(row) - 1));
}

// Returns the next free row. A condition other than "1" takes a row of its own above the box. For
// example, at row 4 with condition "a" the box sits on row 5 and 6 is returned; with "1" the box
// sits on row 4 and 5 is returned.
int tpen_action::put_pdf(std::fstream& f, const tpen_fichier& chart, int column, int row)
{
    const long H = global_kwo_norm_hauteur_pdf;
    const long A = 10L * column;
    long b = row;
    if (condition != "1") {
        genere_ligne_pdf(f, A + 10, H - 10L * row - 5, A + 10, H - 10L * row - 3);
        genere_chaine_pdf(f, A + 5, H - 10L * row - 2, 6, condition);
        b = static_cast<long>(row) + 1;
    }
    // an output that is not declared is drawn as "?"
    const std::string N = chart.nom_output(output);
    const long w = longueur_chaine_pdf(N, 7);
    const long haut = H - 10 * b + 5;
    const long base = H - 10 * b - 3;
    // Qualifier 1 gets a box sized to the name alone, (10 * w) / 8 + 5 wide. Any other qualifier
    // makes the box 10 units wider, with a divider at A + 15 and the qualifier text to the left of
    // the name.
    if (qualificatif == 1) {
        genere_boite_pdf(f, A + 5, haut, (10 * w) / 8 + 5, 10);
        genere_chaine_pdf(f, A + 7, base, 7, N);
    } else {
        genere_boite_pdf(f, A + 5, haut, (10 * w) / 8 + 15, 10);
        genere_ligne_pdf(f, A + 15, haut, A + 15, H - 10 * b - 5);
        genere_chaine_pdf(f, A + 7, base, 7, convert_qualificatif());
        genere_chaine_pdf(f, A + 17, base, 7, N);
    }
    return vers_int(b + 1);
}

void tpen_transition::put_pdf(std::fstream& f)
{
    const long H = global_kwo_norm_hauteur_pdf;
    const long X = 10L * x;
    const long Y = H - 10L * y;
    genere_rectangle_plein_pdf(f, X - 5, Y - 1, 10, 2, 0);
    // The number is drawn in parentheses to the left of the bar, ending 10 units before X, and the
    // receptivity starts 10 units to its right.
    const std::string label = "(" + unslong2S(static_cast<unsigned long>(static_cast<long>(numero))) + ")";
    const long w = longueur_chaine_pdf(label, 6);
    genere_chaine_pdf(f, X - 10 - w, Y - 2, 7, label);
    genere_chaine_pdf(f, X + 10, Y - 2, 7, receptivite);
}

void lien_graphique::put_pdf(std::fstream& f)
{
    const long H = global_kwo_norm_hauteur_pdf;
    // The branch lines are drawn first, then the bar. More than two branches give a double bar 2
    // units thick. Otherwise a single line is drawn, and only when half the width is positive.
    const int n = nombre_sousliens();
    for (std::list<lien_graphique_elem>::iterator it = liste_liens_elem.begin();
         it != liste_liens_elem.end(); ++it)
        it->put_pdf(f, n);

    const long m = borne_valeur(mon_x());
    const long j = borne_valeur(mon_y());
    const long w = borne_valeur(ma_largeur());
    // Link values are halved to page units, so c is the bar's left end: (10m - 5w) / 20 = m/2 -
    // w/4. For example, m 100 and w 40 give c 40, and the bar runs from 40 to 60, centred on 50.
    const long c = (10 * m - 5 * w) / 20;
    if (n > 2) {
        genere_ligne_pdf(f, c - 5, H - j / 2 + 1, c + w / 2 + 5, H - j / 2 + 1);
        genere_ligne_pdf(f, c - 5, H - j / 2 - 1, c + w / 2 + 5, H - j / 2 - 1);
    } else if (w / 2 > 0) {
        genere_ligne_pdf(f, c, H - j / 2, c + w / 2, H - j / 2);
    }
}

void lien_graphique_elem::put_pdf(std::fstream& f, int nb_branches)
{
    line.put_pdf(f, nb_branches, type_souslien, sens_souslien);
}

void tpe_graphique::put_pdf(std::fstream& f, int nb_branches, int kind, int direction)
{
    const long H = global_kwo_norm_hauteur_pdf;
    // whole points only: a last x without its y is left out
    std::vector<long> xs;
    std::vector<long> ys;
    bool est_x = true;
    long x_en_attente = 0;
    for (std::list<long>::const_iterator it = coords.begin(); it != coords.end(); ++it) {
        if (est_x) {
            x_en_attente = borne_valeur(*it);
        } else {
            xs.push_back(x_en_attente);
            ys.push_back(borne_valeur(*it));
        }
        est_x = !est_x;
    }
    const std::size_t nb = xs.size();
    if (nb < 2)
        return;
    if (nb_branches > 2)
        ys[0] += direction == 2 ? 2 : -2;

    for (std::size_t i = 0; i + 1 < nb; ++i) {
        long fin = H - ys[i + 1] / 2;
        // On a step branch (kind 0), the last segment stops 5 page units short, half the step
        // square. For example, ys of 100 then 200 end at H - 95 instead of H - 100.
        if (i + 2 == nb && kind == 0) {
            if (ys[i] / 2 < ys[i + 1] / 2)
                fin = H - (ys[i + 1] / 2 - 5);
            else
                fin = H - (ys[i + 1] / 2 + 5);
        }
        genere_ligne_pdf(f, xs[i] / 2, H - ys[i] / 2, xs[i + 1] / 2, fin);
        // A vertical segment running in the branch's direction gets an arrowhead. Two strokes go
        // from 2.5 units either side of the segment's midpoint (H - s/4) to a tip 5 page units
        // above it.
        if (xs[i] == xs[i + 1] &&
            ((ys[i] < ys[i + 1] && direction == 3) || (ys[i] > ys[i + 1] && direction == 2))) {
            const long s = ys[i] + ys[i + 1];
            genere_ligne_pdf(f, (xs[i] + 5) / 2, H - s / 4, xs[i] / 2, H - (s - 20) / 4);
            genere_ligne_pdf(f, (xs[i] - 5) / 2, H - s / 4, xs[i] / 2, H - (s - 20) / 4);
        }
    }
}
