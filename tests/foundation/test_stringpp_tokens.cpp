// Splitting texts into records and tokens.
#include "Stringpp.h"

#include <gtest/gtest.h>

// next_record splits at the first separator and last_record at the last, and the separator goes to
// neither part. With no separator both return the whole text and set rest to "", so ",," gives ""
// and "," forwards, "," and "" backwards.
TEST(StringppTokens, NextAndLastRecord)
{
    struct Case { const char* s; const char* next; const char* next_rest; const char* last; const char* last_rest; };
    const Case cases[] = {
        {"a,b,c", "a", "b,c", "a,b", "c"},
        {"ab,", "ab", "", "ab", ""},
        {",ab", "", "ab", "", "ab"},
        {"abc", "abc", "", "abc", ""},
        {"", "", "", "", ""},
        {",,", "", ",", ",", ""},
    };
    for (const Case& c : cases) {
        // Preset to junk so that each call is seen to overwrite rest, even when the new value is
        // "".
        std::string rest = "junk";
        EXPECT_EQ(c.next, next_record(c.s, ',', rest)) << c.s;
        EXPECT_EQ(c.next_rest, rest) << c.s;
        rest = "junk";
        EXPECT_EQ(c.last, last_record(c.s, ',', rest)) << c.s;
        EXPECT_EQ(c.last_rest, rest) << c.s;
    }
}

TEST(StringppTokens, RecordsRestMayBeTheInput)
{
    std::string text = "l1\nl2\nl3";
    std::string lines;
    // Passing text as both input and rest must work: each call removes one line and its newline
    // from text, which ends the loop.
    while (!text.empty())
        lines += "[" + next_record(text, '\n', text) + "]";
    EXPECT_EQ("[l1][l2][l3]", lines);

    std::string s = "a/b/c";
    EXPECT_EQ("a/b", last_record(s, '/', s));
    EXPECT_EQ("c", s);
}

TEST(StringppTokens, NextRecordWithSeparatorList)
{
    char seps[] = ",;";
    struct Case { const char* s; const char* head; const char* rest; char found; };
    const Case cases[] = {
        {"ab;c,d", "ab", "c,d", ';'},
        {"ab,c;d", "ab", "c;d", ','},
        {"abc", "abc", "", ' '},
        {"", "", "", ' '},
        {";", "", "", ';'},
    };
    for (const Case& c : cases) {
        std::string rest = "junk";
        char found = 'x';
        // The list version also reports in found the separator it stopped at, or a blank when none
        // was hit.
        EXPECT_EQ(c.head, next_record(c.s, seps, rest, found)) << c.s;
        EXPECT_EQ(c.rest, rest) << c.s;
        EXPECT_EQ(c.found, found) << c.s;
    }
    // a NUL byte in the text is not taken for the list's terminator
    std::string rest;
    char found = 'x';
    EXPECT_EQ(std::string("a\0b", 3), next_record(std::string("a\0b", 3), seps, rest, found));
    EXPECT_EQ(' ', found);
    // an empty list finds nothing
    char none[] = "";
    EXPECT_EQ("a,b", next_record("a,b", none, rest, found));
    EXPECT_EQ("", rest);
    EXPECT_EQ(' ', found);
}

// next_Stringtoken skips leading separators and returns one name or number, or a single operator
// byte; a minus followed by a digit starts a number, as "-2.5" and "-1.2" show, while "-x" splits
// into "-" and "x".
TEST(StringppTokens, NextStringtokenSequences)
{
    struct Case { const char* s; char sep; std::vector<std::string> tokens; };
    const Case cases[] = {
        {"  x1 + -2.5", ' ', {"x1", "+", "-2.5"}},
        {"a+b", ' ', {"a", "+", "b"}},
        {"(X1.a)*!b", ' ', {"(", "X1.a", ")", "*", "!", "b"}},
        {"-x", ' ', {"-", "x"}},
        {"a,b", ',', {"a", "b"}},
        {"-1.2,5", ',', {"-1.2", "5"}},
    };
    for (const Case& c : cases) {
        std::string rest = c.s;
        std::vector<std::string> got;
        // The 20-token cap ends the loop if a call ever leaves rest unshortened.
        while (!rest.empty() && got.size() < 20)
            got.push_back(next_Stringtoken(rest, c.sep, &rest));
        EXPECT_EQ(c.tokens, got) << c.s;
    }
}

TEST(StringppTokens, NextStringtokenRest)
{
    std::string rest;
    EXPECT_EQ("x1", next_Stringtoken("  x1 + -2.5", ' ', &rest));
    EXPECT_EQ(" + -2.5", rest);  // the stopping byte stays
    EXPECT_EQ("a", next_Stringtoken("a+b", ' ', &rest));
    EXPECT_EQ("+b", rest);
    EXPECT_EQ(" ", next_Stringtoken("  ", ' ', &rest));  // only separators
    EXPECT_EQ("", rest);
    rest = "junk";
    EXPECT_EQ("", next_Stringtoken("", ' ', &rest));
    EXPECT_EQ("", rest);
}
