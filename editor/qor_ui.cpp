/*
 * Holds the four dialog hooks that the editor calls. Each starts at a toolkit function, and tests
 * may point them elsewhere; reset puts all four back.
 */
#include "qor_ui.h"

#include <FL/forms.H>

#include "formspp.h"

namespace qor_ui {

namespace {
const char* toolkit_chooser(const char* message, const char* pattern, const char* name,
                            int relative) {
  return fl_choix_fichier(message, pattern, name, relative);
}
// The three lines of the forms call, shown by the verbatim message wrapper.
void toolkit_message(const char* a, const char* b, const char* c) {
  // A null line becomes empty, so three null lines show as two bare line breaks.
  fl_show_Smessages(std::string(a ? a : "") + "\n" + (b ? b : "") + "\n" + (c ? c : ""));
}
}  // namespace

const char* (*file_chooser)(const char*, const char*, const char*, int) = toolkit_chooser;
void (*show_message)(const char*, const char*, const char*) = toolkit_message;
void (*show_messages)(const std::string&) = fl_show_Smessages;
void (*show_alert)(const std::string&) = fl_show_Salert;

// Tests that replace a hook call this afterwards so later code gets the real dialogs again.
void reset() {
  file_chooser = toolkit_chooser;
  show_message = toolkit_message;
  show_messages = fl_show_Smessages;
  show_alert = fl_show_Salert;
}

}  // namespace qor_ui
