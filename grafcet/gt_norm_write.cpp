// Writer of the .gt chart file: one writer per record, the chart's sections.
#include <fstream>
#include <iostream>
#include <locale>
#include <vector>

#include "gt_norm.h"

namespace {

// While the chart writer runs, the positions of the written steps are
// known in advance, so renumbering a step index costs no scan.
struct written_steps {
    // This is the keep array the positions were built from; renum_conserv_step compares it by
    // address before using them.
    const int* keep = nullptr;
    int nb_steps = 0;
    std::vector<int> position;  // position[s]: number of kept steps below s
};

// This is non-null only while a written_steps_scope is alive.
const written_steps* current_written_steps = nullptr;

class written_steps_scope {
public:
    // The previous pointer is saved and then restored by the destructor, so scopes can nest.
    explicit written_steps_scope(const written_steps& w) : previous_(current_written_steps)
    {
        current_written_steps = &w;
    }
    ~written_steps_scope() { current_written_steps = previous_; }
    written_steps_scope(const written_steps_scope&) = delete;
    written_steps_scope& operator=(const written_steps_scope&) = delete;

private:
    const written_steps* previous_;
};

void put_step_list(std::ostream& out, const std::set<int>& steps, const int* keep, int nb_steps,
                   bool renumber)
{
    // An empty set writes nothing at all, not even the parentheses. For example, {1,3} writes
    // "(1,3) ".
    if (steps.empty())
        return;
    out << '(';
    bool first = true;
    for (int s : steps) {
        if (!first)
            out << ',';
        first = false;
        out << (renumber ? tpen_transition::renum_conserv_step(s, nb_steps, keep) : s);
    }
    out << ") ";
}

void put_transition_line(std::ostream& out, const tpen_transition& t, const int* keep, int nb_steps,
                         bool renumber)
{
    // For example, number 4 at cell (2,3) with pre {1} and an empty post gives: 4 2 3 FR: (1) TO:
    // : "condition".
    out << t.numero << ' ' << t.x << ' ' << t.y << ' ' << "FR: ";
    put_step_list(out, t.ens_pre, keep, nb_steps, renumber);
    out << "TO: ";
    put_step_list(out, t.ens_post, keep, nb_steps, renumber);
    out << ' ' << ':' << ' ' << '"' << t.receptivite << '"';
}

}  // namespace

void gt_declaration_variables::put_gt(std::ostream& out)
{
    out << '"' << nom_variable << '"' << ':' << ' ' << type_variable;
}

void tpen_action::put_gt(std::ostream& out, const tpen_fichier&)
{
    out << output << ' ' << '"' << convert_qualificatif() << '"' << ' ' << ':' << ' ' << '"'
        << condition << '"';
}

void tpen_etape::put_gt(std::ostream& out, tpen_fichier& chart)
{
    out << convert_type() << ':' << ' ' << nom << ' ' << x << ' ' << y << ' ';
    if (actions.empty())
        return;
    out << '\n' << "Action:" << '\n';
    for (tpen_action& a : actions) {
        a.put_gt(out, chart);
        out << '\n';
    }
    out << "EndAction:";
}

int tpen_transition::renum_conserv_step(int s, int nb_steps, const int* keep)
{
    // An index past the table is reported and returned unchanged. Index 0 and negative indices map
    // to 0.
    if (s >= nb_steps) {
        std::cerr << "internal error in ``tpen_transition::renum_conserv_step()''" << std::endl;
        std::cerr << "ident out of range ! " << std::endl;
        return s;
    }
    if (s <= 0)
        return 0;
    const written_steps* w = current_written_steps;
    // The fast path applies only when this call renumbers against the same keep array and step
    // count as the active scope. Any other call counts.
    if (w != nullptr && w->keep == keep && w->nb_steps == nb_steps)
        return w->position[static_cast<std::size_t>(s)];
    if (keep == nullptr)
        return s;
    // The new index is the number of kept steps below s. For example, keep {1,0,1,1} and s=3 give
    // 2.
    int position = 0;
    for (int i = 0; i < s; ++i)
        if (keep[i] == 1)
            ++position;
    return position;
}

void tpen_transition::put_gt_with_supp_steps(std::ostream& out, const int* keep, tpen_fichier& chart)
{
    // Step indices are renumbered against the chart's full step count.
    put_transition_line(out, *this, keep, chart.nb_etapes, true);
}

