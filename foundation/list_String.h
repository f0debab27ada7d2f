// List and set templates, with the std::string instances.
#ifndef QOR_LIST_STRING_H
#define QOR_LIST_STRING_H

#include <list>
#include <string>

#include "list_templates.h"

extern std::list<std::string> empty_list_String;

void list_String_inutile();

#endif
