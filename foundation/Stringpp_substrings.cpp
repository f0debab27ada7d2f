// Cutting substrings out of texts.
#include "Stringpp.h"

std::string my_after(const std::string& s, int pos)
{
    // A position outside the text gives an empty string, not an exception.
    if (pos < 0 || static_cast<size_t>(pos) >= s.size())
        return std::string();
    return s.substr(static_cast<size_t>(pos));
}

std::string my_before(std::string s, int n)
{
    if (n <= 0)
        return std::string();
    if (static_cast<size_t>(n) >= s.size())
        return s;
    return s.substr(0, static_cast<size_t>(n));
}

std::string my_at(const std::string& s, int pos, int end)
{
    // Half-open range [pos, end) with end clamped to the length: "hello", 1, 3 gives "el".
    if (pos < 0 || end <= pos || static_cast<size_t>(pos) >= s.size())
        return std::string();
    size_t e = static_cast<size_t>(end);
    if (e > s.size())
        e = s.size();
    return s.substr(static_cast<size_t>(pos), e - static_cast<size_t>(pos));
}

std::string bdelete(const std::string& s)
{
    // Drops the first and last characters, as "(ab)" to "ab"; two or fewer give an empty string.
    if (s.size() <= 2)
        return std::string();
    return s.substr(1, s.size() - 2);
}