void tpen_transition::put_gt(std::ostream& out, tpen_fichier&)
{
    // Step indices are written as they are.
    put_transition_line(out, *this, nullptr, 0, false);
}

void tpe_graphique::put_gt(std::ostream& out)
{
    out << "Line: ";
    for (long v : coords)
        out << v << ' ';
    out << "EndLine:";
}

void lien_graphique_elem::put_gt(std::ostream& out)
{
    out << (type_souslien == 0 ? "IdentS: " : "IdentT: ") << ident << ' ';
    line.put_gt(out);
}

void lien_graphique::put_gt(std::ostream& out)
{
    out << "BeginLink: " << (type_lien == 1 ? "Conv:" : "Div:") << '\n';
    for (lien_graphique_elem& e : liste_liens_elem) {
        e.put_gt(out);
        out << '\n';
    }
    out << "EndLink:";
}

bool tpen_fichier::put_gt(const std::string& file, const std::string& module, const std::set<int>& steps,
                          const std::set<int>& transitions)
{
    // The file is truncated. An open failure returns false before anything is written.
    std::ofstream out(file.c_str(), std::ios::out | std::ios::trunc);
    if (!out)
        return false;
    // The classic locale keeps numbers free of grouping separators.
    out.imbue(std::locale::classic());

    out << "Name: " << module << '\n' << '\n';

    out << "Input:" << '\n';
    for (int i = 0; i < nb_inputs; ++i) {
        table_inputs[i].put_gt(out);
        out << '\n';
    }
    out << "EndInput:" << '\n' << '\n';

    out << "Output:" << '\n';
    for (int i = 0; i < nb_outputs; ++i) {
        table_outputs[i].put_gt(out);
        out << '\n';
    }
    out << "EndOutput:" << '\n' << '\n';

    const int nb_steps = nb_etapes > 0 ? nb_etapes : 0;
    written_steps w;
    std::vector<int> keep(static_cast<std::size_t>(nb_steps), 0);
    w.position.assign(static_cast<std::size_t>(nb_steps), 0);
    // the set is walked once, in order, rather than searched for each step
    for (int s : steps)
        if (s >= 0 && s < nb_steps)
            keep[static_cast<std::size_t>(s)] = 1;
    int kept = 0;
    // A prefix count: keep {1,0,1} gives the positions {0,1,1}.
    for (int i = 0; i < nb_steps; ++i) {
        w.position[static_cast<std::size_t>(i)] = kept;
        kept += keep[static_cast<std::size_t>(i)];
    }
    // An empty table gives a null keep, which renum_conserv_step treats as the identity.
    w.keep = keep.empty() ? nullptr : keep.data();
    w.nb_steps = nb_steps;

    out << "Step:" << '\n';
    for (int i = 0; i < nb_steps; ++i) {
        if (keep[static_cast<std::size_t>(i)] == 1) {
            table_etapes[i].put_gt(out, *this);
            out << '\n';
        }
    }
    out << "EndStep:" << '\n' << '\n';

    out << "Transition:" << '\n';
    {
        // The scope covers only the transition section, so link writing sees the previous state
        // again.
        written_steps_scope scope(w);
        bool first = true;
        // The set is ascending, so negative indices are skipped, and the first index past the
        // table ends the loop. Entries are separated by a comma and a line end.
        for (int j : transitions) {
            if (j < 0)
                continue;
            if (j >= nb_transitions)
                break;
            if (!first)
                out << ',' << '\n';
            first = false;
            table_transitions[j].put_gt_with_supp_steps(out, w.keep, *this);
        }
    }
    out << '\n' << "EndTransition:" << '\n' << '\n';

    out << "Link:" << '\n';
    for (int i = 0; i < nb_liens; ++i) {
        table_liens[i].put_gt(out);
        out << '\n';
    }
    out << "EndLinkTable:" << '\n' << '\n';

    out << "Assertion:" << '\n';
    // The assertions are quoted, with a comma and a line end between them. The section is empty
    // when there are none.
    if (nb_assertions > 0) {
        out << '"' << table_assertions[0] << '"';
        for (int i = 1; i < nb_assertions; ++i)
            out << ',' << '\n' << '"' << table_assertions[i] << '"';
        out << '\n';
    }
    out << "EndAssertion:  " << '\n' << '\n';
    // Closing flushes the buffer, so the fail check also catches write errors that occurred during
    // the flush.
    out.close();
    return !out.fail();
}
