/*
 * Emits the list template code for std::string and for lists of std::string as explicit
 * instantiations, so other units can use these definitions. list_String_inutile calls them once,
 * writing to std::cerr.
 */
#include "list_String.h"

#include <iostream>

std::list<std::string> empty_list_String;

template int item_where<std::string>(const std::list<std::string>&, const std::string&);
template std::string* array_convert<std::string>(const std::list<std::string>&);
template std::ostream& operator<< <std::string>(std::ostream&, const std::list<std::string>&);
template int item_where<std::list<std::string> >(const std::list<std::list<std::string> >&,
                                                 const std::list<std::string>&);
template std::list<std::string>* array_convert<std::list<std::string> >(
    const std::list<std::list<std::string> >&);
template std::ostream& operator<< <std::list<std::string> >(std::ostream&,
                                                          const std::list<std::list<std::string> >&);

void list_String_inutile()
{
  std::list<std::string> l;
  l.push_back("a");
  l.push_back("b");
  std::string* a = array_convert(l);
  // Prints "2 a (a, b)"; a is freed with delete[] as array_convert requires.
  std::cerr << item_where(l, std::string("b")) << " " << (a ? a[0] : std::string()) << " " << l << std::endl;
  delete[] a;

  std::list<std::list<std::string> > ll;
  ll.push_back(l);
  std::list<std::string>* b = array_convert(ll);
  // Nested lists print with the inner printer: "1 2 ((a, b))".
  std::cerr << item_where(ll, l) << " " << (b ? b[0].size() : 0) << " " << ll << std::endl;
  delete[] b;
}
