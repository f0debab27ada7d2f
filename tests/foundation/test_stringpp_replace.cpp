// Replacing characters, substrings and words; trimming blanks.
#include "Stringpp.h"

#include <gtest/gtest.h>

TEST(StringppReplace, SubstituteChar)
{
    EXPECT_EQ("ab", substitute_char("\"ab\"", '"', std::string()));
    EXPECT_EQ("a<->b<->", substitute_char("a-b-", '-', std::string("<->")));
    EXPECT_EQ("C:/x/y", substitute_char("C:\\x\\y", '\\', '/'));
    EXPECT_EQ("", substitute_char("", 'a', 'b'));
}

TEST(StringppReplace, SubstituteString)
{
    struct Case { const char* s; const char* pat; const char* rep; const char* r; };
    const Case cases[] = {
        {"aaa", "aa", "b", "ba"},       // left to right, no overlap
        {"a_b_c", "_", "\\_", "a\\_b\\_c"},
        {"abab", "ab", "", ""},
        {"xa", "ab", "Z", "xa"},        // match past the end fails
        {"", "a", "b", ""},
        {"abc", "", "X", "abc"},        // empty pattern: unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.r, substitute_string(c.s, c.pat, c.rep)) << c.s << " " << c.pat;
}

TEST(StringppReplace, SubstituteToken)
{
    struct Case { const char* s; const char* tok; const char* rep; const char* r; };
    const Case cases[] = {
        {"x+x1 ax", "x", "y", "y+x1 ax"},
        {"x", "x", "y", "y"},
        {"X1*X12+(X1)", "X1", "X7", "X7*X12+(X7)"},
        {"a.b a", "a", "z", "a.b z"},    // '.' is a word character
        {"xx", "x", "y", "xy"},          // each match starts a fresh boundary
        {"abc", "", "y", "abc"},         // empty token: unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.r, substitute_token(c.s, c.tok, c.rep)) << c.s;
}

TEST(StringppReplace, TrimAndSubstituteSpaces)
{
    EXPECT_EQ("a  b", cancel_begin_end_spaces("  a  b   "));
    EXPECT_EQ("\ta\t", cancel_begin_end_spaces("\ta\t"));  // tabs are not blanks
    EXPECT_EQ("", cancel_begin_end_spaces("    "));
    EXPECT_EQ("", cancel_begin_end_spaces(""));
    EXPECT_EQ("x", cancel_begin_end_spaces("x"));
    EXPECT_EQ("a__b_c", clever_substitute_space("  a  b c ", '_'));
    EXPECT_EQ("", clever_substitute_space("   ", '_'));
}
