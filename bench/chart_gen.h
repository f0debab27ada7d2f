// Generator of large charts for the benchmarks: a cycle of n steps, each
// followed by its transition, with a convergence and a divergence link per
// transition (the last one routed back up to the first step) and actions on
// every other step.
#ifndef QOR_BENCH_CHART_GEN_H
#define QOR_BENCH_CHART_GEN_H

#include <list>
#include <string>

#include "gt_norm.h"

namespace chart_gen {

inline lien_graphique_elem branch(int kind, int ident, std::list<long> values)
{
    tpe_graphique line(&values);
    return lien_graphique_elem(kind, 0, ident, &line);
}

// Step i sits at cell (5, 4i + 2) and transition i at (5, 4i + 4); transition i
// leads from step i to step i + 1, the last one back to step 0.
inline tpen_fichier make_chart(int nb_steps)
{
    std::string name = "bench";
    std::string in_a = "a", in_b = "b", out_m = "m", out_p = "p";
    std::list<gt_declaration_variables> inputs{gt_declaration_variables("bool", &in_a),
                                               gt_declaration_variables("event", &in_b)};
    std::list<gt_declaration_variables> outputs{gt_declaration_variables("bool", &out_m),
                                                gt_declaration_variables("event", &out_p)};
    tpen_fichier chart(&name, &inputs, &outputs);

    std::list<tpen_etape> steps;
    for (int i = 0; i < nb_steps; ++i) {
        std::list<tpen_action> actions;
        if (i % 2 == 0) {
            actions.push_back(tpen_action(0, 1, std::string("1")));
            actions.push_back(tpen_action(1, 4, std::string("a * X") + std::to_string(i + 1)));
        }
        steps.push_back(tpen_etape(i == 0 ? 1 : 2, i + 1, 5, 4 * i + 2, &actions));
    }
    chart.parse_etapes(&steps);

    std::list<tpe_transition> transitions;
    std::list<lien_graphique> links;
    for (int i = 0; i < nb_steps; ++i) {
        const int next = i + 1 < nb_steps ? i + 1 : 0;
        std::list<int> pre{i}, post{next};
        std::string condition = i % 3 == 0 ? "b:a" : "a + X" + std::to_string(i + 1);
        transitions.push_back(tpe_transition(i + 1, 5, 4 * i + 4, &pre, &post, &condition));

        const long ty = 20L * (4 * i + 4);
        const long conv_bar = ty - 10;
        const long div_bar = ty + 10;
        std::list<lien_graphique_elem> conv{branch(1, i, {100, conv_bar, 100, ty}),
                                            branch(0, i, {100, conv_bar, 100, ty - 40})};
        links.push_back(lien_graphique(1, &conv));
        std::list<lien_graphique_elem> div{branch(1, i, {100, div_bar, 100, ty})};
        if (next != 0)
            div.push_back(branch(0, next, {100, div_bar, 100, ty + 40}));
        else
            div.push_back(branch(0, 0, {100, div_bar, 100, div_bar + 20, 60, div_bar + 20, 60, 20, 100, 20, 100, 40}));
        links.push_back(lien_graphique(0, &div));
    }
    std::list<std::string> assertions{"X1 + X2", "not (X1 and X2)"};
    chart.parse_body(&transitions, &links, &assertions);
    return chart;
}

}  // namespace chart_gen

#endif
