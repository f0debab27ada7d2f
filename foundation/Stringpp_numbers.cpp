// Number reading, writing and syntax tests.
#include "Stringpp_numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>

namespace {

// A byte's code as a signed character, whatever the signedness of char.
int code(char c) { return static_cast<signed char>(c); }

// Decimal reading on signed byte codes, wrapping in the unsigned type U.
template <typename U>
U read_decimal(const std::string& s)
{
  // No digit check is made: every byte adds its code minus '0', and the total wraps modulo the
  // width of U, so out-of-range text gives a wrapped value, not an error.
  if (s.empty())
    return 0;
  U v = 0;
  // A leading '-' adds nothing here and the total is negated at the end in unsigned arithmetic:
  // "-12" accumulates 12, U(0) - 12 wraps, and the int32_t cast in Stoi turns it back into -12.
  if (s[0] != '-')
    v = static_cast<U>(static_cast<long long>(code(s[0]) - '0'));
  for (std::size_t i = 1; i < s.size(); i++)
    v = v * 10 + static_cast<U>(static_cast<long long>(code(s[i]) - '0'));
  if (s[0] == '-')
    v = U(0) - v;
  return v;
}

int hex_digit(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

uint32_t read_hex(const std::string& s, std::size_t from, std::size_t to)
{
  uint32_t v = 0;
  // Every character shifts the value by one hex digit, but only hex digits add to it, so "1g"
  // gives 16 rather than 1.
  for (std::size_t i = from; i < to && i < s.size(); i++) {
    v *= 16;
    int d = hex_digit(s[i]);
    if (d >= 0)
      v += static_cast<uint32_t>(d);
  }
  return v;
}

int is_digit(char c) { return c >= '0' && c <= '9'; }
int is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The decimal-number automaton shared by Stod and checkdouble.
// Accumulators are wide so that long texts give a sensible value.
bool read_double(const std::string& s, char sep, double* value)
{
  enum { START, AFTER_SIGN, AFTER_ZERO, INTEGER, POINT, FRACTION, EXPONENT, EXP_SIGN, EXP_DIGITS, ERROR };
  int state = START;
  // flag is true only when the last character read can end a number, so the test after the loop
  // refuses "", "-", "1." and "1e", and also "-0", where AFTER_SIGN clears flag on the zero.
  bool flag = false;
  double sign = 1, integer = 0, divisor = 1;
  uint64_t fraction = 0;
  int exp_sign = 1;
  long exponent = 0;
  const uint64_t frac_limit = 100000000000000000ULL;  // 10^17: keep 18 significant digits
  for (char c : s) {
    int d = c - '0';
    switch (state) {
    case START:
      // Blanks are skipped only before the number, since START is kept: " 1" is read, "1 " is
      // refused.
      if (c == ' ') { flag = false; }
      else if (c == '-') { state = AFTER_SIGN; flag = false; sign = -1; }
      else if (c == '0') { state = AFTER_ZERO; flag = true; integer = 0; }
      else if (c >= '1' && c <= '9') { state = INTEGER; flag = true; integer = d; }
      else state = ERROR;
      break;
    case AFTER_ZERO:
      // A leading zero may only be followed by the separator, so "00", "05" and "0e1" are refused.
      if (c == sep) { state = POINT; flag = false; }
      else state = ERROR;
      break;
    case AFTER_SIGN:
      if (c == '0') { state = AFTER_ZERO; flag = false; integer = 0; }
      else if (c >= '1' && c <= '9') { state = INTEGER; flag = true; integer = d; }
      else state = ERROR;
      break;
    case INTEGER:
      if (c == sep) { state = POINT; flag = false; }
      else if (is_digit(c)) { flag = true; integer = integer * 10 + d; }
      else if (c == 'e' || c == 'E') { state = EXPONENT; flag = false; }
      else state = ERROR;
      break;
    case POINT:
    case FRACTION:
      if (is_digit(c)) {
        // Past the limit a digit is consumed without touching fraction or divisor, so the two stay
        // matched.
        if (state == POINT || fraction < frac_limit) {
          fraction = fraction * 10 + static_cast<uint64_t>(d);
          divisor *= 10;
        }
        state = FRACTION;
        flag = true;
      } else if (state == FRACTION && (c == 'e' || c == 'E')) {
        state = EXPONENT;
        flag = false;
      } else
        state = ERROR;
      break;
    case EXPONENT:
      // The exponent must start with 1 to 9, so "1e0" and "1e05" are refused.
      if (c >= '1' && c <= '9') { state = EXP_DIGITS; flag = true; exponent = d; }
      else if (c == '-') { state = EXP_SIGN; flag = false; exp_sign = -1; }
      else if (c == '+') { state = EXP_SIGN; flag = false; exp_sign = 1; }
      else state = ERROR;
      break;
    case EXP_SIGN:
      if (c >= '1' && c <= '9') { state = EXP_DIGITS; flag = true; exponent = d; }
      else state = ERROR;
      break;
    case EXP_DIGITS:
      if (is_digit(c)) {
        flag = true;
        if (exponent < 100000)
          exponent = exponent * 10 + d;
      } else
        state = ERROR;
      break;
    default:
      break;
    }
    if (state == ERROR)
      return false;
  }
  if (!flag)
    return false;
  if (value) {
    // "-12.5e2" gives integer 12, fraction 5, divisor 10 and sign -1, so v is -12.5, and two
    // multiplications by 10 give -1250.
    double v = (static_cast<double>(fraction) / divisor + integer) * sign;
    // past 700 steps any finite value has reached 0 or infinity
    long steps = exponent < 700 ? exponent : 700;
    for (long i = 0; i < steps; i++) {
      if (exp_sign < 0)
        v /= 10;
      else
        v *= 10;
    }
    *value = v;
  }
  return true;
}

std::string digits_of(uint64_t v)
{
  std::string r;
  do {
    r.insert(r.begin(), static_cast<char>('0' + v % 10));
    v /= 10;
  } while (v != 0);
  return r;
}

}  // namespace

int Stoi(std::string s) { return static_cast<int32_t>(read_decimal<uint32_t>(s)); }

long Stol(std::string s) { return static_cast<int32_t>(read_decimal<uint32_t>(s)); }

long long Stoll(std::string s) { return static_cast<long long>(read_decimal<uint64_t>(s)); }

int Stouhex(const std::string& s) { return static_cast<int32_t>(read_hex(s, 0, s.size())); }

int Stoshex(const std::string& s)
{
  uint32_t v = read_hex(s, 0, s.size());
  // Fewer than eight digits led by '8' or above (letters too, their codes being higher) are
  // sign-extended by subtracting 16 to the power of the length: "ff" gives 255 - 256 = -1; eight
  // digits get their sign from the cast.
  if (!s.empty() && code(s[0]) >= '8' && s.size() < 8)
    v -= uint32_t(1) << (4 * s.size());
  return static_cast<int32_t>(v);
}

int Stoubin(const std::string& s)
{
  uint32_t v = 0;
  for (char c : s)
    v = v * 2 + static_cast<uint32_t>(code(c) - '0');
  return static_cast<int32_t>(v);
}

int Stosbin(const std::string& s)
{
  if (s.empty())
    return 0;
  // A leading '0' marks a non-negative value, read as plain binary from the rest.
  if (s[0] == '0')
    return Stoubin(s.substr(1));
  if (s.size() == 1)
    return -1;
  // Any other lead marks a negative two's complement value: the remaining bits are summed inverted
  // and the total complemented, so "110" sums 1 from "10" and gives ~1 = -2.
  uint32_t v = 0;
  for (std::size_t i = 1; i < s.size(); i++)
    v = v * 2 + static_cast<uint32_t>('1' - code(s[i]));
  return static_cast<int32_t>(~v);
}

int Stoloruhex(const std::string& marker, const std::string& s)
{
  // Reading starts at the marker itself; its non-hex characters add nothing while the value is
  // zero, so "0x1F" with marker "0x" gives 31, but marker characters that are hex digits count.
  std::string::size_type p = s.find(marker);
  if (p != std::string::npos)
    return static_cast<int32_t>(read_hex(s, p, s.size()));
  return static_cast<int>(Stol(s));
}

int Stohex(const std::string& s, const std::string& marker)
{
  std::string::size_type p = s.find(marker);
  // Only the text before the marker is read: "1Fh" with marker "h" gives 31; without the marker
  // the text is read as decimal and logged to std::cerr.
  if (p != std::string::npos)
    return static_cast<int32_t>(read_hex(s, 0, p));
  long v = Stol(s);
  std::cerr << "Decimal Conversion " << v << "\n";
  return static_cast<int>(v);
}

double Stod(std::string s, char sep)
{
  double v = 0;
  // Refused text returns 0, the same as "0"; checkdouble tells them apart.
  if (!read_double(s, sep, &v))
    return 0;
  return v;
}

std::string unslong2S(unsigned long v) { return digits_of(static_cast<uint32_t>(v)); }

std::string unslonglong2S(unsigned long long v) { return digits_of(v); }

std::string long2S(long v)
{
  int32_t w = static_cast<int32_t>(v);
  // Negating in unsigned arithmetic avoids overflow, so the 32-bit minimum prints as
  // "-2147483648".
  if (w < 0)
    return "-" + digits_of(uint32_t(0) - static_cast<uint32_t>(w));
  return digits_of(static_cast<uint32_t>(w));
}

std::string longlong2S(long long v)
{
  if (v < 0)
    return "-" + digits_of(uint64_t(0) - static_cast<uint64_t>(v));
  return digits_of(static_cast<uint64_t>(v));
}

std::string unslongbyS(unsigned long v)
{
  uint32_t w = static_cast<uint32_t>(v);
  std::string r;
  do {
    // 8 gives "BA": remainder 0 is 'A', quotient 1 is 'B'; zero gives "A".
    r.insert(r.begin(), static_cast<char>('A' + w % 8));
    w /= 8;
  } while (w != 0);
  return r;
}

std::string bin8toS(int v)
{
  std::string r;
  // Only the low 8 bits, most significant first: 5 gives "00000101".
  for (int b = 7; b >= 0; b--)
    r += ((static_cast<unsigned>(v) >> b) & 1u) ? '1' : '0';
  return r;
}

std::string hex1toS(int v) { return std::string(1, "0123456789abcdef"[static_cast<unsigned>(v) & 15u]); }

// hex1toS keeps only the low nibble, so 0x1AB gives "ab".
std::string hex2toS(int v) { return hex1toS(static_cast<int>(static_cast<unsigned>(v) >> 4)) + hex1toS(v); }

std::string hex4toS(int v) { return hex2toS(static_cast<int>(static_cast<unsigned>(v) >> 8)) + hex2toS(v); }

std::string hex8toS(long v)
{
  uint32_t w = static_cast<uint32_t>(v);
  return hex4toS(static_cast<int>(w >> 16)) + hex4toS(static_cast<int>(w & 0xFFFFu));
}

std::string dtoS(double x, int n)
{
  if (std::isnan(x))
    return "nan";
  std::string sign;
  if (x < 0) {
    sign = "-";
    x = -x;
  }
  if (std::isinf(x))
    return sign + "inf";
  int places = n > 0 ? (n < 1000 ? n : 1000) : 0;  // bounded text
  if (x >= 9007199254740992.0) {  // 2^53: no fraction left, print the integer exactly
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", x);
    return sign + buf + "." + std::string(static_cast<std::size_t>(places), '0');
  }
  // the fraction is computed on at most 18 places and padded with zeros
  int used = places < 18 ? places : 18;
  int64_t i = static_cast<int64_t>(x);
  int64_t scale = 1;
  for (int j = 0; j < used; j++)
    scale *= 10;
  // Adding 1 before scaling keeps the fraction's leading zeros: 3.05 with n = 2 gives g near 105,
  // k = 105 after rounding, and "105" without its first digit is "05", so "3.05".
  double g = (x - static_cast<double>(i) + 1) * static_cast<double>(scale);
  int64_t k = static_cast<int64_t>(g);
  // Only a remainder above one half rounds up: 0.5 with n = 0 gives "0.", the point always being
  // written.
  if (g - static_cast<double>(k) > 0.5)
    k++;
  std::string frac;
  // Rounding can carry into the integer part: 2.999 with n = 2 gives k = 200 = 2 * scale, so
  // "3.00".
  if (k >= 2 * scale) {
    i++;
    frac = std::string(static_cast<std::size_t>(used), '0');
  } else
    frac = digits_of(static_cast<uint64_t>(k)).substr(1);
  frac += std::string(static_cast<std::size_t>(places - used), '0');
  return sign + digits_of(static_cast<uint64_t>(i)) + "." + frac;
}

int checkuint(const std::string& s)
{
  if (s.empty())
    return 0;
  for (char c : s)
    if (!is_digit(c))
      return 0;
  return 1;
}

int checkint(const std::string& s)
{
  if (checkuint(s))
    return 1;
  // "-" alone fails, checkuint refusing the empty rest.
  return (!s.empty() && s[0] == '-' && checkuint(s.substr(1))) ? 1 : 0;
}

int beginbynumber(const std::string& s) { return (!s.empty() && is_digit(s[0])) ? 1 : 0; }

int checkdouble(const std::string& s, char sep) { return read_double(s, sep, nullptr) ? 1 : 0; }

int checkhex(const std::string& s)
{
  // Empty text passes, the loop having nothing to refuse; checkbin behaves the same.
  for (char c : s)
    if (hex_digit(c) < 0)
      return 0;
  return 1;
}

int checkhexintel(const std::string& s)
{
  // Only a lowercase 'h' suffix is accepted, and "h" alone passes because checkhex accepts the
  // empty rest.
  if (s.empty() || s[s.size() - 1] != 'h')
    return 0;
  return checkhex(s.substr(0, s.size() - 1));
}

int checkbin(const std::string& s)
{
  for (char c : s)
    if (c != '0' && c != '1')
      return 0;
  return 1;
}

int check_ISO_8859_1_alphabetical_letter(char c)
{
  unsigned char u = static_cast<unsigned char>(c);
  if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'))
    return 1;
  return (u == 0xB5 || (u >= 0xC0 && u <= 0xD6) || (u >= 0xD9 && u <= 0xF6) || (u >= 0xF9 && u <= 0xFD) ||
          u == 0xFF)
             ? 1
             : 0;
}

namespace {

int check_name(const std::string& s, bool underscore_first)
{
  if (s.empty())
    return 0;
  // The first character must be a letter, or '_' when allowed, and the last a letter or digit:
  // "a_1" passes, "a_" fails, and "_" alone fails even with underscore_first, being also the last
  // character.
  if (!is_ascii_letter(s[0]) && !(underscore_first && s[0] == '_'))
    return 0;
  for (std::size_t i = 1; i + 1 < s.size(); i++)
    if (!is_ascii_letter(s[i]) && !is_digit(s[i]) && s[i] != '_')
      return 0;
  char last = s[s.size() - 1];
  return (is_ascii_letter(last) || is_digit(last)) ? 1 : 0;
}

}  // namespace

int checkvarname(const std::string& s) { return check_name(s, false); }

int checkvarname_with_pre_underscore(const std::string& s) { return check_name(s, true); }
