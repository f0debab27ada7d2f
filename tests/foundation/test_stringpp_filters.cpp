/*
 * Checks the LaTeX and RTF text filters. The LaTeX filter puts a backslash before every
 * underscore. The RTF filter turns the listed UTF-8 sequences, '#' and '$' into
 * backslash-apostrophe hex escapes or plain ASCII. Any byte it does not list, Latin-1 included,
 * passes through unchanged.
 */
#include <gtest/gtest.h>

#include <string>

#include "Stringpp.h"

TEST(TextFilters, Latex)
{
  EXPECT_EQ(latex_String_filter("a_b_c"), "a\\_b\\_c");
  EXPECT_EQ(latex_String_filter("plain text"), "plain text");
  EXPECT_EQ(latex_String_filter("__"), "\\_\\_");
  EXPECT_EQ(latex_String_filter(""), "");
}

// "#1 $2" shows that '#' becomes \'23 and '$' becomes \'24, and the digit after each is copied
// unchanged, so escape and digit run together. The dash and the times sign map to plain '-' and
// 'x'. Braces and backslashes pass, since the filter adds no escaping of its own for them.
TEST(TextFilters, RtfEscapes)
{
  struct Case { const char* in; const char* out; } cases[] = {
      {"", ""},
      {"plain {text} \\ here", "plain {text} \\ here"},  // RTF's own specials pass
      {"'\xE2\x80\x99", "\\'91\\'27"},  // apostrophes keep the order of the rows
      {"l'\xC3\xA9t\xC3\xA9", "l\\'91\\'e9t\\'e9"},  // escapes written later keep their apostrophe
      {"\xC2\xAB x \xC2\xBB", "\\'ab x \\'bb"},
      {"a \xE2\x80\x93 b, 3\xC3\x97" "4", "a - b, 3x4"},
      {"\xC3\x89\xC3\x88\xC3\x8A\xC3\x8B\xC3\x87", "\\'c9\\'c8\\'ca\\'cb\\'c7"},
      {"\xC3\xA9\xC3\xA8\xC3\xAA\xC3\xAB\xC3\xA7\xC3\xA0", "\\'e9\\'e8\\'ea\\'eb\\'e7\\'e0"},
      {"\xC3\xB6\xC3\xB4\xC3\xAE\xC3\xAF", "\\'f6\\'f4\\'ee\\'ef"},
      {"#1 $2", "\\'231 \\'242"},
      {"caf\xE9", "caf\xE9"},  // Latin-1 passes unchanged
      {"\xC3\xA2\xC3\xB9\xC3\xBB\xC3\xBC\xC3\x80", "\xC3\xA2\xC3\xB9\xC3\xBB\xC3\xBC\xC3\x80"},  // not tabled
  };
  for (const auto& c : cases)
    EXPECT_EQ(rtf_String_filter(c.in), c.out) << c.in;
}
