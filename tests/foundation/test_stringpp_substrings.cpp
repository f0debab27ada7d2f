// Cutting substrings out of texts, positions in and out of range.
#include "Stringpp.h"

#include <gtest/gtest.h>

#include <climits>

// my_after returns the text from index n on and my_before the first n characters, both clamped to
// the length; a negative n gives "" for both, so INT_MAX gives "" and "hello".
TEST(StringppSubstrings, MyAfterAndMyBefore)
{
    const std::string s = "hello";
    struct Case { int n; const char* after; const char* before; };
    const Case cases[] = {
        {0, "hello", ""},   {2, "llo", "he"}, {4, "o", "hell"}, {5, "", "hello"},
        {6, "", "hello"},   {-1, "", ""},     {INT_MIN, "", ""}, {INT_MAX, "", "hello"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.after, my_after(s, c.n)) << c.n;
        EXPECT_EQ(c.before, my_before(s, c.n)) << c.n;
    }
    EXPECT_EQ("", my_after("", 0));
}

// my_at takes the half-open range [pos, end) with end clamped to the length, so (2, 100) gives
// "cde"; a negative pos, or pos not below end, gives "".
TEST(StringppSubstrings, MyAtTakesAnEndIndex)
{
    const std::string s = "abcde";
    struct Case { int pos, end; const char* r; };
    const Case cases[] = {
        {1, 3, "bc"}, {2, 100, "cde"}, {0, 5, "abcde"}, {5, 9, ""}, {3, 3, ""},
        {3, 1, ""},   {-1, 2, ""},     {-5, -1, ""},    {INT_MAX, INT_MIN, ""}, {0, INT_MAX, "abcde"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.r, my_at(s, c.pos, c.end)) << c.pos << "," << c.end;
}

TEST(StringppSubstrings, Bdelete)
{
    EXPECT_EQ("", bdelete(""));
    EXPECT_EQ("", bdelete("ab"));
    EXPECT_EQ("b", bdelete("abc"));
    EXPECT_EQ("text", bdelete("\"text\""));
}
