/*
 * Checks generic helpers over std::list and std::set against literal expectations. These cover
 * 1-based lookup and membership, 1-based read and replace with out-of-range input, copying a list
 * into a new[] array, set union and difference, and the stream printers for lists and sets. The
 * printers are also checked for how often they flush, through a stream buffer that counts sync
 * calls. The last test covers the global empty lists and the functions that print sample lists on
 * standard error.
 */
#include <gtest/gtest.h>

#include <list>
#include <set>
#include <sstream>
#include <string>

#include "list_String.h"
#include "list_int.h"
#include "list_long.h"

namespace {

struct Rec {
  // Rec defaults to 7 and "x" rather than zero values, so an out-of-range read must return a
  // default-constructed Rec, not a zeroed one.
  int v = 7;
  std::string name = "x";
  bool operator==(const Rec& o) const { return v == o.v && name == o.name; }
};

std::list<int> ints(std::initializer_list<int> v) { return std::list<int>(v); }

}  // namespace

TEST(Lists, ItemWhereAndItemIn)
{
  std::list<int> l = ints({4, 5, 4, 6});
  std::list<int> none;
  // item_where gives the 1-based position of the first match: 4 sits at 1 and 3 and gives 1. A
  // result of 0 means absent, and item_in is true exactly when item_where is non-zero.
  struct { int x; int where; } cases[] = {{4, 1}, {5, 2}, {6, 4}, {9, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(item_where(l, c.x), c.where) << c.x;
    EXPECT_EQ(item_in(l, c.x), c.where != 0) << c.x;
    EXPECT_EQ(item_where(none, c.x), 0);
    EXPECT_FALSE(item_in(none, c.x));
  }

  std::list<std::string> ops = {"+", "or", "OR"};
  EXPECT_EQ(item_where(ops, std::string("OR")), 3);
  // Strings compare exactly, so "Or" is not found.
  EXPECT_EQ(item_where(ops, std::string("Or")), 0);
  EXPECT_TRUE(item_in(ops, std::string("or")));

  // lists of lists compare by size and elements in order
  std::list<std::list<int> > ll = {ints({1, 2}), ints({2, 1}), ints({1, 2, 3})};
  EXPECT_EQ(item_where(ll, ints({2, 1})), 2);
  EXPECT_EQ(item_where(ll, ints({1, 2, 3})), 3);
  EXPECT_EQ(item_where(ll, ints({1})), 0);

  std::set<int> s = {1, 3, 5};
  // On a set, item_in returns 1 or 0.
  EXPECT_EQ(item_in(s, 3), 1);
  EXPECT_EQ(item_in(s, 4), 0);
  EXPECT_EQ(item_in(std::set<int>(), 0), 0);
}

TEST(Lists, ReadAndReplaceOutOfRange)
{
  std::list<int> l = ints({10, 20, 30});
  struct { int n; int value; } cases[] = {
      {1, 10}, {3, 30}, {0, 0}, {-1, 0}, {4, 0}, {-2147483647 - 1, 0}, {2147483647, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(read_number(l, c.n), c.value) << c.n;

  // Out-of-range replacements must leave the list untouched.
  for (int n : {0, -1, 4, 2147483647})
    replace_number(l, n, 99);
  EXPECT_EQ(l, ints({10, 20, 30}));
  replace_number(l, 3, 99);
  replace_number(l, 1, 98);
  EXPECT_EQ(l, ints({98, 20, 99}));

  // a record type: out of range gives its default value
  std::list<Rec> recs(2);
  Rec r;
  r.v = 1;
  r.name = "a";
  replace_number(recs, 2, r);
  EXPECT_EQ(read_number(recs, 2), r);
  EXPECT_EQ(read_number(recs, 3), Rec());
  // An empty string list read at 1 gives the empty string.
  EXPECT_EQ(read_number(std::list<std::string>(), 1), "");
}

TEST(Lists, ArrayConvert)
{
  std::list<std::string> empty;
  // An empty list allocates nothing and gives null.
  EXPECT_EQ(array_convert(empty), nullptr);

  std::list<std::string> l = {"a", "bb", "ccc"};
  // The array holds copies of the elements in list order and belongs to the caller, who frees it
  // with delete[].
  std::string* a = array_convert(l);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a[0], "a");
  EXPECT_EQ(a[1], "bb");
  EXPECT_EQ(a[2], "ccc");
  a[0] = "changed";  // a copy, not a view
  EXPECT_EQ(l.front(), "a");
  delete[] a;

  std::list<std::list<long> > ll = {std::list<long>{1L}, std::list<long>{}};
  std::list<long>* b = array_convert(ll);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b[0], std::list<long>{1L});
  EXPECT_TRUE(b[1].empty());
  delete[] b;
}

TEST(Lists, SetUnionAndDifference)
{
  const std::set<int> a = {1, 2, 3}, b = {2, 4}, e;
  EXPECT_EQ(set_union(a, b), (std::set<int>{1, 2, 3, 4}));
  // set_priv(a, b) keeps the elements of a that are not in b, so its argument order matters.
  EXPECT_EQ(set_priv(a, b), (std::set<int>{1, 3}));
  EXPECT_EQ(set_priv(b, a), (std::set<int>{4}));
  EXPECT_EQ(set_union(e, e), e);
  EXPECT_EQ(set_priv(a, e), a);
  EXPECT_EQ(set_priv(e, a), e);
  EXPECT_EQ(set_priv(a, a), e);
}

namespace {

// Records flushes so that the printers' flushing can be checked.
template <class C>
std::string printed(const C& c)
{
  std::ostringstream os;
  os << c;
  return os.str();
}

class FlushCounter : public std::stringbuf {
 public:
  int flushes = 0;
 protected:
  // Flushing an std::ostream calls pubsync on its buffer, which calls sync, so flushes counts the
  // flushes the printers make.
  int sync() override { ++flushes; return 0; }
};

}  // namespace

TEST(Lists, Printers)
{
  struct { std::string got; const char* want; } cases[] = {
      {printed(ints({1, 2, 3})), "(1, 2, 3)"},
      {printed(std::list<int>()), "()"},
      {printed(std::list<long>{-5L}), "(-5)"},
      {printed(std::list<std::string>{"a b", "", "c"}), "(a b, , c)"},
      {printed(std::list<std::list<int> >{ints({1, 2}), ints({3})}), "((1, 2), (3))"},
      {printed(std::list<std::list<int> >{ints({})}), "(())"},
      {printed(std::set<int>{3, 1, 2}), "{1,2,3}"},
      {printed(std::set<int>()), "{}"},
      {printed(std::set<int>{-1}), "{-1}"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.got, c.want);

  FlushCounter buf;
  std::ostream os(&buf);
  os << ints({1, 2, 3});
  // Three elements plus the closing bracket give 4 flushes.
  EXPECT_EQ(buf.flushes, 4);  // each element and the ')'
  buf.flushes = 0;
  os << std::list<std::list<int> >{ints({1, 2}), ints({3})};
  EXPECT_EQ(buf.flushes, (2 + 1) + 1 + (1 + 1) + 1 + 1);  // each inner list, each outer element, outer ')'
  buf.flushes = 0;
  os << std::set<int>{1, 2};
  // The set printer never flushes.
  EXPECT_EQ(buf.flushes, 0);
  // All three printers write into one buffer back to back, with no separator between them.
  EXPECT_EQ(buf.str(), "(1, 2, 3)((1, 2), (3)){1,2}");
}

TEST(Lists, GlobalsAndInstanceChecks)
{
  EXPECT_TRUE(empty_list_int.empty());
  EXPECT_TRUE(empty_list_long.empty());
  EXPECT_TRUE(empty_list_String.empty());

  testing::internal::CaptureStderr();
  list_int_inutile();
  list_long_inutile();
  list_String_inutile();
  std::string err = testing::internal::GetCapturedStderr();
  // Only the presence of two sample printouts is checked; anything else on standard error is
  // ignored.
  EXPECT_NE(err.find("(1, 3)"), std::string::npos) << err;
  EXPECT_NE(err.find("((a, b))"), std::string::npos) << err;
}
