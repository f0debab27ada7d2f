// Helpers for the export tests: small charts built in memory, the example
// charts, and running the real readers on what was written.
#ifndef QOR_TEST_EXPORT_SUPPORT_H
#define QOR_TEST_EXPORT_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "gt_file_helpers.h"
#include "gt_norm.h"

namespace export_test {

inline lien_graphique_elem branch(int kind, int ident, std::list<long> values)
{
    tpe_graphique line(&values);
    return lien_graphique_elem(kind, 0, ident, &line);
}

// A chart with the outputs "m" (bool) and "p" (event) and the given elements.
inline std::unique_ptr<tpen_fichier> chart(std::list<tpen_etape> steps, std::list<tpe_transition> transitions = {},
                                           std::list<lien_graphique> links = {})
{
    std::string name = "t", m = "m", p = "p";
    std::list<gt_declaration_variables> inputs;
    std::list<gt_declaration_variables> outputs{gt_declaration_variables("bool", &m),
                                                gt_declaration_variables("event", &p)};
    std::unique_ptr<tpen_fichier> c(new tpen_fichier(&name, &inputs, &outputs));
    c->parse_etapes(&steps);
    std::list<std::string> assertions;
    c->parse_body(&transitions, &links, &assertions);
    return c;
}

inline tpe_transition transition(int numero, int x, int y, std::string condition)
{
    std::list<int> none;
    return tpe_transition(numero, x, y, &none, &none, &condition);
}

// Loads a chart file that must parse.
inline std::unique_ptr<tpen_fichier> load(const std::string& path)
{
    gt_test::loaded r = gt_test::load_text(gt_test::read_file(path), 0);
    EXPECT_EQ(0, r.code) << path << "\n" << r.err;
    return std::move(r.chart);
}

inline std::vector<std::string> fixtures()
{
    return {std::string(QOR_EXAMPLES) + "/example.gt", std::string(QOR_TEST_DATA) + "/export_chart.gt"};
}

inline int run(const std::string& command)
{
    return std::system(command.c_str());
}

inline std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

}  // namespace export_test

#endif
