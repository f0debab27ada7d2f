// Conversion and case of texts.
#include "Stringpp.h"

#include <cstring>

char* Stoa(const std::string& s)
{
    // An empty text gives a one-byte array holding only the terminator; the caller frees it with
    // delete[].
    char* a = new char[s.size() + 1];
    if (!s.empty())
        std::memcpy(a, s.data(), s.size());
    a[s.size()] = '\0';
    return a;
}

std::string ctoS(char c)
{
    return std::string(1, c);
}

std::string downcase(std::string s)
{
    // Only the ASCII letters A to Z change; every other byte is kept.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string upcase(std::string s)
{
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        // Bytes of 0x80 and above are dropped, so the result can be shorter than the input.
        // Example: two ASCII letters followed by one high byte give two capitals.
        if (u >= 0x80)
            continue;
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        r += c;
    }
    return r;
}

namespace {

// Plain capital for a Latin-1 byte, 0 when the byte has none.
char latin1_capital(unsigned char u)
{
    // Bytes not listed give 0, and upcase_accent drops them.
    switch (u) {
    case 0xE9: case 0xE8: case 0xEA: return 'E';
    case 0xE0: case 0xE2: return 'A';
    case 0xF4: return 'O';
    case 0xE7: return 'C';
    case 0x8C: return 'I';
    default: return 0;
    }
}

// Plain capital for the second byte of a UTF-8 pair led by 0xC3, 0 when none.
char utf8_c3_capital(unsigned char u)
{
    switch (u) {
    case 0xB6: case 0xB4: return 'O';
    case 0xAE: case 0xAD: return 'I';
    case 0xAB: case 0xA9: case 0xA8: return 'E';
    case 0xA7: return 'C';
    case 0xA4: case 0xA1: return 'A';
    default: return 0;
    }
}

char ascii_upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string upcase_accent(std::string s)
{
    std::string r;
    r.reserve(s.size());
    for (char c : s) {
        unsigned char u = static_cast<unsigned char>(c);
        // ASCII is upcased, listed high bytes become their plain capital, and any other high byte
        // is dropped.
        if (u < 0x80) {
            r += ascii_upper(c);
        } else if (char l = latin1_capital(u)) {
            r += l;
        }
    }
    return r;
}

std::string upcase_accent2(std::string s)
{
    std::string r;
    r.reserve(s.size());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        unsigned char u = static_cast<unsigned char>(s[i]);
        if (u < 0x80) {
            r += ascii_upper(s[i]);
            ++i;
            continue;
        }
        // A 0xC4 pair gives 'I' only for 0xB1. Any other second byte drops both bytes, except
        // 0xC3, which starts a new pair.
        if (u == 0xC4) {
            ++i;
            if (i >= n)
                break;
            unsigned char v = static_cast<unsigned char>(s[i]);
            if (v == 0xB1) {
                r += 'I';
                ++i;
                continue;
            }
            if (v != 0xC3) {
                ++i;
                continue;
            }
            u = v;  // a 0xC3 right after 0xC4 leads the next pair
        }
        // Both bytes of a 0xC3 pair are consumed whether or not the table maps the second one; a
        // lead byte at the very end is dropped.
        if (u == 0xC3) {
            ++i;
            if (i >= n)
                break;
            if (char l = utf8_c3_capital(static_cast<unsigned char>(s[i])))
                r += l;
            ++i;
            continue;
        }
        ++i;  // any other byte of 0x80 and above is dropped alone
    }
    return r;
}
