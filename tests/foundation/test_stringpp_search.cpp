// Searching, counting and the edit distance.
#include "Stringpp.h"

#include <gtest/gtest.h>

// find returns the index of the first match, so "bc" in "abcbc" is at 1, and it returns -1 when
// there is none. An empty needle counts as contained even in an empty text. The count of '\0'
// proves the whole three-byte string is scanned.
TEST(StringppSearch, ContainsFindAndCount)
{
    EXPECT_EQ(1, contains("abc", "bc"));
    EXPECT_EQ(0, contains("abc", "cb"));
    EXPECT_EQ(1, contains("", ""));
    EXPECT_EQ(1, contains("abc", ""));
    EXPECT_EQ(1, find("abcbc", "bc"));
    EXPECT_EQ(-1, find("abc", "x"));
    EXPECT_EQ(-1, find("", "x"));
    EXPECT_EQ(3, char_occurences("a a a", 'a'));
    EXPECT_EQ(0, char_occurences("", 'a'));
    EXPECT_EQ(1, char_occurences(std::string("a\0b", 3), '\0'));
}

// Word characters are the ASCII letters, the digits, '_', '.', ',' and '@'. Blanks, operators, tab
// and the high byte 0xE9 are not.
TEST(StringppSearch, WordCharacters)
{
    for (char c : std::string("AZaz09_.,@"))
        EXPECT_EQ(1, est_lc(c)) << c;
    for (char c : std::string(" +-()!:;\t\xE9"))
        EXPECT_EQ(0, est_lc(c)) << c;
}

// Only the first occurrence of the token is tested, and only the byte after it is examined. A
// match fails when that byte is an ASCII letter, a digit or one of some Latin-1 bytes.
TEST(StringppSearch, ContainsToken)
{
    struct Case { const char* s; const char* t; int r; };
    const Case cases[] = {
        {"ab+c", "ab", 1},
        {"abc ab", "ab", 0},   // only the first occurrence counts
        {"xab", "ab", 1},      // the byte before is not examined
        {"ab", "ab", 1},
        {"ab_", "ab", 1},      // '_' is not a token letter
        {"ab\xE9", "ab", 0},   // some Latin-1 bytes are
        {"ab\x8C", "ab", 0},
        {"ab\xEE", "ab", 1},
        {"xyz", "ab", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.r, contains_token(c.s, c.t)) << c.s;
}

// Lengths of 998 are accepted, so two different 998-byte texts need 998 substitutions. A 999-byte
// argument in either position writes a message to stderr and returns -1.
TEST(StringppSearch, Levenshtein)
{
    EXPECT_EQ(0, levenshtein("", ""));
    EXPECT_EQ(5, levenshtein("", "abcde"));
    EXPECT_EQ(3, levenshtein("kitten", "sitting"));
    EXPECT_EQ(1, levenshtein("a", "A"));  // case counts
    EXPECT_EQ(998, levenshtein(std::string(998, 'a'), std::string(998, 'b')));

    // Each ordering is run once so that both argument positions are checked against the length
    // limit.
    for (int which = 0; which < 2; ++which) {
        const std::string big(999, 'a'), small = "a";
        testing::internal::CaptureStderr();
        int r = which == 0 ? levenshtein(big, small) : levenshtein(small, big);
        EXPECT_EQ("chaines trop grandes!\n", testing::internal::GetCapturedStderr());
        EXPECT_EQ(-1, r);
    }
}
