// Searching, counting and comparing texts.
#include "Stringpp.h"

#include <iostream>
#include <vector>

int contains(std::string s, std::string t)
{
    // An empty t is always found.
    return s.find(t) != std::string::npos ? 1 : 0;
}

int find(std::string s, std::string t)
{
    size_t p = s.find(t);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int char_occurences(const std::string& s, char c)
{
    int n = 0;
    for (char x : s)
        if (x == c)
            ++n;
    return n;
}

int est_lc(char c)
{
    // Letters, digits, '_', '.', ',' and '@' count as word characters for substitute_token and
    // next_Stringtoken.
    return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
            c == '.' || c == ',' || c == '@')
               ? 1
               : 0;
}

namespace {

bool token_letter(unsigned char u)
{
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
        return true;
    switch (u) {
    case 0xE0: case 0xE2: case 0xE7: case 0xE8: case 0xE9: case 0xEA: case 0xF4: case 0x8C:
        return true;
    default:
        return false;
    }
}

} // namespace

int contains_token(std::string s, std::string t)
{
    size_t p = s.find(t);
    if (p == std::string::npos)
        return 0;
    size_t after = p + t.size();
    // Only the first occurrence and the character right after it are checked: "abc" in "abcd abc"
    // gives 0, as 'd' follows the first hit.
    if (after >= s.size())
        return 1;
    return token_letter(static_cast<unsigned char>(s[after])) ? 0 : 1;
}

int levenshtein(const std::string& a, const std::string& b)
{
    const size_t la = a.size(), lb = b.size();
    // Texts of 999 characters or more are refused with -1 and a message.
    if (la + 1 > 999 || lb + 1 > 999) {
        std::cerr << "chaines trop grandes!" << std::endl;
        return -1;
    }
    // two rows of the distance table, on the heap
    std::vector<int> prev(lb + 1), cur(lb + 1);
    for (size_t j = 0; j <= lb; ++j)
        prev[j] = static_cast<int>(j);
    for (size_t i = 1; i <= la; ++i) {
        cur[0] = static_cast<int>(i);
        for (size_t j = 1; j <= lb; ++j) {
            // Each cell takes the cheapest of an insertion, a deletion, or a match or
            // substitution; "kitten" and "sitting" give 3.
            int best = cur[j - 1] + 1;
            if (prev[j] + 1 < best)
                best = prev[j] + 1;
            int diag = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            if (diag < best)
                best = diag;
            cur[j] = best;
        }
        // After the swap prev holds the finished row, so prev[lb] is the result; with a empty it
        // is the first row, the length of b.
        prev.swap(cur);
    }
    return prev[lb];
}
