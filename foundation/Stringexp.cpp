// Expression checker: walks the text token by token with a small state
// machine, one recursion level per opening bracket, tracing every token to
// the error stream.
#include "Stringexp.h"

#include <climits>
#include <iostream>

#include "Stringexp_token.h"
#include "Stringpp.h"
#include "list_String.h"
#include "list_int.h"

namespace {

// States of one level.
const int expect_operand = 1;
const int expect_operator = 2;
const int level_ended = 3;
const int failed = 4;

// Clamps the sum to the int range. Example: v = INT_MAX and n = 1 leaves INT_MAX.
void add_saturated(int& v, long long n)
{
  long long r = static_cast<long long>(v) + n;
  if (r > INT_MAX)
    r = INT_MAX;
  if (r < INT_MIN)
    r = INT_MIN;
  v = static_cast<int>(r);
}

}  // namespace

namespace qor_expr {

static bool is_expr_digit(char c)
{
  return (c >= '0' && c <= '9') || c == '.';
}

// Same tokens as next_Stringtoken with a blank as separator, read in place.
std::string next_expression_token(const std::string& s, std::size_t& offset)
{
  const std::size_t n = s.size();
  // Past the end the token is empty, and offset is clamped to the text's size.
  if (offset >= n) {
    offset = n;
    return std::string();
  }
  std::size_t start = offset;
  while (start < n && s[start] == ' ')
    ++start;
  if (start == n) {
    offset = n;
    return std::string(" ");
  }
  std::size_t end = start + 1;
  const char c = s[start];
  // A '-' followed by digits or dots forms one token; for example, "-12.5 x" yields "-12.5", and a
  // lone '-' is a one-character token. A character passing est_lc starts a run of such characters,
  // and any other character is a token by itself.
  if (c == '-') {
    while (end < n && is_expr_digit(s[end]))
      ++end;
  } else if (est_lc(c)) {
    while (end < n && s[end] != ' ' && est_lc(s[end]))
      ++end;
  }
  offset = end;
  return s.substr(start, end - start);
}

}  // namespace qor_expr

expressions_checker::expressions_checker() : numbers_accepted(0) {}

expressions_checker::~expressions_checker() {}

void expressions_checker::add_operator(const std::string& name, int kind)
{
  operators.push_back(name);
  operator_kinds.push_back(kind);
}

void expressions_checker::add_variable(const std::string& name)
{
  variables.push_back(name);
}

void expressions_checker::add_factor(const std::string& open, const std::string& close)
{
  openers.push_back(open);
  closers.push_back(close);
}

void expressions_checker::accept_numbers()
{
  numbers_accepted = 1;
}

// Well formed means the whole text was read, no level failed and the brackets balance. Example:
// with a and b as variables, "a )" ends at the closer with depth -1, so position 3 is returned,
// and "( a" ends with depth 1.
int expressions_checker::check(const std::string& text)
{
  int depth = 0;
  int error = 0;
  int position = 1;
  std::size_t offset = 0;
  scan_level(text, offset, depth, error, position, 0);
  if (offset >= text.size() && error == 0 && depth == 0)
    return 0;
  return position;
}

std::string expressions_checker::rec_check(const std::string& text, int* depth, int* error, int* position)
{
  int local_depth = 0;
  int local_error = 0;
  int local_position = 1;
  std::size_t offset = 0;
  // Null pointers are replaced by locals, so the caller may skip any of the three results.
  scan_level(text, offset, depth ? *depth : local_depth, error ? *error : local_error,
             position ? *position : local_position, 0);
  return offset < text.size() ? text.substr(offset) : std::string();
}

// One bracket level, read from offset on; offset is left just after the
// token that ended the level. Returns the final state.
int expressions_checker::scan_level(const std::string& text, std::size_t& offset, int& depth, int& error,
                                    int& position, int level)
{
  // A level starts by expecting an operand; after an operand it expects an operator, a closer or
  // the end.
  int state = expect_operand;
  for (;;) {
    std::size_t rest = offset;
    const std::string tok = qor_expr::next_expression_token(text, rest);
    std::cerr << "tok=" << tok;
    const bool at_end = tok.empty() || tok == " ";
    if (state == expect_operand) {
      int op;
      if (at_end) {
        state = failed;
      } else if (numbers_accepted || item_in(variables, tok)) {
        state = expect_operator;
      } else if ((op = item_where(operators, tok)) != 0) {
        // Here a prefix operator (kind 1) leads to another operand, and an infix one fails.
        state = read_number(operator_kinds, op) == 1 ? expect_operand : failed;
      } else if (item_in(openers, tok)) {
        if (level >= max_nesting) {
          state = failed;
        } else {
          add_saturated(depth, 1);
          // The nested level moves rest past its closer, and the bracketed group then counts as
          // one operand.
          scan_level(text, rest, depth, error, position, level + 1);
          state = error ? failed : expect_operator;
        }
      } else {
        state = failed;
      }
    } else {
      int op;
      if (at_end) {
        // Running out of text ends the level without touching depth, so an unclosed bracket leaves
        // depth above 0 for check to report.
        state = level_ended;
      } else if ((op = item_where(operators, tok)) != 0) {
        state = read_number(operator_kinds, op) == 2 ? expect_operand : failed;
      } else if (item_in(closers, tok)) {
        add_saturated(depth, -1);
        state = level_ended;
      } else {
        state = failed;
      }
    }
    std::cerr << " state=" << state << std::endl;
    offset = rest;
    // The token that ends a level does not advance position.
    if (state == level_ended)
      break;
    // Position assumes one blank after each token. Example: "a b" with a and b as variables gives
    // 1, then 3 after a, then 5 when b fails, so check returns 5.
    add_saturated(position, static_cast<long long>(tok.size()) + 1);
    if (state == failed)
      break;
  }
  if (state != level_ended)
    error = 1;
  return state;
}

int Stringtype(const std::string&)
{
  return 2;
}
