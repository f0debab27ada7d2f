// Tokens far longer than the scanner's buffer: read whole, traced whole, and
// written back unchanged.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "gt_file_helpers.h"
#include "gt_norm.h"
#include "parse_gt.h"
#include "parse_gt.tab.hh"

using gt_test::load_text;
using gt_test::loaded;
using gt_test::read_file;
using gt_test::save_text;

namespace {

// The condition, action, assertion and input below use this size and the neighbours -1, +1 and +2,
// so four different long lengths pass through one chart.
const std::size_t long_size = 300000;

// A condition-like text of exactly n characters, every STRING byte class in it.
std::string long_text(std::size_t n)
{
    // The piece is 40 characters long and has none of the characters the scanner refuses inside a
    // STRING ("-", "/", "@", "^", "|", tab), so any length of it stays one quoted token.
    const std::string piece = "X12 + (a * !b) : pre[c]~{}#$%&'.;<=>?`_ ";
    std::string s;
    while (s.size() < n)
        s += piece;
    // 300000 is exactly 7500 pieces, so long_text(300000) ends with the piece's trailing space.
    // 299999 drops that space, and 300001 ends with the next "X".
    s.resize(n);
    return s;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // Only the first occurrence is replaced. A missing pattern is reported, but the text is
    // returned unchanged so the rest of the test still runs.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(GtLongToken, ScannerReturnsTokensLongerThanItsBuffer)
{
    const std::string word(long_size, 'w');
    const std::string quoted = "\"" + long_text(long_size) + "\"";
    // After "12", the token "-" + 300000 sevens + "z" checks the sign rule on a very long
    // look-ahead, and "#" is a character the scanner skips.
    std::istringstream in(word + " " + quoted + " 12 -" + std::string(long_size, '7') + "z #");
    std::ostringstream skipped;
    // The second stream receives the characters the scanner skips, which lets the test check the
    // skipped "-" and "#".
    gtFlexLexer scanner(&in, &skipped);
    ASSERT_EQ(scanner.yylex(), WORD);
    EXPECT_EQ(std::string(scanner.YYText(), scanner.YYLeng()), word);
    ASSERT_EQ(scanner.yylex(), STRING);
    EXPECT_EQ(std::string(scanner.YYText(), scanner.YYLeng()), quoted);
    ASSERT_EQ(scanner.yylex(), NUMBER);
    EXPECT_EQ(std::string(scanner.YYText(), scanner.YYLeng()), "12");
    // the sign before digits that start a word is skipped, after a long look ahead
    ASSERT_EQ(scanner.yylex(), WORD);
    // The WORD is the 300000 sevens plus "z", without the sign, which went to the skipped output
    // instead.
    EXPECT_EQ(scanner.YYLeng(), static_cast<int>(long_size) + 1);
    EXPECT_EQ(scanner.yylex(), 0);
    // Only the sign and "#" are copied. The spaces between tokens are not written to the skipped
    // output.
    EXPECT_EQ(skipped.str(), "-#");
}

TEST(GtLongToken, LongTextsLoadAndSaveBackUnchanged)
{
    const std::string example = read_file(std::string(QOR_EXAMPLES) + "/example.gt");
    const std::string condition = long_text(long_size);
    const std::string action = long_text(long_size - 1);
    const std::string assertion = long_text(long_size + 1);
    const std::string input = long_text(long_size + 2);
    const std::string module(long_size, 'M');

    // Each long text replaces a different token of the example, so one load covers a condition, an
    // action condition, an assertion, an input name and the module name.
    std::string text = replaced(example, ": \"start\"", ": \"" + condition + "\"");
    text = replaced(text, "\"stop\"\nEndAction:", "\"" + action + "\"\nEndAction:");
    text = replaced(text, "\"X1 + X2\"", "\"" + assertion + "\"");
    text = replaced(text, "\"start\": bool", "\"" + input + "\": bool");
    text = replaced(text, "Name: pump", "Name: " + module);

    // load_text traces by default, which is what the log checks below depend on.
    loaded r = load_text(text);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_NE(r.chart, nullptr);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.chart->nom_module, module);
    ASSERT_EQ(r.chart->nb_transitions, 1);
    EXPECT_EQ(r.chart->table_transitions[0].receptivite, condition);
    ASSERT_EQ(r.chart->nb_assertions, 1);
    EXPECT_EQ(r.chart->table_assertions[0], assertion);
    ASSERT_GE(r.chart->nb_inputs, 1);
    EXPECT_EQ(r.chart->table_inputs[0].nom_variable, input);
    ASSERT_GE(r.chart->nb_etapes, 1);
    // The example's first step has two actions, and the long text replaced the second one's
    // condition "stop".
    ASSERT_EQ(r.chart->table_etapes[0].actions.size(), 2u);
    EXPECT_EQ(r.chart->table_etapes[0].actions.back().condition, action);

    // the trace holds each long token as it was read
    EXPECT_NE(r.log.find("\n20 --> \"" + condition + "\"\n"), std::string::npos);
    // The input name appears in its own trace line, in quotes, exactly as the scanner returned it.
    EXPECT_NE(r.log.find("\n7 --> \"" + input + "\"\n"), std::string::npos);
    // The trace begins with the module name. The compared length is 6 for "3 --> ", plus the name,
    // plus 1 for the newline.
    EXPECT_EQ(r.log.compare(0, 6 + module.size() + 1, "3 --> " + module + "\n"), 0);

    // Saving gives back the edited text byte for byte, so no long token was cut or changed.
    EXPECT_EQ(save_text(*r.chart, r.chart->nom_module), text);

    // without the trace the same chart is built and the log stays empty
    loaded quiet = load_text(text, 0);
    // The second argument 0 turns the trace off. The log stays empty because this text has no
    // skipped characters either.
    ASSERT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.log, "");
    EXPECT_EQ(save_text(*quiet.chart, module), text);
}

TEST(GtLongToken, FileOfOneLongTokenIsASyntaxError)
{
    // A file that is a single word, string or number ends before any rule completes. Parsing fails
    // as a syntax error, and no trace line or skipped character reaches the log.
    const std::string cases[] = {std::string(long_size, 'w'), "\"" + long_text(long_size) + "\"",
                                 std::string(long_size, '9')};
    for (const std::string& text : cases) {
        loaded r = load_text(text);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "syntax error\n");
        EXPECT_EQ(r.log, "");
    }
}
