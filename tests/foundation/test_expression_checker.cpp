/*
 * Drives expressions_checker through its public calls. Each test loads a vocabulary of operators,
 * bracket pairs and operands, runs check on texts with standard error captured, and compares the
 * returned integer: 0 means accepted and any other value means refused at some point. Later tests
 * compare the captured trace exactly, call rec_check directly on one bracket level, push input
 * past max_nesting, and walk next_expression_token step by step against next_Stringtoken. The
 * vocabulary must be loaded before check is called; a checker with no vocabulary refuses both "a"
 * and "".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Stringexp.h"
#include "Stringexp_token.h"
#include "Stringpp.h"

namespace {

// The condition vocabulary of the chart model, over the operands a, b, c.
void load_conditions(expressions_checker& c)
{
  // Kind 2 puts an operator between two operands ("a + b") and kind 1 puts it before one ("! a"),
  // as the accepted cases show; any other kind is refused in both places.
  for (const char* op : {"+", "or", "OR", "*", "and", "AND"})
    c.add_operator(op, 2);
  for (const char* op : {"!", "not", "NOT"})
    c.add_operator(op, 1);
  // Two bracket pairs are loaded, but the checker only counts openers against closers, so "[a) or
  // (b]" is accepted.
  c.add_factor("(", ")");
  c.add_factor("[", "]");
  for (const char* v : {"a", "b", "c", "1", "0", "tick"})
    c.add_variable(v);
}

// Runs check with the trace captured.
int checked(expressions_checker& c, const std::string& text, std::string* trace = nullptr)
{
  // check prints one trace line per token on standard error; capturing it keeps the test output
  // quiet and lets the trace test compare it byte for byte.
  testing::internal::CaptureStderr();
  int r = c.check(text);
  std::string t = testing::internal::GetCapturedStderr();
  if (trace)
    *trace = t;
  return r;
}

struct Case {
  const char* text;
  int result;
};

void expect_cases(expressions_checker& c, const std::vector<Case>& cases)
{
  // The failing text is added to the message, so a bad row in a long table can be found.
  for (const Case& k : cases)
    EXPECT_EQ(checked(c, k.text), k.result) << "text '" << k.text << "'";
}

std::string nested(int opens)
{
  // Puts opens brackets around one operand, e.g. nested(3) is "(((a)))", so the nesting depth
  // equals opens.
  return std::string(opens, '(') + "a" + std::string(opens, ')');
}

}  // namespace

TEST(ExpressionChecker, AcceptsWellFormedConditions)
{
  expressions_checker c;
  load_conditions(c);
  expect_cases(c, {{"a", 0},
                   {"a + b", 0},
                   {"a+b", 0},
                   {"a or b and c", 0},
                   {"not not a", 0},
                   {"! a", 0},
                   {"1+0", 0},
                   {"a + ( b * c )", 0},
                   {"a+(b*c)", 0},
                   {"(( a ) )", 0},
                   {"[a) or (b]", 0},
                   {"  a", 0},
                   {"a  ", 0},
                   {"a +  b", 0},
                   {"NOT(tick) AND [b OR c]", 0}});
}

TEST(ExpressionChecker, RefusesAtThePositionOfTheFault)
{
  expressions_checker c;
  load_conditions(c);
  // Every faulty text must give a non-zero value, and each value is pinned: "a +" (text ends after
  // an operator) gives 6, while "a b" (two operands in a row) gives 5. Characters outside the
  // vocabulary, such as '-', ',', '.', a tab or '&', give the same 5 after "a".
  expect_cases(c, {{"", 2},
                   {" ", 3},
                   {"x", 3},
                   {"x1", 4},
                   {"a b", 5},
                   {"a !", 5},
                   {"a +", 6},
                   {"+a", 3},
                   {"a and", 8},
                   {"tick*X", 10},
                   {"a-b", 5},
                   {"a,b", 5},
                   {"a.b", 5},
                   {"a\tb", 5},
                   {"a & b", 5}});
}

TEST(ExpressionChecker, CountsBracketsWithoutPairingThem)
{
  expressions_checker c;
  load_conditions(c);
  // Only the count of open brackets matters, so "( a ]" passes. An opener right after an operand
  // ("(a)(b)", "a (") is refused, and so is a closer with nothing open ("a)", "(a))").
  expect_cases(c, {{"(a", 5},
                   {"a)", 3},
                   {"()", 5},
                   {"(a)(b)", 7},
                   {"a and (b or (c", 18},
                   {"( a ]", 0},
                   {"a ) b", 3},
                   {"(a))", 5},
                   {"not (", 8}});
}

TEST(ExpressionChecker, AcceptNumbersTakesEveryTokenAsOperand)
{
  expressions_checker c;
  load_conditions(c);
  // Where an operand is due, every token now counts as one, even "(" alone or "( + )". Where an
  // operator is due the rules are unchanged, so "a (" still fails with 5.
  c.accept_numbers();
  expect_cases(c, {{"12", 0}, {"12 + x", 0}, {"(", 0}, {"( + )", 0}, {"a (", 5}, {"", 2}, {"a +", 6}});
}

TEST(ExpressionChecker, OperatorKindsAndLookupOrder)
{
  {
    // A kind other than 1 or 2 fails in both positions.
    expressions_checker c;
    load_conditions(c);
    // "%" is declared with kind 3.
    c.add_operator("%", 3);
    expect_cases(c, {{"a % b", 5}, {"% a", 3}});
  }
  {
    // Operand first where an operand is expected, operator first elsewhere.
    expressions_checker c;
    load_conditions(c);
    c.add_variable("+");
    c.add_variable("(");
    // In "a + +" the second "+" comes where an operand is due, so its operand entry wins and the
    // text passes; in "a (" the "(" comes where an operator is due and is refused.
    expect_cases(c, {{"a + +", 0}, {"+", 0}, {"( + a", 0}, {"a (", 5}});
  }
  {
    // Duplicate names: the first entry's kind decides.
    expressions_checker c;
    c.add_variable("a");
    c.add_operator("~", 1);
    c.add_operator("~", 2);
    // "~" keeps its first kind, 1, so "~ a" passes while "a ~ a" is refused as if "~" could not
    // stand between operands.
    expect_cases(c, {{"~ a", 0}, {"a ~ a", 5}});
  }
  {
    // Any listed closer ends any listed opener; multi-character brackets.
    expressions_checker c;
    c.add_variable("x");
    c.add_factor("begin", "end");
    c.add_factor("<", ">");
    // "begin x" ends with one bracket still open and is refused with 9.
    expect_cases(c, {{"begin x >", 0}, {"< x end", 0}, {"begin x", 9}});
  }
  {
    expressions_checker empty;
    expect_cases(empty, {{"a", 3}, {"", 2}});
  }
}

TEST(ExpressionChecker, TracesEveryTokenWithItsState)
{
  expressions_checker c;
  load_conditions(c);
  std::string trace;
  EXPECT_EQ(checked(c, "(a)", &trace), 0);
  // An opener prints "tok=(" with no state, because the inner level starts at once and its first
  // token follows on the same line. After the closer, a line with an empty token name shows the
  // outer level's state again, and the final empty token ends the trace.
  EXPECT_EQ(trace, "tok=(tok=a state=2\ntok=) state=3\n state=2\ntok= state=3\n");

  EXPECT_EQ(checked(c, "a b", &trace), 5);
  EXPECT_EQ(trace, "tok=a state=2\ntok=b state=4\n");

  EXPECT_EQ(checked(c, "not a  ", &trace), 0);
  // Trailing blanks come back as a single-blank token, which ends the scan like the empty token.
  EXPECT_EQ(trace, "tok=not state=1\ntok=a state=2\ntok=  state=3\n");

  EXPECT_EQ(checked(c, "()", &trace), 5);
  // The inner level meets ")" while an operand is still due and stops in state 4; the outer level
  // then reports the same state.
  EXPECT_EQ(trace, "tok=(tok=) state=4\n state=4\n");
}

TEST(ExpressionChecker, RecCheckReturnsTheRestOfOneLevel)
{
  expressions_checker c;
  load_conditions(c);
  int depth = 0, error = 0, position = 1;
  testing::internal::CaptureStderr();
  // rec_check consumes "a)", which closes a level it never opened: depth goes to -1, position
  // moves from 1 to 3, and the rest "(b)" is returned for the caller.
  std::string rest = c.rec_check("a)(b)", &depth, &error, &position);
  // With null out-pointers the call still runs; it stops after the refused "b" and returns the
  // text after it.
  std::string rest2 = c.rec_check("a b c", nullptr, nullptr, nullptr);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(rest, "(b)");
  EXPECT_EQ(depth, -1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(rest2, " c");

  depth = 0, error = 0, position = 1;
  testing::internal::CaptureStderr();
  // The text runs out inside the bracket: nothing is left, depth stays at 1, no error is set and
  // position ends at 10.
  rest = c.rec_check("(a or b", &depth, &error, &position);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(rest, "");
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(position, 10);
}

TEST(ExpressionChecker, BoundsTheNestingDepth)
{
  const int max = expressions_checker::max_nesting;
  expressions_checker c;
  load_conditions(c);
  EXPECT_EQ(checked(c, nested(max)), 0);

  // The first opening bracket past the bound is refused; every level then
  // adds its own bracket, so the position points just past it.
  std::string trace;
  EXPECT_EQ(checked(c, nested(max + 1), &trace), 1 + 2 * (max + 1));
  std::string expected;
  // Trace of a too-deep input: max + 1 openers, then one "state=4" line from the level that
  // refused, then one more from each enclosing level as it returns.
  for (int i = 0; i <= max; ++i)
    expected += "tok=(";
  expected += " state=4\n";
  for (int i = 0; i < max; ++i)
    expected += " state=4\n";
  EXPECT_EQ(trace, expected);

  // Far deeper input, with and without blanks, neither crashes nor recurses further.
  EXPECT_EQ(checked(c, std::string(1000000, '(')), 1 + 2 * (max + 1));
  std::string spaced;
  // "not [ " alternates a prefix operator and an opener with blanks between them, so depth grows
  // with every repeat; only a non-zero result is required.
  for (int i = 0; i < 100000; ++i)
    spaced += "not [ ";
  EXPECT_GT(checked(c, spaced), 0);
}

TEST(ExpressionChecker, TokensMatchNextStringtoken)
{
  const std::vector<std::string> texts = {
      "",        " ",          "   ",     "a+b",     "  x1 + -2.5", "-",     "--1",       "-a",
      "a-1.2.3", "a_b.c,d@e", "(a)[b]",  "a\tb",    "\xe9t\xe9 ",  "a  ",   "x -",       "-.5 ",
      "!!",      "a\nb",      "12 + x ", "a ,b",    "-1-2",        "@ @",   "a\xff b",   "-\x80"};
  for (const std::string& t : texts) {
    // s is cut by next_Stringtoken with a blank as separator, while t stays whole and only offset
    // moves. After each step, the part of t from offset must equal the rest that next_Stringtoken
    // returned.
    std::string s = t;
    std::size_t offset = 0;
    for (int guard = 0; guard < 100; ++guard) {
      std::string rest;
      std::string expected = next_Stringtoken(s, ' ', &rest);
      std::string tok = qor_expr::next_expression_token(t, offset);
      EXPECT_EQ(tok, expected) << "text '" << t << "'";
      EXPECT_EQ(t.substr(offset), rest) << "text '" << t << "'";
      // Both tokenizers signal the end with an empty or single-blank token; the guard caps the
      // walk at 100 tokens.
      if (expected.empty() || expected == " ")
        break;
      s = rest;
    }
  }
}
