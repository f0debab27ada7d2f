// The toolkit's file choosers with their file-name field mended. At every
// key the toolkit's own field callback makes the name absolute and puts the
// cursor back at its start, so what is typed next lands in front of it. The
// field and the OK button of an open chooser are given callbacks of ours:
// typing only edits the text, and Return or OK hand the toolkit the typed
// name made absolute in the chooser's folder. Browsing (the list, the path
// buttons over the field, a folder name and Return) stays the toolkit's.
//
// Two more things are mended while a chooser is open: printable keys typed
// while its list has the focus go to the file-name field, and a chooser
// opened with no file name opens where the user last was, never on the
// toolkit's list of file systems.
#include <FL/Fl.H>
#include <FL/Fl_File_Browser.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/filename.H>

#include <unistd.h>

#include <climits>
#include <string>

#include "formspp.h"

namespace {

// The toolkit's callbacks of the field and the OK button, handed on to.
Fl_Callback* champ_origine = nullptr;
Fl_Callback* ok_origine = nullptr;

// How the last chooser ended: cancelled, and then the folder it showed.
bool dernier_annule = false;
std::string dossier_annule;

template <class T>
T* trouve(Fl_Widget* w) {
  if (T* t = dynamic_cast<T*>(w)) return t;
  if (Fl_Group* g = w->as_group())
    for (int i = 0; i < g->children(); i++)
      if (T* t = trouve<T>(g->child(i))) return t;
  return nullptr;
}

// A window is a chooser when it holds a file-name field, a list of files and
// a Return button.
bool est_chooser(Fl_Window* win) {
  return win && trouve<Fl_File_Input>(win) && trouve<Fl_Return_Button>(win) &&
         trouve<Fl_File_Browser>(win);
}

// The chooser's window holds the chooser itself as its user data.
Fl_File_Chooser* chooser_de(Fl_Widget* w) {
  Fl_Window* win = w->window();
  return win ? static_cast<Fl_File_Chooser*>(win->user_data()) : nullptr;
}

// The typed name with "~" and "$NAME" expanded at its start, then taken in
// the chooser's folder unless it is absolute.
std::string absolu(Fl_Widget* w, const char* typed) {
  std::string s = typed ? typed : "";
  if (!s.empty() && (s[0] == '~' || s[0] == '$')) {
    char developpe[FL_PATH_MAX];
    fl_filename_expand(developpe, sizeof developpe, s.c_str());
    s = developpe;
  }
  if (s.empty() || s[0] == '/') return s;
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

// A key that writes a character, not a shortcut.
bool imprimable() {
  const char* t = Fl::event_text();
  const unsigned char c = t ? static_cast<unsigned char>(t[0]) : 0;
  return Fl::event_length() > 0 && c >= ' ' && c != 0x7f &&
         !(Fl::event_state() & (FL_CTRL | FL_ALT | FL_META));
}

// A printable key typed while a chooser's list has the focus goes to the
// file-name field, over its whole text; the focus stays there.
Fl_Event_Dispatch envoi_origine = nullptr;

int envoi(int event, Fl_Window* w) {
  Fl_Widget* f = Fl::focus();
  if (event == FL_KEYBOARD && f && dynamic_cast<Fl_File_Browser*>(f) && imprimable() &&
      est_chooser(f->window())) {
    Fl_File_Input* in = trouve<Fl_File_Input>(f->window());
    if (in->take_focus()) in->position(in->size(), 0);
  }
  return envoi_origine ? envoi_origine(event, w) : Fl::handle_(event, w);
}

std::string dossier_courant() {
  char buf[PATH_MAX];
  return getcwd(buf, sizeof buf) ? buf : "/";
}

// A chooser that opened with no file name in its field shows the folder the
// last chooser showed when it was cancelled, else the toolkit's choice (the
// folder of the name chosen last, or the working folder), and never the
// list of file systems nor a folder that is gone.
void place(Fl_File_Chooser* c, Fl_File_Input* in) {
  const std::string nom = in->value() ? in->value() : "";
  if (!nom.empty() && nom.back() != '/') return;
  const std::string montre = c->directory() ? c->directory() : "";
  std::string voulu = dernier_annule ? dossier_annule : montre;
  if (voulu.empty() || !fl_filename_isdir(voulu.c_str())) voulu = dossier_courant();
  if (voulu != montre) c->directory(voulu.c_str());
}

// Mends the choosers shown while it lives.
class reparation {
 public:
  reparation() {
    Fl::add_check(arme, this);
    envoi_origine = Fl::event_dispatch();
    Fl::event_dispatch(envoi);
  }
  ~reparation() {
    Fl::event_dispatch(envoi_origine);
    Fl::remove_check(arme, this);
  }
  reparation(const reparation&) = delete;
  reparation& operator=(const reparation&) = delete;

  // Keeps how the chooser ended, for the next one.
  const char* fin(const char* choisi) {
    dernier_annule = choisi == nullptr;
    dossier_annule.clear();
    if (!choisi && vu && vu->directory()) dossier_annule = vu->directory();
    return choisi;
  }

 private:
  Fl_File_Chooser* vu = nullptr;

  // Run before the toolkit waits for events: mends every chooser shown.
  static void arme(void* data) {
    reparation* r = static_cast<reparation*>(data);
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
      Fl_File_Chooser* c = static_cast<Fl_File_Chooser*>(win->user_data());
      if (!r->vu && c) {
        r->vu = c;
        place(c, in);
      }
    }
  }
};

}  // namespace

const char* fl_choix_fichier(const char* message, const char* pattern, const char* name,
                             int relative) {
  reparation r;
  return r.fin(fl_file_chooser(message, pattern, name, relative));
}

const char* fl_choix_fichier_forms(const char* message, const char* dir, const char* pattern,
                                   const char* name) {
  reparation r;
  return r.fin(fl_show_file_selector(message, dir, pattern, name));
}
