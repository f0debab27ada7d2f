// Readable text report of a chart and its records, for debugging.
#include <ostream>

#include "gt_norm.h"
#include "list_int.h"

// Each value after the first is preceded by ", ", so an empty coordinate list prints "()" and one
// value prints "(5)". The closing newline means a branch printed through this operator also ends
// its line.
std::ostream& operator<<(std::ostream& os, const tpe_graphique& p)
{
    os << "(";
    bool premier = true;
    for (std::list<long>::const_iterator it = p.coords.begin(); it != p.coords.end(); ++it) {
        if (!premier)
            os << ", ";
        premier = false;
        os << *it;
    }
    os << ")" << '\n';
    return os;
}

std::ostream& operator<<(std::ostream& os, const lien_graphique_elem& e)
{
    // A branch of kind 1 is a transition and any other kind is a step. A direction of 2 reads as
    // "to" and any other value reads as "from".
    if (e.type_souslien == 1)
        os << (e.sens_souslien == 2 ? "to transition: " : "from transition: ");
    else
        os << (e.sens_souslien == 2 ? "to step: " : "from step: ");
    os << e.ident << " : " << e.line;
    return os;
}

std::ostream& operator<<(std::ostream& os, const lien_graphique& l)
{
    // The geometry comes first: the link's x, y and width. Then its kind, where any nonzero
    // type_lien prints as a convergence. Then its branches, comma-separated, with no closing
    // newline.
    os << l.mon_x() << ' ' << l.mon_y() << ' ' << l.ma_largeur() << ' ';
    os << (l.type_lien != 0 ? "CONVERGENCE " : "DIVERGENCE ") << ' ' << "(";
    bool premier = true;
    for (std::list<lien_graphique_elem>::const_iterator it = l.liste_liens_elem.begin();
         it != l.liste_liens_elem.end(); ++it) {
        if (!premier)
            os << ", ";
        premier = false;
        os << *it;
    }
    os << ")";
    return os;
}

std::ostream& operator<<(std::ostream& os, const tpe_transition& t)
{
    // This record ends with a newline, unlike the step, branch and link operators, which leave the
    // line open.
    os << t.numero << ' ' << t.receptivite << ' ' << t.x << ' ' << t.y << ' ' << t.liste_pre << ' '
       << t.liste_post << '\n';
    return os;
}

std::ostream& operator<<(std::ostream& os, const tpen_etape& e)
{
    // The action table is written only when the step has actions. Each action starts with ": " and
    // the actions run on one after another. No newline follows the last one, so the caller must
    // end the line.
    os << e.convert_type() << ' ' << e.nom << ' ' << e.x << ' ' << e.y << ' ';
    if (!e.actions.empty()) {
        os << "table des actions:" << '\n';
        for (std::list<tpen_action>::const_iterator it = e.actions.begin(); it != e.actions.end(); ++it)
            os << ": " << it->output << " \"" << it->qualificatif << "\" : \"" << it->condition << "\"";
    }
    return os;
}

namespace {

// The input and output tables share this layout: count, title, column header, then one row per
// entry numbered from 0. A null table still prints its count and headings but no rows, so nb alone
// does not promise rows.
void table_declarations(std::ostream& out, const char* titre, int nb, const gt_declaration_variables* table)
{
    out << "  NB " << titre << " : " << nb << '\n' << '\n';
    out << "  TABLE DES " << titre << '\n';
    out << "  n  variables : type" << '\n';
    if (table != nullptr)
        for (int i = 0; i < nb; ++i)
            out << "  " << i << ' ' << table[i] << '\n';
    out << '\n';
}

}  // namespace

// The sections come in a fixed order: module, inputs, outputs, assertions, steps, transitions, the
// four identifier sets, then links. Every table loop tests its pointer before indexing, so a chart
// whose tables are null still prints all its headings and counts.
void tpen_fichier::put(std::ostream& out)
{
    out << "  NOM MODULE : " << nom_module << '\n' << '\n';

    table_declarations(out, "INPUTS", nb_inputs, table_inputs);
    table_declarations(out, "OUTPUTS", nb_outputs, table_outputs);

    out << "  NB ASSERTIONS : " << nb_assertions << '\n' << '\n';
    out << "  TABLE DES ASSERTIONS" << '\n';
    out << "  n  bdd " << '\n';
    if (table_assertions != nullptr)
        for (int k = 0; k < nb_assertions; ++k)
            out << "  " << k << ' ' << table_assertions[k] << '\n';
    out << '\n';

    out << "  NB ETAPES : " << nb_etapes << '\n' << '\n';
    out << "  TABLE DES ETAPES " << '\n';
    out << "  n   type        nom    actions associees  transitions associees" << '\n';
    if (table_etapes != nullptr)
        for (int i = 0; i < nb_etapes; ++i) {
            const tpen_etape& e = table_etapes[i];
            // For a step, PRE and POST hold transition indices: the transitions that lead into it
            // and the ones it leads to.
            out << "  " << i << ' ' << e.convert_type() << ' ' << e.nom << ' ' << e.actions << "  PRE="
                << e.ens_pre << "  POST=" << e.ens_post << '\n';
        }
    out << '\n';

    out << "  NB TRANSITIONS : " << nb_transitions << '\n' << '\n';
    out << "  TABLE DES TRANSITIONS" << '\n';
    out << "  n nom gardee receptivite   etapes associees" << '\n';
    if (table_transitions != nullptr)
        for (int k = 0; k < nb_transitions; ++k) {
            const tpen_transition& t = table_transitions[k];
            // k is the position in the table, while numero is the transition's own number; the two
            // can differ. For a transition, PRE and POST hold step indices.
            out << "  " << k << ' ' << t.numero << " \"" << t.receptivite << "\" " << "  PRE=" << t.ens_pre
                << "  POST=" << t.ens_post << '\n';
        }
    out << '\n';

    out << " ENSEMBLE DES IDENTIFICATEURS DES CONDITIONS EXTERNES" << '\n'
        << ens_conditions_externes << '\n' << '\n';
    out << " ENSEMBLE DES IDENTIFICATEURS DES EVENEMENTS EXTERNES" << '\n'
        << ens_evenements_externes << '\n' << '\n';
    out << " ENSEMBLE DES IDENTIFICATEURS DES CONDITIONS INTERNES" << '\n'
        << ens_conditions_internes << '\n' << '\n';
    out << " ENSEMBLE DES IDENTIFICATEURS DES EVENEMENTS INTERNES" << '\n'
        << ens_evenements_internes << '\n' << '\n' << '\n';

    // The links get neither an index nor a header row. Each one is followed by a newline here
    // because its own operator does not write one.
    out << "LIENS GRAPHIQUES " << nb_liens << '\n';
    if (table_liens != nullptr)
        for (int i = 0; i < nb_liens; ++i)
            out << table_liens[i] << '\n';
}
