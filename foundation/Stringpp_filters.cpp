// Text filters for LaTeX and RTF output.
#include "Stringpp_filters.h"

#include "Stringpp.h"

std::string latex_String_filter(const std::string& s) { return substitute_string(s, "_", "\\_"); }

std::string rtf_String_filter(const std::string& s)
{
  // In order: the apostrophe first, so that the escapes written below keep theirs.
  static const char* const table[][2] = {
      {"'", "\\'91"},
      {"\xE2\x80\x99", "\\'27"},  // right single quotation mark
      {"\xC2\xAB", "\\'ab"},
      {"\xC2\xBB", "\\'bb"},
      {"\xE2\x80\x93", "-"},  // en dash
      {"\xC3\x89", "\\'c9"},
      {"\xC3\x88", "\\'c8"},
      {"\xC3\x8A", "\\'ca"},
      {"\xC3\x8B", "\\'cb"},
      {"\xC3\x87", "\\'c7"},
      {"\xC3\xA9", "\\'e9"},
      {"\xC3\xA8", "\\'e8"},
      {"\xC3\xAA", "\\'ea"},
      {"\xC3\xAB", "\\'eb"},
      {"\xC3\xA7", "\\'e7"},
      {"\xC3\xA0", "\\'e0"},
      {"\xC3\xB6", "\\'f6"},
      {"\xC3\xB4", "\\'f4"},
      {"\xC3\xAE", "\\'ee"},
      {"\xC3\xAF", "\\'ef"},
      {"\xC3\x97", "x"},  // multiplication sign
      {"#", "\\'23"},
      {"$", "\\'24"},
  };
  std::string r = s;
  for (const auto& row : table)
    r = substitute_string(r, row[0], row[1]);
  return r;
}
