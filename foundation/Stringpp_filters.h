// Text filters for inclusion in other document formats.
#ifndef QOR_STRINGPP_FILTERS_H
#define QOR_STRINGPP_FILTERS_H

#include <string>

std::string latex_String_filter(const std::string& s);  // "_" -> "\_"
std::string rtf_String_filter(const std::string& s);    // UTF-8 in, RTF cp1252 escapes out

#endif
