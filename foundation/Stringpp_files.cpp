// File names: last component, directory part, extension.
#include "Stringpp.h"

std::string extract_filename_name(const std::string& s)
{
    // Only '/' separates components: "a/b.txt" gives "b.txt", text with no slash comes back whole,
    // and a trailing slash gives an empty name.
    size_t p = s.rfind('/');
    if (p == std::string::npos)
        return s;
    return s.substr(p + 1);
}

std::string extract_filename_path(const std::string& s)
{
    size_t p = s.rfind('/');
    if (p == std::string::npos)
        return ".";
    // A file directly under the root, as "/etc", gives "/" rather than an empty path.
    if (p == 0)
        return "/";
    return s.substr(0, p);
}

std::string supress_filename_extension(const std::string& s)
{
    size_t d = s.rfind('.');
    if (d == std::string::npos)
        return s;
    size_t slash = s.rfind('/');
    // A dot inside a directory part, as in "v1.2/readme", is not an extension.
    if (slash != std::string::npos && d < slash)
        return s;
    if (d + 1 == s.size())
        return s.substr(0, d);
    if (s[d + 1] == '\\')
        return s;
    if (d == 0)
        return std::string();
    if (s[d - 1] == '.')
        return s;
    return s.substr(0, d);
}
