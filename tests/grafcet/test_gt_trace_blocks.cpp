// The trace of a large load: lines held back in blocks still reach the log in
// order with the skipped characters, and a log that cannot be written shows
// it in its state without stopping the load.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "gt_file_helpers.h"
#include "gt_norm.h"
#include "parse_gt.h"

using gt_test::load_text;
using gt_test::loaded;

namespace {

// n steps and no transition; far more trace than one block
std::string many_steps(int n, const std::string& before_end)
{
    std::string text = "Name: m\n\nInput:\nEndInput:\n\nOutput:\nEndOutput:\n\nStep:\n";
    for (int i = 1; i <= n; ++i)
        text += "NS: " + std::to_string(i) + " 5 " + std::to_string(4 * i) + " \n";
    text += before_end + "EndStep:\n\nTransition:\n\nEndTransition:\n\nLink:\nEndLinkTable:\n\nAssertion:\nEndAssertion:  \n";
    return text;
}

std::size_t count_of(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

}  // namespace

TEST(GtTraceBlocks, SkippedCharactersStayInPlaceAmongManyLines)
{
    const int n = 20000;
    loaded r = load_text(many_steps(n, "# "));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_GT(r.log.size(), 1000000u);
    EXPECT_EQ(count_of(r.log, "#"), 1u);
    // read while the parser looks past the last step for its end
    EXPECT_NE(r.log.find("\n14 --> " + std::to_string(4 * n) + "\n#12,2 --> genere etape\n11,2 --> ajoute etape liste\n10 --> "),
              std::string::npos);
    EXPECT_EQ(count_of(r.log, "12,2 --> genere etape\n"), static_cast<std::size_t>(n));
    const std::string end = "9 --> corps cree\n1 --> grafcet cree\n";
    ASSERT_GE(r.log.size(), end.size());
    EXPECT_EQ(r.log.substr(r.log.size() - end.size()), end);

    // the same load after a syntax error late in the file keeps every line
    // written before the error
    loaded bad = load_text(many_steps(n, "# IS: x "));
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(count_of(bad.log, "12,2 --> genere etape\n"), static_cast<std::size_t>(n));
    const std::string last = "#12,2 --> genere etape\n11,2 --> ajoute etape liste\n15 --> etape de type IS\n";
    ASSERT_GE(bad.log.size(), last.size());
    EXPECT_EQ(bad.log.substr(bad.log.size() - last.size()), last);
}

TEST(GtTraceBlocks, UnwritableLogDoesNotStopTheLoad)
{
    std::istringstream in(many_steps(100, ""));
    std::fstream log;  // never opened: every write fails
    class_gt_parser parser;
    gtFlexLexer scanner(&in, &log);
    parser.scanner = &scanner;
    EXPECT_EQ(parser.parse(log, 1), 0);
    EXPECT_TRUE(log.bad());
    ASSERT_NE(parser.result, nullptr);
    EXPECT_EQ(parser.result->nb_etapes, 100);
    delete parser.result;
}
