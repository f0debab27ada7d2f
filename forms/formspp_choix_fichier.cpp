// The toolkit's file choosers with their file-name field mended. At every
// key the toolkit's own field callback makes the name absolute and puts the
// cursor back at its start, so what is typed next lands in front of it. The
// field and the OK button of an open chooser are given callbacks of ours:
// typing only edits the text, and Return or OK hand the toolkit the typed
// name made absolute in the chooser's folder. Browsing (the list, the path
// buttons over the field, a folder name and Return) stays the toolkit's.
#include <FL/Fl.H>
#include <FL/Fl_File_Browser.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/filename.H>

#include <string>

#include "formspp.h"

namespace {

// The toolkit's callbacks of the field and the OK button, handed on to.
Fl_Callback* champ_origine = nullptr;
Fl_Callback* ok_origine = nullptr;

template <class T>
T* trouve(Fl_Widget* w) {
  if (T* t = dynamic_cast<T*>(w)) return t;
  if (Fl_Group* g = w->as_group())
    for (int i = 0; i < g->children(); i++)
      if (T* t = trouve<T>(g->child(i))) return t;
  return nullptr;
}

// The chooser's window holds the chooser itself as its user data.
Fl_File_Chooser* chooser_de(Fl_Widget* w) {
  Fl_Window* win = w->window();
  return win ? static_cast<Fl_File_Chooser*>(win->user_data()) : nullptr;
}

// The typed name, taken in the chooser's folder unless it is absolute or
// starts from the home folder or a variable, which the toolkit expands.
std::string absolu(Fl_Widget* w, const char* typed) {
  const std::string s = typed ? typed : "";
  if (s.empty() || s[0] == '/' || s[0] == '~' || s[0] == '$') return s;
  Fl_File_Chooser* c = chooser_de(w);
  std::string dir = c && c->directory() ? c->directory() : "";
  if (dir.empty()) return s;
  if (dir.back() != '/') dir += '/';
  return dir + s;
}

void rend_absolu(Fl_Input* in) {
  const std::string a = absolu(in, in->value());
  if (a != in->value()) in->value(a.c_str());
}

void champ(Fl_Widget* w, void* data) {
  Fl_File_Input* in = static_cast<Fl_File_Input*>(w);
  const int ev = Fl::event();
  const bool entree =
      ev == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter);
  if (entree) {
    rend_absolu(in);
    champ_origine(w, data);
  } else if (ev == FL_KEYBOARD || ev == FL_PASTE) {
    // OK serves a name that is not a folder, as the toolkit has it
    Fl_Return_Button* ok = in->window() ? trouve<Fl_Return_Button>(in->window()) : nullptr;
    const std::string a = absolu(in, in->value());
    if (ok && !a.empty() && !fl_filename_isdir(a.c_str()))
      ok->activate();
    else if (ok)
      ok->deactivate();
  } else {
    champ_origine(w, data);
  }
}

void ok(Fl_Widget* w, void* data) {
  if (Fl_Window* win = w->window())
    if (Fl_File_Input* in = trouve<Fl_File_Input>(win)) rend_absolu(in);
  ok_origine(w, data);
}

// Run before the toolkit waits for events: mends every chooser shown.
void arme(void*) {
  for (Fl_Window* win = Fl::first_window(); win; win = Fl::next_window(win)) {
    Fl_File_Input* in = trouve<Fl_File_Input>(win);
    Fl_Return_Button* bouton = trouve<Fl_Return_Button>(win);
    if (!in || !bouton || !trouve<Fl_File_Browser>(win)) continue;
    if (in->callback() != champ) {
      champ_origine = in->callback();
      in->callback(champ);
    }
    if (bouton->callback() != ok) {
      ok_origine = bouton->callback();
      bouton->callback(ok);
    }
  }
}

// Mends the choosers shown while it lives.
struct reparation {
  reparation() { Fl::add_check(arme); }
  ~reparation() { Fl::remove_check(arme); }
  reparation(const reparation&) = delete;
  reparation& operator=(const reparation&) = delete;
};

}  // namespace

const char* fl_choix_fichier(const char* message, const char* pattern, const char* name,
                             int relative) {
  reparation r;
  return fl_file_chooser(message, pattern, name, relative);
}

const char* fl_choix_fichier_forms(const char* message, const char* dir, const char* pattern,
                                   const char* name) {
  reparation r;
  return fl_show_file_selector(message, dir, pattern, name);
}
