// Checks arbitrary texts against a condition vocabulary; the tokeniser read
// in place must agree with next_Stringtoken on every input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>

#include "Stringexp.h"
#include "Stringexp_token.h"
#include "Stringpp.h"

namespace {

// Discards everything it is given while reporting success, so cerr never turns bad: overflow
// answers 0 for end of file and the character otherwise, and xsputn claims all n characters were
// written.
class null_buffer : public std::streambuf {
protected:
  int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

void load(expressions_checker& c, bool numbers)
{
  for (const char* op : {"+", "or", "*", "and"})
    c.add_operator(op, 2);
  for (const char* op : {"!", "not"})
    c.add_operator(op, 1);
  c.add_operator("%", 3);
  c.add_factor("(", ")");
  c.add_factor("[", "]");
  for (const char* v : {"a", "b", "1", "0", "tick", "X1", "("})
    c.add_variable(v);
  if (numbers)
    c.accept_numbers();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static null_buffer sink;
  std::streambuf* saved = std::cerr.rdbuf(&sink);

  const std::string text(reinterpret_cast<const char*>(data), size);
  // The low bit of the first byte decides whether numbers are accepted, so one corpus covers both
  // vocabularies; an empty input gives false.
  const bool numbers = size > 0 && (data[0] & 1);
  expressions_checker c;
  load(c, numbers);
  const int r = c.check(text);
  if (r < 0)
    std::abort();

  int depth = 0, error = 0, position = 1;
  const std::string rest = c.rec_check(text, &depth, &error, &position);
  // The remainder must be a suffix of text; the size test comes first so text.size() - rest.size()
  // cannot wrap.
  if (rest.size() > text.size() || text.compare(text.size() - rest.size(), rest.size(), rest) != 0)
    std::abort();

  // Short inputs only: next_Stringtoken copies the rest for every token.
  if (size <= 512) {
    std::string s = text;
    std::size_t offset = 0;
    for (;;) {
      std::string expected_rest;
      const std::string expected = next_Stringtoken(s, ' ', &expected_rest);
      const std::string tok = qor_expr::next_expression_token(text, offset);
      // Both tokenisers must give the same token, and text from offset on must equal the copy's
      // remainder.
      if (tok != expected || text.compare(offset, std::string::npos, expected_rest) != 0)
        std::abort();
      if (expected.empty() || expected == " ")
        break;
      s = expected_rest;
    }
  }

  // cerr gets its buffer back before returning.
  std::cerr.rdbuf(saved);
  return 0;
}
