// The forms toolkit: text wrappers for widgets and common dialogs, free
// drawing helpers, the drawing sheet, the long-message window, the About box
// and the wait form.
#ifndef QOR_FORMSPP_H
#define QOR_FORMSPP_H

#include <string>

#include <FL/forms.H>
#include <FL/Fl_Multi_Browser.H>

#include "formspp_sheet.h"
#include "formspp_simulator.h"

// Drawing straight into the current context: each sets the colour first and
// leaves it set; none clips.
void fl_ovalf(int x, int y, int w, int h, unsigned colour);
void fl_ovalf(int x, int y, int w, int h, int colour);
// (x, y) is the top-left corner of the bounding square, d its side.
void fl_circf(int x, int y, int d, unsigned colour);
void fl_circf(int x, int y, int d, int colour);
// Filled in the colour, framed in black; black stays current.
void fl_rectbound(int x, int y, int w, int h, int colour);
void fl_rectbound(int& x, int& y, int& w, int& h, unsigned& colour);
void fl_line(int x1, int y1, int x2, int y2, unsigned colour);
void fl_line(int x1, int y1, int x2, int y2, unsigned& colour);
void fl_drw_String(unsigned align, int x, int y, int w, int h, unsigned colour, int size,
                   int font, const std::string& text);

// 1 when (px, py) lies on the segment within tol, else 0.
int point_dans_segment(double px, double py, double x1, double y1, double x2, double y2,
                       double tol);

// Widget texts
void fl_set_Sinput(Fl_Widget* input, const std::string& text);
Fl_FormsText* fl_add_Stext(Fl_Boxtype box, int x, int y, int w, int h, const std::string& label);
void fl_add_browser_Sline(Fl_Widget* browser, const std::string& line);
void fl_replace_browser_Sline(Fl_Widget* browser, int line, const std::string& text);
int fl_add_browser_Sline_if_new(Fl_Browser* browser, const std::string& line);
// The first n characters when 0 <= n < length, else the whole text.
void fl_set_object_Slabel(Fl_Widget* w, const std::string& label, int n);

// Common dialogs; every text is shown verbatim.
double fl_show_double(const char* prompt, double value);
double fl_show_double(const std::string& prompt, double value);
int fl_show_int(const char* prompt, int value);
std::string fl_show_Sinput(const std::string& prompt, const std::string& value);
int fl_show_Squestion(const std::string& question, int unused);
void fl_show_Smessages(const std::string& text);
void fl_show_Salert(const std::string& text);
// Lists the text line by line in a window width characters wide, with a
// button to save it; returns on "Quit" or when the window is closed.
void fl_show_Sbigmessages(const std::string& text, int width);
// The About box.
void fl_show_ms();

// fl_file_chooser and fl_show_file_selector, with what the user types into
// the file-name field being the name returned (a relative name taken in the
// chooser's folder), instead of what the toolkit's completion makes of it.
const char* fl_choix_fichier(const char* message, const char* pattern, const char* name,
                             int relative);
const char* fl_choix_fichier_forms(const char* message, const char* dir, const char* pattern,
                                   const char* name);

// Shown from construction until destruction, while a long operation runs.
class OFD_wait_form {
  Fl_Window* window;
  Fl_FormsText* message;

 public:
  explicit OFD_wait_form(const std::string& message);
  ~OFD_wait_form();
  OFD_wait_form(const OFD_wait_form&) = delete;
  OFD_wait_form& operator=(const OFD_wait_form&) = delete;
};

#endif
