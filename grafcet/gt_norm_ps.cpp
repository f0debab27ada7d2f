// PostScript drawing of a chart on an A4 page in millimetres: a prologue of
// drawing procedures over the size unit a, then one line per element.
#include <fstream>
#include <locale>

#include "gt_norm.h"

namespace {

// Body of a PostScript string: backslash and both parentheses escaped.
std::string ps_chaine(const std::string& text)
{
    std::string r;
    r.reserve(text.size());
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // For example, a(b) becomes a\(b\), so parentheses or a backslash in a name cannot end the
        // string literal early.
        if (c == '\\' || c == '(' || c == ')')
            r += '\\';
        r += c;
    }
    return r;
}

// This is true only for a non-empty run of ASCII digits. Such step names are written as PostScript
// numbers, and all others as strings.
bool que_des_chiffres(const std::string& s)
{
    if (s.empty())
        return false;
    for (std::string::size_type i = 0; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// Step numbers from 1000 on, and names that are not numbers, are shown at a
// size that keeps them inside the square.
const char* const procedures[] = {
    "/translate_coord_etape {a 2 div sub exch a 2 div sub exch} def",
    "/translate_coord_trans {exch a 2 div sub exch} def",
    "/carre {a 0 rlineto 0 a rlineto a neg 0 rlineto closepath stroke}def",
    "/etape_initiale {carre moveto currentpoint a 7 div dup rmoveto a 5 7 div mul 0 rlineto 0 a 5 7 div "
    "mul rlineto a neg 5 7 div mul 0 rlineto closepath stroke}def",
    "/taille_defaut {/Times-Roman findfont a 4 7 div mul scalefont setfont show} def",
    "/taille_reduite {/Times-Roman findfont a 0.4 mul scalefont setfont show} def",
    "/etape_unite {3 1 roll moveto a 1 3 div mul a 2 7 div mul rmoveto /ch 1 string def ch cvs "
    "taille_defaut}def",
    "/etape_dizaine {3 1 roll moveto a 21 100 div mul a 2 7 div mul rmoveto /ch 2 string def ch cvs "
    "taille_defaut}def",
    "/etape_centaine {3 1 roll moveto a 1 5 div mul a 0.35 mul rmoveto /ch 3 string def ch cvs "
    "taille_reduite}def",
    "/etape_millier {3 1 roll moveto dup type /stringtype ne {24 string cvs} if dup length 1 max a 1.6 "
    "mul exch div a 0.4 mul 2 copy gt {exch} if pop /Times-Roman findfont exch scalefont setfont dup "
    "stringwidth pop a exch sub 2 div a 0.35 mul rmoveto show}def",
    "/ecrit_chiffre {3 2 roll dup type /stringtype eq {etape_millier} {dup 10 lt {etape_unite} {dup 100 "
    "lt {etape_dizaine} {dup 1000 lt {etape_centaine} {etape_millier} ifelse}ifelse}ifelse}ifelse} def",
    "/trace_etape {translate_coord_etape moveto currentpoint carre ecrit_chiffre} def ",
    "/trace_etape_initiale {translate_coord_etape moveto currentpoint etape_initiale ecrit_chiffre} def ",
    "/taille_var { exch a 2 mul add exch 2 copy a 2 7 div mul add exch a 2 15 div mul add exch moveto 3 2 "
    "roll dup taille_defaut stringwidth pop a 4 15 div mul add dup 4 2 roll moveto 0 rlineto 0 a rlineto "
    "neg 0 rlineto closepath stroke} def",
    "/taille_min { dup stringwidth pop a 2 mul exch sub 2 div 4 2 roll exch a 2 mul add exch 2 copy "
    "moveto 4 2 roll a 2 7 div mul rmoveto taille_defaut moveto a 2 mul 0 rlineto 0 a rlineto a 2 mul neg "
    "0 rlineto closepath stroke } def",
    "/lien_direct {translate_coord_etape a 2 div add exch a add exch moveto epaisseur 0 rmoveto a "
    "epaisseur 2 mul sub 0 rlineto stroke} def",
    "/lien_decale { 3 1 roll translate_coord_etape moveto a 3 2 div mul a 2 div rmoveto a mul neg 0 exch "
    "rlineto a 2 div 0 rlineto stroke} def",
    "/trace_action { translate_coord_etape 2 copy exch a 2 mul add exch 2 copy a 2 7 div mul add exch a 2 "
    "15 div mul add exch moveto 5 4 roll taille_defaut (N) stringwidth pop a 4 15 div mul add dup dup 5 3 "
    "roll moveto 0 rlineto 0 a rlineto neg 0 rlineto closepath stroke exch 3 1 roll add exch "
    "taille_texte} def ",
    "/taille_texte { 3 2 roll dup stringwidth pop a 2 mul lt {taille_min} {3 1 roll taille_var} ifelse} "
    "def",
    "/transition { moveto a 0 rlineto 0 a 5 div rlineto a neg 0 rlineto closepath fill stroke } def",
    "/texte_transition { translate_coord_trans 2 copy transition 3 2 roll dup stringwidth pop 4 2 roll 2 "
    "copy 6 2 roll 3 1 roll sub neg a 5 div sub exch a 15 div sub moveto taille_defaut moveto a 6 5 div "
    "mul a 15 div neg rmoveto taille_defaut} def",
    "/addcondition { translate_coord_etape a add exch a 2.2 mul add exch moveto 0 a 4 div rlineto a 5 div "
    "neg a 10 div rmoveto taille_defaut stroke} def",
    "/trace_trait {moveto lineto stroke} def",
    "/trace_double_barre {a add dup dup 2 div 5 4 roll exch sub 4 1 roll 4 2 roll a 8 div add moveto 0 "
    "rlineto 0 a 4 div neg rmoveto neg 0 rlineto stroke} def",
    "/trace_simple_barre {epaisseur add dup 2 div 4 3 roll exch sub 3 1 roll 3 1 roll moveto 0 rlineto "
    "stroke} def",
};

// A link value in size units.
double unites(long v)
{
    // For example, 60 becomes 3, which the output writes as "3 a mul".
    return static_cast<double>(v) / 20.0;
}

void polyligne_ps(std::ostream& f, const tpe_graphique& p, bool vers_etape, bool double_barre)
{
    const std::list<long>& v = p.coords;
    // nb counts values, not points. Seven stored values give 6, three points.
    const std::size_t nb = v.size() - v.size() % 2;  // whole points only
    if (nb == 0)
        return;
    // k numbers the values from 1. k == 4 is the second point's y, k == nb is the last y and k ==
    // nb - 2 is the second-to-last y. With a single point (nb 2), avant_dernier_y stays 0.
    const long premier_y = p.first_y();
    long quatrieme = 0;
    long dernier_y = 0;
    long avant_dernier_y = 0;
    {
        std::size_t k = 1;
        for (std::list<long>::const_iterator it = v.begin(); k <= nb; ++it, ++k) {
            if (k == 4)
                quatrieme = *it;
            if (k == nb)
                dernier_y = *it;
            if (nb >= 4 && k == nb - 2)
                avant_dernier_y = *it;
        }
    }
    // The page y is 297 minus the link y, so descend means the line heads down the page from its
    // first point to its second. With one point, the sign of the first y decides.
    const bool descend = nb >= 4 ? premier_y < quatrieme : premier_y < 0;

    std::size_t k = 1;
    for (std::list<long>::const_iterator it = v.begin(); k <= nb; ++it, ++k) {
        const double u = unites(*it);
        if (k % 2 == 1) {
            f << u << " a mul ";
        } else if (*it == premier_y) {
            // On a double bar, the start moves a/8 along the direction of travel: further down
            // when descending, further up otherwise.
            f << " 297 a " << u;
            if (double_barre)
                f << " mul a 8 div " << (descend ? " add sub " : " sub sub ") << " moveto" << '\n';
            else
                f << " mul sub moveto" << '\n';
        } else if (vers_etape && *it == dernier_y) {
            // A step end stops a/2, half a square, short of its target. When the last y is smaller
            // than the one before (travel up the page), a/2 is added to the link y, so the point
            // lands below the square.
            const bool dessous = dernier_y < avant_dernier_y;
            f << " 297 a " << u << " mul a 2 div ";
            if (double_barre)
                f << (dessous ? " add sub " : " sub sub ");
            else
                f << (dessous ? "add sub " : "sub sub ");
            f << "lineto" << '\n';
        } else {
            f << " 297 a " << u << " mul sub " << "lineto" << '\n';
        }
    }
    f << "stroke" << '\n';
}

void lien_ps(std::ostream& f, const lien_graphique& l)
{
    // A link is drawn as one straight segment only when its width is 0 and no branch holds more
    // than 4 values, that is two points.
    const int n = l.nombre_sousliens();
    const long w = l.ma_largeur();
    bool droit = w == 0;
    for (std::list<lien_graphique_elem>::const_iterator it = l.liste_liens_elem.begin();
         it != l.liste_liens_elem.end(); ++it)
        if (it->line.nb_coords() > 4)
            droit = false;

    if (droit) {
        int k = 0;
        for (std::list<lien_graphique_elem>::const_iterator it = l.liste_liens_elem.begin();
             it != l.liste_liens_elem.end(); ++it) {
            const tpe_graphique& p = it->line;
            const double X = unites(p.last_x());
            const double Y = unites(p.last_y());
            // Only each branch's end point is pushed. A step end is pulled a/2 back toward that
            // branch's first y, and once the second point is on the stack, trace_trait joins the
            // two.
            if (it->type_souslien != 1)
                f << X << " a mul 297 " << Y << " a mul a 2 div"
                  << (p.first_y() > p.last_y() ? " add sub " : " sub sub ");
            else
                f << X << " a mul 297 " << Y << " a mul sub ";
            if (++k == 2)
                f << "trace_trait" << '\n';
        }
        return;
    }

    // Any branch count other than 2 draws a double bar. With exactly 2 branches a single bar
    // appears only for a nonzero width. Each branch polyline then follows, with step ends
    // shortened.
    const bool double_barre = n != 2;
    if (double_barre)
        f << unites(l.mon_x()) << " a mul 297 " << unites(l.mon_y()) << " a mul sub " << unites(w)
          << " a mul trace_double_barre" << '\n';
    else if (w != 0)
        f << unites(l.mon_x()) << " a mul 297 " << unites(l.mon_y()) << " a mul sub " << unites(w)
          << " a mul trace_simple_barre" << '\n';
    for (std::list<lien_graphique_elem>::const_iterator it = l.liste_liens_elem.begin();
         it != l.liste_liens_elem.end(); ++it)
        polyligne_ps(f, it->line, it->type_souslien != 1, double_barre);
}

}  // namespace

void tpen_fichier::put_postscripts(const std::string&, const std::string& name, float a)
{
    // The output file name is name plus ".ps".
    std::ofstream f((name + ".ps").c_str(), std::ios::out | std::ios::trunc);
    f.imbue(std::locale::classic());

    // After the origin shift, 2.8346 points per millimetre makes every unit a millimetre. Page y
    // values are written as 297 minus the chart's y, so rows run down from the top of an A4 page.
    f << "%!PS-Adobe-2.0" << '\n' << "%%BoundingBox 0 0 70 100" << '\n';
    f << "35 " << -50 << " translate" << '\n';
    f << "2.8346 2.8346 scale" << '\n';
    // a and epaisseur must be defined before the procedures run, since they read both. The line
    // width is a/20.
    f << "/a " << a << " def" << '\n';
    f << "/epaisseur a 20 div  def" << '\n' << "epaisseur setlinewidth" << '\n';
    for (const char* p : procedures)
        f << p << '\n';

    if (table_etapes != nullptr)
        for (int i = 0; i < nb_etapes; ++i) {
            const tpen_etape& e = table_etapes[i];
            // A bare number lets ecrit_chiffre pick the size by value: 7 goes to etape_unite and
            // 250 to etape_centaine. A string such as (S1) always goes to etape_millier.
            if (que_des_chiffres(e.nom))
                f << e.nom;
            else
                f << "(" << ps_chaine(e.nom) << ")";
            f << " a " << e.x << " mul" << " 297 a " << e.y << " mul sub"
              << (etape_initiale(i) ? " trace_etape_initiale" : " trace_etape") << '\n';
            if (nbr_actions(i) <= 0)
                continue;
            // The step's first action is joined straight to the square.
            f << "a " << e.x << " mul 297 a " << e.y << " mul sub" << " lien_direct" << '\n';
            // k is the offset, in units of a, of the next action below the step. The first action
            // sits level with the step. Each later one sits at r, one more when its condition is
            // not "1", so the condition gets its own row. For example, a second action with
            // condition "c" gives r 2 and k 3, and a third without one gives r 3 and k 4.
            long k = 0;
            for (std::list<tpen_action>::const_iterator it = e.actions.begin(); it != e.actions.end(); ++it) {
                const std::string K = ps_chaine(it->condition);
                f << "(" << ps_chaine(nom_output(it->output)) << ") (" << ps_chaine(it->convert_qualificatif())
                  << ") a " << e.x << " mul  297 a " << e.y << " mul sub ";
                const bool sans_condition = it->condition == "1";
                if (k == 0) {
                    f << " trace_action" << '\n';
                    if (!sans_condition)
                        f << "(" << K << ") a " << e.x << " mul  297 a " << e.y << " mul sub addcondition"
                          << '\n';
                    k = 1;
                } else {
                    const long r = sans_condition ? k : k + 1;
                    f << r << " a mul sub" << " trace_action" << '\n';
                    if (!sans_condition)
                        f << "(" << K << ") a " << e.x << " mul  297 a " << e.y << " mul sub a " << r
                          << " mul sub addcondition" << '\n';
                    // lien_decale draws the connector from the step down r units to this action.
                    f << e.x << " a mul 297 " << e.y << " a  mul sub " << r << " lien_decale" << '\n';
                    k = r + 1;
                }
            }
        }

    if (table_transitions != nullptr)
        for (int i = 0; i < nb_transitions; ++i) {
            const tpen_transition& t = table_transitions[i];
            // The number is wrapped in two pairs of parentheses. The outer pair delimits the
            // PostScript string, so the page shows (n).
            f << "(" << ps_chaine(t.receptivite) << ") ((" << t.numero << ")) " << t.x << " a mul 297 " << t.y
              << " a mul sub texte_transition" << '\n';
        }

    if (table_liens != nullptr)
        for (int i = 0; i < nb_liens; ++i)
            lien_ps(f, table_liens[i]);

    // Nothing reports a failed open or write.
    f << "showpage" << '\n';
}
