// List and set templates, with the long instances.
#ifndef QOR_LIST_LONG_H
#define QOR_LIST_LONG_H

#include <list>
#include <string>

#include "list_templates.h"

extern std::list<long> empty_list_long;

void list_long_inutile();

#endif
