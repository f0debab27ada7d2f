// Where the editor asks or tells the user. The real toolkit dialogs by
// default; tests put their own functions in place.
#ifndef QOR_QOR_UI_H
#define QOR_QOR_UI_H

#include <string>

namespace qor_ui {

// fl_file_chooser (mended: the typed name is the name returned): the chosen
// name, or null when cancelled.
extern const char* (*file_chooser)(const char* message, const char* pattern, const char* name,
                                   int relative);
// fl_show_message: three lines in one message box, shown as written.
extern void (*show_message)(const char* line1, const char* line2, const char* line3);
// fl_show_Smessages and fl_show_Salert: a text shown verbatim.
extern void (*show_messages)(const std::string& text);
extern void (*show_alert)(const std::string& text);

// Puts the toolkit's dialogs back.
void reset();

}  // namespace qor_ui

#endif
