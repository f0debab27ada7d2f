// Table-driven syntax checker for logical expressions: operators (prefix or
// infix), bracket pairs and operand names are loaded, then a text is checked.
#ifndef QOR_STRINGEXP_H
#define QOR_STRINGEXP_H

#include <cstddef>
#include <list>
#include <string>

class expressions_checker {
public:
  // Deepest bracket nesting accepted; an opening bracket beyond it is refused
  // like any other misplaced token.
  static const int max_nesting = 200;

  expressions_checker();
  ~expressions_checker();

  void add_operator(const std::string& name, int kind);  // kind 1 prefix, 2 infix
  void add_variable(const std::string& name);
  void add_factor(const std::string& open, const std::string& close);
  void accept_numbers();

  // 0 when text is well formed, otherwise a rough 1-based position of the fault.
  int check(const std::string& text);

  // Checks one bracket level of text and returns what is left after it.
  std::string rec_check(const std::string& text, int* depth, int* error, int* position);

private:
  int scan_level(const std::string& text, std::size_t& offset, int& depth, int& error, int& position,
                 int level);

  int numbers_accepted;
  std::list<int> operator_kinds;
  std::list<std::string> operators;
  std::list<std::string> openers;
  std::list<std::string> closers;
  std::list<std::string> variables;
};

// Returns 2 for every text.
int Stringtype(const std::string& s);

#endif
