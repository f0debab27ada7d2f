// Instances of the list templates over the records the .gt parser builds.
#include <iostream>
#include <list>
#include <string>

#include "gt_norm.h"
#include "list_int.h"
#include "list_long.h"
#include "list_String.h"

// printing, conversion to an array, element access and assignment: every record
#define QOR_LIST_INSTANCES(T)                                                   \
    template std::ostream& operator<< <T>(std::ostream&, const std::list<T>&); \
    template T* array_convert<T>(const std::list<T>&);                          \
    template T read_number<T>(const std::list<T>&, int);                        \
    template void replace_number<T>(std::list<T>&, int, const T&);

// search: the records that compare for equality
#define QOR_LIST_SEARCH_INSTANCES(T)                             \
    template int item_where<T>(const std::list<T>&, const T&); \
    template bool item_in<T>(const std::list<T>&, const T&);

// Each record type listed here gets printing, array conversion, read and replace; only the five
// types in the second group also get item_where and item_in.
QOR_LIST_INSTANCES(tpen_etape)
QOR_LIST_INSTANCES(tpe_transition)
QOR_LIST_INSTANCES(tpen_action)
QOR_LIST_INSTANCES(tpe_graphique)
QOR_LIST_INSTANCES(gt_declaration_variables)
QOR_LIST_INSTANCES(lien_graphique_elem)
QOR_LIST_INSTANCES(lien_graphique)

QOR_LIST_SEARCH_INSTANCES(tpen_action)
QOR_LIST_SEARCH_INSTANCES(tpe_graphique)
QOR_LIST_SEARCH_INSTANCES(gt_declaration_variables)
QOR_LIST_SEARCH_INSTANCES(lien_graphique_elem)
QOR_LIST_SEARCH_INSTANCES(lien_graphique)

#undef QOR_LIST_INSTANCES
#undef QOR_LIST_SEARCH_INSTANCES

namespace {

// Runs each non-search template once on a list of one default-constructed T, writing the list and
// a 1/0 flag for a non-null array to out.
template <class T>
void apply_once(std::ostream& out)
{
    // One default element, so the index-1 replace and read below have an element to work on.
    std::list<T> l(1);
    replace_number(l, 1, T());
    // The caller owns the returned array and releases it with delete[] below.
    T* a = array_convert(l);
    T first = read_number(l, 1);
    out << l << " " << (a != nullptr ? 1 : 0) << std::endl;
    delete[] a;
    (void)first;
}

// Calls both search templates with a default T; l == l also needs T's operator==, which std::list
// equality uses.
template <class T>
void search_once(std::ostream& out)
{
    std::list<T> l(1);
    out << item_where(l, T()) << " " << item_in(l, T()) << " " << (l == l) << std::endl;
}

}  // namespace

// Has no caller: applies each instance once so that every one exists.
void LIST_PARSE_GT_INSTANCES_CC_fonction_totalement_inutile()
{
    // apply_once covers all seven types, while search_once covers only the five with search
    // instances; all output goes to std::cerr.
    apply_once<tpen_etape>(std::cerr);
    apply_once<tpe_transition>(std::cerr);
    apply_once<tpen_action>(std::cerr);
    apply_once<tpe_graphique>(std::cerr);
    apply_once<gt_declaration_variables>(std::cerr);
    apply_once<lien_graphique_elem>(std::cerr);
    apply_once<lien_graphique>(std::cerr);
    search_once<tpen_action>(std::cerr);
    search_once<tpe_graphique>(std::cerr);
    search_once<gt_declaration_variables>(std::cerr);
    search_once<lien_graphique_elem>(std::cerr);
    search_once<lien_graphique>(std::cerr);
}
