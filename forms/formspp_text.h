// A NUL-terminated copy of a text, released when it goes out of scope.
#ifndef QOR_FORMSPP_TEXT_H
#define QOR_FORMSPP_TEXT_H

#include <string>

#include "Stringpp.h"

class formspp_ctext {
  char* p;

 public:
  explicit formspp_ctext(const std::string& s) : p(Stoa(s)) {}
  ~formspp_ctext() { delete[] p; }
  formspp_ctext(const formspp_ctext&) = delete;
  formspp_ctext& operator=(const formspp_ctext&) = delete;
  const char* get() const { return p ? p : ""; }
};

#endif
