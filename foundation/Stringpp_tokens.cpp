// Splitting texts into records and tokens.
#include "Stringpp.h"

// Each splitter builds its results before writing rest, so rest may be s itself.

namespace {

// Head of s before position p, the text after p into rest; with no
// position (npos) the whole of s is the head and rest is emptied.
std::string split_at(const std::string& s, size_t p, std::string& rest)
{
    if (p == std::string::npos) {
        std::string head = s;
        rest.clear();
        return head;
    }
    std::string head = s.substr(0, p);
    rest = s.substr(p + 1);
    return head;
}

} // namespace

std::string next_record(const std::string& s, char sep, std::string& rest)
{
    return split_at(s, s.find(sep), rest);
}

std::string next_record(const std::string& s, char* seps, std::string& rest, char& found)
{
    size_t p = std::string::npos;
    if (seps != nullptr && seps[0] != '\0') {
        for (size_t i = 0; i < s.size() && p == std::string::npos; ++i)
            for (const char* q = seps; *q != '\0'; ++q)
                if (s[i] == *q) {
                    p = i;
                    break;
                }
    }
    found = p == std::string::npos ? ' ' : s[p];
    return split_at(s, p, rest);
}

std::string last_record(const std::string& s, char sep, std::string& rest)
{
    return split_at(s, s.rfind(sep), rest);
}

std::string next_Stringtoken(std::string s, char sep, std::string* rest)
{
    std::string scratch;
    if (rest == nullptr)
        rest = &scratch;
    if (s.empty()) {
        rest->clear();
        return std::string();
    }
    size_t start = 0;
    while (start < s.size() && s[start] == sep)
        ++start;
    if (start == s.size()) {
        rest->clear();
        return std::string(1, sep);
    }
    const char c = s[start];
    size_t end = start + 1;
    if (c == '-') {
        while (end < s.size() && s[end] != sep && ((s[end] >= '0' && s[end] <= '9') || s[end] == '.'))
            ++end;
    } else if (est_lc(c)) {
        while (end < s.size() && s[end] != sep && est_lc(s[end]))
            ++end;
    }
    if (end >= s.size())
        rest->clear();
    else
        *rest = s.substr(end);
    return s.substr(start, end - start);
}
