// Replacing characters, substrings and words; trimming blanks.
#include "Stringpp.h"

std::string substitute_char(const std::string& s, char c, const std::string& r)
{
    std::string out;
    out.reserve(s.size());
    for (char x : s) {
        if (x == c)
            out += r;
        else
            out += x;
    }
    return out;
}

std::string substitute_char(const std::string& s, char c, char r)
{
    std::string out = s;
    for (char& x : out)
        if (x == c)
            x = r;
    return out;
}

std::string substitute_string(const std::string& s, const std::string& pat, const std::string& rep)
{
    // An empty pattern would match at every position without advancing i.
    if (pat.empty())
        return s;
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        // Matches are taken left to right without overlap and replaced text is not scanned again:
        // "aaa" with "aa" to "b" gives "ba".
        if (s.compare(i, pat.size(), pat) == 0) {
            out += rep;
            i += pat.size();
        } else {
            out += s[i];
            ++i;
        }
    }
    return out;
}

std::string substitute_token(const std::string& s, const std::string& tok, const std::string& rep)
{
    if (tok.empty())
        return s;
    std::string rest = s;
    std::string out;
    for (;;) {
        size_t a = rest.find(tok);
        if (a == std::string::npos)
            break;
        out.append(rest, 0, a);
        // tok is replaced only when no est_lc character touches it on either side: in "x ax xa"
        // with tok "x", only the first is replaced.
        bool word_before = a > 0 && est_lc(rest[a - 1]);
        rest.erase(0, a + tok.size());
        if (word_before)
            out += tok;
        else if (rest.empty())
            out += rep;
        else if (est_lc(rest[0]))
            out += tok;
        else
            out += rep;
    }
    out += rest;
    return out;
}

std::string cancel_begin_end_spaces(const std::string& s)
{
    // Only ' ' is trimmed; tabs and newlines stay, and all blanks give an empty text.
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string clever_substitute_space(const std::string& s, char c)
{
    // Inner spaces become c only after the ends are trimmed, so "  a b " with '_' gives "a_b".
    return substitute_char(cancel_begin_end_spaces(s), ' ', c);
}
