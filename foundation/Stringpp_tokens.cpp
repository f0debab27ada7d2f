// Splitting texts into records and tokens.
#include "Stringpp.h"

// Each splitter builds its results before writing rest, so rest may be s itself.

std::string next_record(const std::string& s, char sep, std::string& rest)
{
    size_t p = s.find(sep);
    if (p == std::string::npos) {
        std::string head = s;
        rest.clear();
        return head;
    }
    std::string head = s.substr(0, p);
    std::string tail = s.substr(p + 1);
    rest = tail;
    return head;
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
    if (p == std::string::npos) {
        std::string head = s;
        rest.clear();
        found = ' ';
        return head;
    }
    std::string head = s.substr(0, p);
    std::string tail = s.substr(p + 1);
    found = s[p];
    rest = tail;
    return head;
}

std::string last_record(const std::string& s, char sep, std::string& rest)
{
    size_t p = s.rfind(sep);
    if (p == std::string::npos) {
        std::string head = s;
        rest.clear();
        return head;
    }
    std::string head = s.substr(0, p);
    std::string tail = s.substr(p + 1);
    rest = tail;
    return head;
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
