// Text and number helpers shared by every part of qor.
#ifndef QOR_STRINGPP_H
#define QOR_STRINGPP_H

#include <string>

// Conversion and case
char* Stoa(const std::string& s);  // new[] array, owned by the caller
std::string ctoS(char c);
std::string downcase(std::string s);
std::string upcase(std::string s);
std::string upcase_accent(std::string s);   // Latin-1 input
std::string upcase_accent2(std::string s);  // UTF-8 input

// Search and count
int contains(std::string s, std::string t);
int find(std::string s, std::string t);
int char_occurences(const std::string& s, char c);
int est_lc(char c);
int contains_token(std::string s, std::string t);
int levenshtein(const std::string& a, const std::string& b);

// Substrings (0-based byte positions)
std::string my_after(const std::string& s, int pos);
std::string my_before(std::string s, int n);
std::string my_at(const std::string& s, int pos, int end);
std::string bdelete(const std::string& s);

// Replacement and trimming
std::string substitute_char(const std::string& s, char c, const std::string& r);
std::string substitute_char(const std::string& s, char c, char r);
std::string substitute_string(const std::string& s, const std::string& pat, const std::string& rep);
std::string substitute_token(const std::string& s, const std::string& tok, const std::string& rep);
std::string cancel_begin_end_spaces(const std::string& s);
std::string clever_substitute_space(const std::string& s, char c);

// Records and tokens
std::string next_record(const std::string& s, char sep, std::string& rest);
std::string next_record(const std::string& s, char* seps, std::string& rest, char& found);
std::string last_record(const std::string& s, char sep, std::string& rest);
std::string next_Stringtoken(std::string s, char sep, std::string* rest);

// File names and paths ('/' separates)
std::string extract_filename_name(const std::string& s);
std::string supress_filename_extension(const std::string& s);
std::string extract_filename_path(const std::string& s);
std::string my_current_directory();
std::string relative_directory_path(const std::string& target, const std::string& base);

#if __has_include("Stringpp_numbers.h")
#include "Stringpp_numbers.h"
#endif
#if __has_include("Stringpp_filters.h")
#include "Stringpp_filters.h"
#endif

#endif
