// Conversion to arrays and case conversion of texts.
#include "Stringpp.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StringppCase, StoaCopiesEveryByteAndTerminates)
{
    const std::string s("ab\0cd", 5);
    char* a = Stoa(s);
    EXPECT_EQ(0, std::memcmp(a, s.data(), 5));
    EXPECT_EQ('\0', a[5]);
    delete[] a;

    char* e = Stoa("");
    EXPECT_EQ('\0', e[0]);
    delete[] e;

    EXPECT_EQ("x", ctoS('x'));
    EXPECT_EQ(std::string(1, '\0'), ctoS('\0'));
}

TEST(StringppCase, AsciiAndHighBytes)
{
    const std::string mixed = "aZ09_\xE9!";
    EXPECT_EQ("az09_\xE9!", downcase(mixed));  // high byte kept
    EXPECT_EQ("AZ09_!", upcase(mixed));        // high byte left out
    EXPECT_EQ("AZ09_E!", upcase_accent(mixed));
}

TEST(StringppCase, Latin1Table)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"\xE9\xE8\xEA", "EEE"},
        {"\xE0\xE2", "AA"},
        {"\xF4\xE7", "OC"},
        {"\x8C", "I"},
        {"\xEE", ""},           // Latin-1 i circumflex is not in the table
        {"b\xFF\x80y", "BY"},  // unknown high bytes disappear
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, upcase_accent(c.in)) << c.in;
}

TEST(StringppCase, Utf8Table)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"caf\xC3\xA9", "CAFE"},                                     // é
        {"\xC3\xB6\xC3\xB4\xC3\xAE\xC3\xAD", "OOII"},
        {"\xC3\xAB\xC3\xA8\xC3\xA7\xC3\xA4\xC3\xA1", "EECAA"},
        {"x\xC3\xA0y", "XY"},                                        // à dropped, both bytes
        {"\xC3\x89", ""},                                            // capitals dropped
        {"1\xE2\x82\xAC" "2", "12"},                                 // euro sign, byte by byte
        {"\xC4\xB1", "I"},                                           // dotless i
        {"\xC4\xC3\xA9", "E"},                                       // 0xC3 after 0xC4 leads a pair
        {"\xC4zq", "Q"},                                             // other byte dropped with 0xC4
        {"ab\xC3", "AB"},                                            // lead byte at the end
        {"ab\xC4", "AB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.out, upcase_accent2(c.in)) << c.in;
}
