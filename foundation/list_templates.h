// Function templates over std::list and std::set: positions (1-based, 0 for
// none), membership, n-th element, copy to a new array, set union and
// difference, and stream printers.
#ifndef QOR_LIST_TEMPLATES_H
#define QOR_LIST_TEMPLATES_H

#include <cstddef>
#include <list>
#include <ostream>
#include <set>

// 1-based position of the first element equal to x; 0 when none is.
template <class T>
int item_where(const std::list<T>& l, const T& x)
{
  int pos = 1;
  for (typename std::list<T>::const_iterator it = l.begin(); it != l.end(); ++it, ++pos)
    if (*it == x)
      return pos;
  return 0;
}

template <class T>
bool item_in(const std::list<T>& l, const T& x)
{
  for (typename std::list<T>::const_iterator it = l.begin(); it != l.end(); ++it)
    if (*it == x)
      return true;
  return false;
}

// 1 when s holds x, else 0.
template <class T>
int item_in(const std::set<T>& s, const T& x)
{
  return s.find(x) != s.end() ? 1 : 0;
}

// Copy of the n-th element (1-based); T() when n is out of range.
template <class T>
T read_number(const std::list<T>& l, int n)
{
  if (n <= 0 || static_cast<std::size_t>(n) > l.size())
    return T();
  typename std::list<T>::const_iterator it = l.begin();
  for (int i = 1; i < n; ++i)
    ++it;
  return *it;
}

// Assigns x to the n-th element (1-based) when it exists.
template <class T>
void replace_number(std::list<T>& l, int n, const T& x)
{
  if (n <= 0 || static_cast<std::size_t>(n) > l.size())
    return;
  typename std::list<T>::iterator it = l.begin();
  for (int i = 1; i < n; ++i)
    ++it;
  *it = x;
}

// New array (owned by the caller, delete[]) holding the list in order;
// nullptr for an empty list.
template <class T>
T* array_convert(const std::list<T>& l)
{
  if (l.empty())
    return nullptr;
  T* a = new T[l.size()];
  std::size_t i = 0;
  for (typename std::list<T>::const_iterator it = l.begin(); it != l.end(); ++it, ++i)
    a[i] = *it;
  return a;
}

template <class T>
std::set<T> set_union(const std::set<T>& a, const std::set<T>& b)
{
  std::set<T> r(a);
  for (typename std::set<T>::const_iterator it = b.begin(); it != b.end(); ++it)
    r.insert(*it);
  return r;
}

// Elements of a that b does not hold.
template <class T>
std::set<T> set_priv(const std::set<T>& a, const std::set<T>& b)
{
  std::set<T> r;
  for (typename std::set<T>::const_iterator it = a.begin(); it != a.end(); ++it)
    if (b.find(*it) == b.end())
      r.insert(r.end(), *it);
  return r;
}

template <class T>
std::ostream& operator<<(std::ostream& os, const std::list<T>& l);
template <class T>
std::ostream& operator<<(std::ostream& os, const std::set<T>& s);

// "(a, b, c)", flushed after each element and after ')'.
template <class T>
std::ostream& operator<<(std::ostream& os, const std::list<T>& l)
{
  os << "(";
  bool first = true;
  for (typename std::list<T>::const_iterator it = l.begin(); it != l.end(); ++it) {
    if (!first)
      os << ", ";
    first = false;
    os << *it;
    os.flush();
  }
  os << ")";
  os.flush();
  return os;
}

// "{a,b,c}", no flush.
template <class T>
std::ostream& operator<<(std::ostream& os, const std::set<T>& s)
{
  os << "{";
  bool first = true;
  for (typename std::set<T>::const_iterator it = s.begin(); it != s.end(); ++it) {
    if (!first)
      os << ",";
    first = false;
    os << *it;
  }
  os << "}";
  return os;
}

#endif
