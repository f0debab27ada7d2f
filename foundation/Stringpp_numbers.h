// Number reading, writing and syntax tests over std::string.
// Readers do not validate: test the text with the matching check first.
// int and long results are 32-bit values; long long ones are 64-bit.
#ifndef QOR_STRINGPP_NUMBERS_H
#define QOR_STRINGPP_NUMBERS_H

#include <string>

// Text to integer (wrap on overflow, no blanks skipped, no '+')
int Stoi(std::string s);
long Stol(std::string s);
long long Stoll(std::string s);
int Stouhex(const std::string& s);
int Stoshex(const std::string& s);
int Stoubin(const std::string& s);
int Stosbin(const std::string& s);
int Stoloruhex(const std::string& marker, const std::string& s);  // hex from the marker on
int Stohex(const std::string& s, const std::string& marker);      // hex before the marker

// Text to decimal number, sep is the decimal separator; 0 when refused
double Stod(std::string s, char sep);

// Number to text
std::string unslong2S(unsigned long v);  // 32-bit: -1 gives "4294967295"
std::string unslonglong2S(unsigned long long v);
std::string long2S(long v);
std::string longlong2S(long long v);
std::string unslongbyS(unsigned long v);  // base 8 with digits 'A'..'H'
std::string bin8toS(int v);
std::string hex1toS(int v);
std::string hex2toS(int v);
std::string hex4toS(int v);
std::string hex8toS(long v);
std::string dtoS(double x, int n);  // fixed point, n digits after the point

// Validators: 1 or 0
int checkuint(const std::string& s);
int checkint(const std::string& s);
int beginbynumber(const std::string& s);
int checkdouble(const std::string& s, char sep);
int checkhex(const std::string& s);
int checkhexintel(const std::string& s);
int checkbin(const std::string& s);
int check_ISO_8859_1_alphabetical_letter(char c);
int checkvarname(const std::string& s);
int checkvarname_with_pre_underscore(const std::string& s);

#endif
