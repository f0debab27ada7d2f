/*
 * Explicitly instantiates the list templates for int and for lists of int; list_int_inutile
 * exercises them on std::cerr.
 */
#include "list_int.h"

#include <iostream>

std::list<int> empty_list_int;

template int item_where<int>(const std::list<int>&, const int&);
template int read_number<int>(const std::list<int>&, int);
template void replace_number<int>(std::list<int>&, int, const int&);
template std::ostream& operator<< <int>(std::ostream&, const std::list<int>&);
template int item_where<std::list<int> >(const std::list<std::list<int> >&, const std::list<int>&);
template std::list<int>* array_convert<std::list<int> >(const std::list<std::list<int> >&);
template std::ostream& operator<< <std::list<int> >(std::ostream&, const std::list<std::list<int> >&);

void list_int_inutile()
{
  std::list<int> l;
  l.push_back(1);
  l.push_back(2);
  // Replaces the second element, giving (1, 3).
  replace_number(l, 2, 3);
  // Prints "2 1 (1, 3)".
  std::cerr << item_where(l, 3) << " " << read_number(l, 1) << " " << l << std::endl;

  std::list<std::list<int> > ll;
  ll.push_back(l);
  std::list<int>* a = array_convert(ll);
  // Prints "1 2 ((1, 3))".
  std::cerr << item_where(ll, l) << " " << (a ? a[0].size() : 0) << " " << ll << std::endl;
  delete[] a;
}
