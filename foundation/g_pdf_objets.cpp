// Object offsets, stream lengths and the cross-reference table, kept with the
// stream through an ios_base slot so that callers carry no state.
#include "g_pdf.h"

#include <cstdio>
#include <ios>
#include <map>
#include <new>

namespace {

// Width of the /Length field, patched once the stream is closed.
const int largeur_longueur = 10;

struct etat_pdf {
    std::map<int, long long> offsets;  // object number -> byte offset
    long long champ_longueur = -1;     // where the /Length digits go
    long long debut_donnees = -1;      // first byte of the open stream's data
    long long fin_ligne = 1;           // bytes that one line end writes
    bool flux_ouvert = false;
};

int indice_etat()
{
    static const int indice = std::ios_base::xalloc();
    return indice;
}

void rappel_etat(std::ios_base::event ev, std::ios_base& s, int indice)
{
    if (ev == std::ios_base::erase_event) {
        delete static_cast<etat_pdf*>(s.pword(indice));
        s.pword(indice) = nullptr;
    } else if (ev == std::ios_base::copyfmt_event) {
        // the state belongs to the stream it was made for
        s.pword(indice) = nullptr;
    }
}

etat_pdf* etat(std::ostream& f)
{
    void*& p = f.pword(indice_etat());
    if (!p) {
        p = new (std::nothrow) etat_pdf;
        if (p)
            f.register_callback(rappel_etat, indice_etat());
    }
    return static_cast<etat_pdf*>(p);
}

long long position(std::ostream& f)
{
    if (!f)
        return -1;
    std::ostream::pos_type p = f.tellp();
    if (p == std::ostream::pos_type(-1))
        return -1;
    return static_cast<long long>(p);
}

std::string champ(long long valeur)
{
    std::string s = std::to_string(valeur);
    if (s.size() < static_cast<std::string::size_type>(largeur_longueur))
        s.append(largeur_longueur - s.size(), ' ');
    return s;
}

void entree_xref(std::ostream& f, long long offset, int generation, char genre, long long fin_ligne)
{
    char ligne[40];
    std::snprintf(ligne, sizeof ligne, "%010lld %05d %c", offset < 0 ? 0LL : offset, generation,
                  genre);
    f << ligne;
    // every entry is 20 bytes, line end included
    if (fin_ligne < 2)
        f << ' ';
    f << '\n';
}

}  // namespace

std::string pdf_echappe_chaine(const std::string& text)
{
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (c == '\\' || c == '(' || c == ')')
            s += '\\';
        s += c;
    }
    return s;
}

void pdf_debut_fichier(std::ostream& f)
{
    etat_pdf* e = etat(f);
    if (e)
        *e = etat_pdf();
    long long avant = position(f);
    f << "%PDF-1.4" << '\n';
    long long apres = position(f);
    if (e && avant >= 0 && apres > avant + 8)
        e->fin_ligne = apres - avant - 8;
}

void pdf_debut_objet(std::ostream& f, int numero)
{
    etat_pdf* e = etat(f);
    if (e && numero > 0)
        e->offsets[numero] = position(f);
    f << numero << " 0 obj" << '\n';
}

void pdf_debut_flux(std::ostream& f)
{
    etat_pdf* e = etat(f);
    f << "  << /Length ";
    long long p = position(f);
    f << champ(0) << " >>" << '\n';
    f << "stream" << '\n';
    if (e) {
        e->champ_longueur = p;
        e->debut_donnees = position(f);
        e->flux_ouvert = true;
    }
}

void pdf_fin_flux(std::ostream& f)
{
    etat_pdf* e = etat(f);
    if (e && e->flux_ouvert) {
        e->flux_ouvert = false;
        long long fin = position(f);
        if (fin >= 0 && e->debut_donnees >= 0 && e->champ_longueur >= 0 && fin >= e->debut_donnees) {
            long long longueur = fin - e->debut_donnees;
            // the line end before "endstream" is not part of the data
            if (longueur >= e->fin_ligne)
                longueur -= e->fin_ligne;
            std::string s = champ(longueur);
            if (s.size() == static_cast<std::string::size_type>(largeur_longueur)) {
                f.seekp(e->champ_longueur);
                f << s;
                f.seekp(fin);
            }
        }
    }
    f << "endstream" << '\n';
    f << "endobj" << '\n';
}

void pdf_fin_fichier(std::ostream& f)
{
    etat_pdf* e = etat(f);
    std::map<int, long long> offsets;
    long long fin_ligne = 1;
    if (e) {
        offsets = e->offsets;
        fin_ligne = e->fin_ligne;
    }
    long long debut_xref = position(f);
    f << "xref" << '\n';

    // subsections: runs of consecutive numbers, the first one starting at 0
    std::map<int, long long>::const_iterator it = offsets.begin();
    int debut = 0;
    int nombre = 1;
    while (it != offsets.end() && static_cast<long long>(it->first) == static_cast<long long>(debut) + nombre) {
        ++nombre;
        ++it;
    }
    f << debut << ' ' << nombre << '\n';
    entree_xref(f, 0, 65535, 'f', fin_ligne);
    for (std::map<int, long long>::const_iterator j = offsets.begin(); j != it; ++j)
        entree_xref(f, j->second, 0, 'n', fin_ligne);
    while (it != offsets.end()) {
        std::map<int, long long>::const_iterator premier = it;
        debut = it->first;
        nombre = 1;
        ++it;
        while (it != offsets.end() && static_cast<long long>(it->first) == static_cast<long long>(debut) + nombre) {
            ++nombre;
            ++it;
        }
        f << debut << ' ' << nombre << '\n';
        for (std::map<int, long long>::const_iterator j = premier; j != it; ++j)
            entree_xref(f, j->second, 0, 'n', fin_ligne);
    }

    long long taille = offsets.empty() ? 1 : static_cast<long long>(offsets.rbegin()->first) + 1;
    f << '\n';
    f << "trailer" << '\n';
    f << "  << /Size " << taille << '\n';
    f << "     /Root 1 0 R" << '\n';
    f << "  >>" << '\n';
    f << "startxref" << '\n';
    f << (debut_xref < 0 ? 0 : debut_xref) << '\n';
    f << "%%EOF" << '\n';
    // lines are not flushed one by one: the file is complete once written
    f.flush();

    if (e) {
        delete e;
        f.pword(indice_etat()) = nullptr;
    }
}
