// The About box.
#include "formspp.h"

#include <FL/fl_ask.H>

void fl_show_ms() {
  fl_message("%s", "qor version 1.2.5\n\nGRAFCET chart editor");
}
