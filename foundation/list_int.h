// List and set templates, with the int instances.
#ifndef QOR_LIST_INT_H
#define QOR_LIST_INT_H

#include <list>
#include <string>

#include "list_templates.h"

extern std::list<int> empty_list_int;

void list_int_inutile();

#endif
