/*
 * Instantiates the printers and list-of-list helpers for long; list_long_inutile prints "(1, 2)"
 * then "1 2 ((1, 2))".
 */
#include "list_long.h"

#include <iostream>

std::list<long> empty_list_long;

template std::ostream& operator<< <long>(std::ostream&, const std::list<long>&);
template int item_where<std::list<long> >(const std::list<std::list<long> >&, const std::list<long>&);
template std::list<long>* array_convert<std::list<long> >(const std::list<std::list<long> >&);
template std::ostream& operator<< <std::list<long> >(std::ostream&, const std::list<std::list<long> >&);

void list_long_inutile()
{
  std::list<long> l;
  l.push_back(1);
  l.push_back(2);
  std::cerr << l << std::endl;

  std::list<std::list<long> > ll;
  ll.push_back(l);
  std::list<long>* a = array_convert(ll);
  std::cerr << item_where(ll, l) << " " << (a ? a[0].size() : 0) << " " << ll << std::endl;
  delete[] a;
}
