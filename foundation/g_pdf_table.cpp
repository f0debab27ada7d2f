// Character widths at font size 18, indexed by byte value.
#include "g_pdf.h"

// longueur_chaine_pdf is the only reader in this file: it sums the entries for a string and scales
// the sum by size / 18.
const int g_pdf_fonte_12_length_table[256] = {
    // 0-15
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 16-31
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 32-47
    5, 6, 10, 9, 9, 18, 15, 5, 6, 6, 9, 11, 5, 6, 5, 5,
    // 48-63
    9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 6, 6, 11, 11, 11, 9,
    // 64-79
    17, 13, 12, 13, 13, 12, 11, 14, 14, 7, 9, 14, 12, 17, 13, 14,
    // 80-95
    11, 14, 13, 10, 12, 13, 13, 18, 13, 13, 12, 6, 3, 6, 11, 9,
    // 96-111
    6, 9, 10, 8, 10, 8, 6, 9, 10, 5, 6, 10, 5, 15, 10, 9,
    // 112-127
    10, 10, 8, 7, 6, 10, 9, 13, 9, 9, 8, 7, 4, 7, 10, 6,
    // 128-143
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 144-159
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 160-175
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 176-191
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 192-207
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 208-223
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 224-239
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 240-255
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
};

#include <climits>

int fonte_12(char c)
{
    // The cast to unsigned char keeps bytes with the high bit set inside 0..255 instead of giving
    // a negative index.
    return g_pdf_fonte_12_length_table[static_cast<unsigned char>(c)];
}

int longueur_chaine_pdf(const std::string& text, int size)
{
    // Entries are never negative, so an unsigned 64-bit total cannot wrap for any string that fits
    // in memory.
    unsigned long long sum = 0;
    for (char c : text)
        sum += static_cast<unsigned long long>(fonte_12(c));
    // An empty string, a string of zero-width bytes, or size 0 gives 0 before any division.
    if (sum == 0 || size == 0)
        return 0;
    // (sum * size) / 18 truncated toward zero, split so that nothing overflows
    unsigned long long q = sum / 18;
    long long rem = static_cast<long long>(sum % 18);
    // If q alone exceeds INT_MAX the result saturates with the sign of size, which is nonzero
    // here.
    if (q > static_cast<unsigned long long>(INT_MAX))
        return size > 0 ? INT_MAX : INT_MIN;
    // Example: sum 37, size 12 gives q 2, rem 1, r = 24 + 12 / 18 = 24, the same as 444 / 18
    // truncated; size -12 gives -24.
    long long r = static_cast<long long>(q) * size + rem * size / 18;
    if (r > INT_MAX)
        return INT_MAX;
    if (r < INT_MIN)
        return INT_MIN;
    return static_cast<int>(r);
}
