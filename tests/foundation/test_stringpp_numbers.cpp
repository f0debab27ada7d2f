/*
 * Pins down the number readers, number writers and validators. The decimal, hex and binary readers
 * fold every byte into the result without checking it, wrap at their own width and never report
 * failure. The double parser and checkdouble share one grammar, and Stod gives 0 for any text the
 * checker refuses. The integer, base and fixed-point writers are checked at their edge values.
 * Several calls have no expectation and only need to return on long or odd input.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "Stringpp.h"

// Each byte adds its code minus '0' to ten times the running value. For "12a", 'a' adds 97 - 48 =
// 49, so 120 + 49 = 169. For "+5", '+' gives 43 - 48 = -5, then -50 + 5 = -45. For " 1", the blank
// gives -16, then -160 + 1 = -159.
TEST(NumberReaders, DecimalReadersAddEveryByteWithoutValidating)
{
  struct Case { const char* text; long value; } cases[] = {
      {"", 0}, {"0", 0}, {"12", 12}, {"-12", -12}, {"12a", 169}, {"+5", -45},
      {" 1", -159}, {"-", 0}, {"2147483647", 2147483647L}, {"-2147483648", -2147483647L - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Stol(c.text), c.value) << c.text;
    EXPECT_EQ(Stoi(c.text), static_cast<int>(c.value)) << c.text;
    EXPECT_EQ(Stoll(c.text), static_cast<long long>(c.value)) << c.text;
  }
  // a high byte counts as a negative code
  EXPECT_EQ(Stol(std::string("1\x80")), 10 - 128 - '0');
}

// Stol and Stoi keep 32 bits here, so 2^32 - 1 reads as -1 and 2^32 as 0. Stoll keeps 64 bits, so
// 2^64 - 1 reads as -1.
TEST(NumberReaders, DecimalReadersWrapAtTheirWidth)
{
  EXPECT_EQ(Stol("4294967295"), -1);  // 32-bit
  EXPECT_EQ(Stol("2147483648"), -2147483647L - 1);
  EXPECT_EQ(Stoi("4294967296"), 0);
  EXPECT_EQ(Stoll("4294967295"), 4294967295LL);  // 64-bit
  EXPECT_EQ(Stoll("-9223372036854775808"), LLONG_MIN);
  EXPECT_EQ(Stoll("18446744073709551615"), -1);
  // long texts of any bytes just wrap
  (void)Stol(std::string(5000, '\xff'));
  (void)Stoll(std::string(5000, '9'));
}

// The signed reader subtracts 16^n from an n-digit value when the first byte compares at or above
// '8'. "80" gives 128 - 256 = -128, "8" gives 8 - 16 = -8, and "FF" gives -1. With nine digits the
// top digit is shifted out of 32 bits, which leaves 0x23456789.
TEST(NumberReaders, HexAndBinary)
{
  struct Case { const char* text; int uhex, shex; } hex[] = {
      {"", 0, 0}, {"1F", 31, 31}, {"1f", 31, 31}, {"0x1F", 31, 31}, {"FF", 255, -1},
      {"7F", 127, 127}, {"80", 128, -128}, {"8", 8, -8}, {"FFFFFFFF", -1, -1},
      {"7FFFFFFF", 2147483647, 2147483647}, {"123456789", 0x23456789, 0x23456789},
      {"zz", 0, -256},  // non-hex bytes shift; 'z' >= '8' applies the sign rule
      {"9z", 0x90, 0x90 - 0x100},
      {"\xff" "1", 1, 1},  // a high first byte is a negative code: no sign rule
  };
  for (const auto& c : hex) {
    EXPECT_EQ(Stouhex(c.text), c.uhex) << c.text;
    EXPECT_EQ(Stoshex(c.text), c.shex) << c.text;
  }
  EXPECT_EQ(Stoshex("FFFFFFF"), -1);  // 7 digits: v - 2^28

  // The signed binary reader subtracts 2^n when the first byte is '1': "1011" gives 11 - 16 = -5
  // and "10" gives 2 - 4 = -2. For "1\x80" the unsigned value is 2 + (-128 - 48) = -174, and the
  // signed one is -174 - 4 = -178, which is ~177.
  struct Bin { const char* text; int ubin, sbin; } bin[] = {
      {"", 0, 0}, {"0", 0, 0}, {"1", 1, -1}, {"0101", 5, 5}, {"1011", 11, -5},
      {"10", 2, -2}, {"1111", 15, -1}, {"01111111111111111111111111111111", 2147483647, 2147483647},
      {"1\x80", 2 - 176, ~177},  // 0x80 counts as -128
  };
  for (const auto& c : bin) {
    EXPECT_EQ(Stoubin(c.text), c.ubin) << c.text;
    EXPECT_EQ(Stosbin(c.text), c.sbin) << c.text;
  }
  (void)Stoubin(std::string(100, '9'));
  (void)Stosbin(std::string(100, '\x80'));
}

TEST(NumberReaders, MarkerReaders)
{
  // marker as a prefix: hex from the marker on, the marker's bytes shift
  EXPECT_EQ(Stoloruhex("0x", "0x1F"), 31);
  // Only the text from the marker on is read. "$10" gives 0x10 = 16, and the characters before the
  // marker add nothing.
  EXPECT_EQ(Stoloruhex("$", "ab$10"), 16);
  EXPECT_EQ(Stoloruhex("$", "ab$10a"), 16 * 16 + 10);
  // When the marker is absent, the whole text is read as decimal.
  EXPECT_EQ(Stoloruhex("0x", "42"), 42);

  // marker as a suffix: hex before it, else decimal with a trace
  testing::internal::CaptureStderr();
  // With a suffix marker, only the bytes before it are read as hex. In "ab$10" everything after
  // '$' is ignored, which gives 0xab. This path writes nothing to stderr.
  EXPECT_EQ(Stohex("1Fh", "h"), 31);
  EXPECT_EQ(Stohex("ab$10", "$"), 0xab);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  // If the marker is missing, the text is read as decimal and a trace line naming it goes to
  // stderr.
  EXPECT_EQ(Stohex("-42", "h"), -42);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Decimal Conversion -42\n");
}

// The accepted grammar is as follows. Leading blanks are allowed but trailing ones are not. A '-'
// sign is allowed but '+' is not. A lone "0" is allowed, but any other integer part starting with
// 0 and "-0" are refused. The separator needs digits on both sides. An exponent must be non-zero
// and carry no leading zero, as "1e0", "1e05" and "0e5" show.
TEST(DecimalNumbers, StodAndCheckdoubleFollowTheAutomaton)
{
  struct Case { const char* text; char sep; int ok; double value; } cases[] = {
      {"", '.', 0, 0},        {"0", '.', 1, 0},         {"-0", '.', 0, 0},
      {"00", '.', 0, 0},      {"05", '.', 0, 0},        {".5", '.', 0, 0},
      {"1.", '.', 0, 0},      {"-0.25", '.', 1, -0.25}, {"0.5", '.', 1, 0.5},
      {" 7", '.', 1, 7},      {"7 ", '.', 0, 0},        {"   ", '.', 0, 0},
      {"+5", '.', 0, 0},      {"-", '.', 0, 0},         {"3.5e2", '.', 1, 350},
      {"1e-2", '.', 1, 0.01}, {"1E+3", '.', 1, 1000},   {"1e10", '.', 1, 1e10},
      {"1e0", '.', 0, 0},     {"1e05", '.', 0, 0},      {"1e", '.', 0, 0},
      {"1e-", '.', 0, 0},     {"0e5", '.', 0, 0},       {"0.5e1", '.', 1, 5},
      {"3,5", ',', 1, 3.5},   {"3.5", ',', 0, 0},       {"123.456", '.', 1, 123.456},
      {"-12", '.', 1, -12},   {"1.5.2", '.', 0, 0},     {"12x", '.', 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checkdouble(c.text, c.sep), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(Stod(c.text, c.sep), c.value) << c.text;
  }
  // a digit as separator is tested before the digits in the integer part
  EXPECT_EQ(checkdouble("151", '5'), 1);
  // With '5' as the separator, "151" reads as 1, separator, 1, which gives 1.1.
  EXPECT_DOUBLE_EQ(Stod("151", '5'), 1.1);
}

TEST(DecimalNumbers, LongTextsStaySensible)
{
  // beyond 32-bit accumulators: the value is still read
  EXPECT_DOUBLE_EQ(Stod("3000000000", '.'), 3e9);
  EXPECT_DOUBLE_EQ(Stod("0.1234567890123", '.'), 0.1234567890123);
  // 300 zeros and then a 1 after the point give 1e-301, checked to within 1e-310.
  EXPECT_NEAR(Stod("0." + std::string(300, '0') + "1", '.'), 1e-301, 1e-310);
  EXPECT_DOUBLE_EQ(Stod("1." + std::string(5000, '3'), '.'), 4.0 / 3);
  // huge exponents end in infinity or zero, quickly
  EXPECT_TRUE(std::isinf(Stod("1e999999999999", '.')));
  EXPECT_EQ(Stod("1e-999999999999", '.'), 0.0);
  // 400 nines overflow a double to infinity, yet checkdouble still accepts the text as matching
  // the grammar.
  EXPECT_TRUE(std::isinf(Stod(std::string(400, '9'), '.')));
  EXPECT_EQ(checkdouble(std::string(400, '9'), '.'), 1);
}

TEST(NumberWriters, IntegersAndBases)
{
  EXPECT_EQ(unslong2S(0), "0");
  EXPECT_EQ(unslong2S(4294967295UL), "4294967295");
  EXPECT_EQ(unslong2S(static_cast<unsigned long>(-1)), "4294967295");  // 32-bit text
  EXPECT_EQ(unslong2S(static_cast<unsigned long>(-1L)), "4294967295");
  EXPECT_EQ(unslong2S(120), "120");
  EXPECT_EQ(unslonglong2S(0), "0");
  EXPECT_EQ(unslonglong2S(ULLONG_MAX), "18446744073709551615");

  EXPECT_EQ(long2S(0), "0");
  EXPECT_EQ(long2S(-17), "-17");
  EXPECT_EQ(long2S(2147483647L), "2147483647");
  EXPECT_EQ(long2S(-2147483647L - 1), "-2147483648");
  EXPECT_EQ(longlong2S(LLONG_MIN), "-9223372036854775808");
  EXPECT_EQ(longlong2S(LLONG_MAX), "9223372036854775807");

  // unslongbyS writes base 8 with 'A' standing for 0 through 'H' for 7. So 8 gives "BA" and 64
  // gives "BAA".
  EXPECT_EQ(unslongbyS(0), "A");
  EXPECT_EQ(unslongbyS(7), "H");
  EXPECT_EQ(unslongbyS(8), "BA");
  EXPECT_EQ(unslongbyS(64), "BAA");
  EXPECT_EQ(unslongbyS(static_cast<unsigned long>(-1)), "DHHHHHHHHHH");  // 8^10 digits of 2^32-1

  // Only the low 8 bits are written, so 0x1F0 gives "11110000".
  EXPECT_EQ(bin8toS(5), "00000101");
  EXPECT_EQ(bin8toS(-1), "11111111");
  EXPECT_EQ(bin8toS(0x1F0), "11110000");

  // Each hexNtoS writes the low N hex digits in lower case, padded with zeros. INT_MIN has all of
  // its low bits clear, so it gives zeros.
  struct Hex { int v; const char* h1; const char* h2; const char* h4; } hex[] = {
      {0, "0", "00", "0000"}, {10, "a", "0a", "000a"}, {255, "f", "ff", "00ff"},
      {-1, "f", "ff", "ffff"}, {0x12AB, "b", "ab", "12ab"}, {INT_MIN, "0", "00", "0000"},
  };
  for (const auto& c : hex) {
    EXPECT_EQ(hex1toS(c.v), c.h1) << c.v;
    EXPECT_EQ(hex2toS(c.v), c.h2) << c.v;
    EXPECT_EQ(hex4toS(c.v), c.h4) << c.v;
  }
  EXPECT_EQ(hex8toS(0x12AB), "000012ab");
  EXPECT_EQ(hex8toS(-1), "ffffffff");
  EXPECT_EQ(hex8toS(-2147483647L - 1), "80000000");
  EXPECT_EQ(hex8toS(LONG_MIN), "00000000");  // only 32 bits are written
}

TEST(NumberWriters, FixedPointRounding)
{
  struct Case { double x; int n; const char* text; } cases[] = {
      {3.14159, 2, "3.14"}, {3.05, 2, "3.05"},   {2.999, 2, "3.00"},  {-0.001, 2, "-0.00"},
      {2.5, 0, "2."},       {2.51, 0, "3."},     {0, 3, "0.000"},     {-1.5, 1, "-1.5"},
      {9.9999, 3, "10.000"}, {0.06, 1, "0.1"},   {7, -2, "7."},       {1.0001, 4, "1.0001"},
      {123456.789, 2, "123456.79"}, {2147483648.25, 1, "2147483648.2"},
      {1e20, 2, "100000000000000000000.00"}, {0.5, 20, "0.50000000000000000000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(dtoS(c.x, c.n), c.text) << c.x << " " << c.n;
  // no undefined behaviour on special values
  EXPECT_EQ(dtoS(std::numeric_limits<double>::quiet_NaN(), 2), "nan");
  EXPECT_EQ(dtoS(std::numeric_limits<double>::infinity(), 2), "inf");
  EXPECT_EQ(dtoS(-std::numeric_limits<double>::infinity(), 2), "-inf");
  EXPECT_FALSE(dtoS(std::numeric_limits<double>::max(), 2).empty());
  // a huge precision gives a bounded text, padded with zeros
  std::string wide = dtoS(1.25, INT_MAX);
  EXPECT_EQ(wide.substr(0, 6), "1.2500");
  EXPECT_LE(wide.size(), 2000u);
  EXPECT_EQ(dtoS(-2147483648.0, 0), "-2147483648.");
}

// The empty text passes checkhex and checkbin but fails the integer checks. Only a lowercase 'h'
// ends an Intel-style hex text, so "1FH" fails while a bare "h" passes. beginbynumber looks only
// at the first byte, so "1 2" passes it.
TEST(Validators, IntegersHexAndBinary)
{
  struct Case { const char* text; int uint, sint, begin, hex, intel, bin; } cases[] = {
      {"", 0, 0, 0, 1, 0, 1},      {"0", 1, 1, 1, 1, 0, 1},     {"123", 1, 1, 1, 1, 0, 0},
      {"-12", 0, 1, 0, 0, 0, 0},   {"-", 0, 0, 0, 0, 0, 0},     {"+1", 0, 0, 0, 0, 0, 0},
      {"1a", 0, 0, 1, 1, 0, 0},    {"aF09", 0, 0, 0, 1, 0, 0},  {"1Fh", 0, 0, 1, 0, 1, 0},
      {"h", 0, 0, 0, 0, 1, 0},     {"1FH", 0, 0, 1, 0, 0, 0},   {"g", 0, 0, 0, 0, 0, 0},
      {"0110", 1, 1, 1, 1, 0, 1},  {"1 2", 0, 0, 1, 0, 0, 0},   {"--1", 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checkuint(c.text), c.uint) << c.text;
    EXPECT_EQ(checkint(c.text), c.sint) << c.text;
    EXPECT_EQ(beginbynumber(c.text), c.begin) << c.text;
    EXPECT_EQ(checkhex(c.text), c.hex) << c.text;
    EXPECT_EQ(checkhexintel(c.text), c.intel) << c.text;
    EXPECT_EQ(checkbin(c.text), c.bin) << c.text;
  }
}

TEST(Validators, LettersAndNames)
{
  std::string yes, no;
  for (int b = 0; b < 256; b++) {
    char c = static_cast<char>(b);
    // The expected letter set is the ASCII letters, 0xB5, and 0xC0 through 0xFF except the five
    // bytes excluded just below.
    bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == 0xB5 || (b >= 0xC0 && b <= 0xFF);
    if (b == 0xD7 || b == 0xD8 || b == 0xF7 || b == 0xF8 || b == 0xFE)
      letter = false;
    EXPECT_EQ(check_ISO_8859_1_alphabetical_letter(c), letter ? 1 : 0) << b;
  }

  // checkvarname needs a first letter, ASCII letters, digits and underscores only, and no trailing
  // underscore. The underscore variant also accepts leading underscores before the first letter.
  struct Case { const char* text; int plain, under; } cases[] = {
      {"", 0, 0},      {"a", 1, 1},      {"Z9", 1, 1},      {"a_b1", 1, 1},   {"a_", 0, 0},
      {"_a", 0, 1},    {"_", 0, 0},      {"1a", 0, 0},      {"9", 0, 0},      {"a-b", 0, 0},
      {"a b", 0, 0},   {"a__b", 1, 1},   {"__a", 0, 1},     {"\xE9t", 0, 0},  {"x\xE9", 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checkvarname(c.text), c.plain) << c.text;
    EXPECT_EQ(checkvarname_with_pre_underscore(c.text), c.under) << c.text;
  }
}
