// The file choosers: a name typed key by key into the file-name field is
// the name returned, whatever was clicked before it and however it ends;
// an empty name opens where the user last was.
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "formspp.h"

#include <FL/Fl_File_Browser.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

using forms_test::find_type;
using forms_test::press;
using forms_test::ui_script;

namespace {

void key(Fl_Window* w, int keysym, const char* text) {
  Fl::e_keysym = keysym;
  Fl::e_text = const_cast<char*>(text);
  Fl::e_length = static_cast<int>(std::char_traits<char>::length(text));
  Fl::e_state = 0;
  Fl::handle(FL_KEYBOARD, w);
}

Fl_Window* chooser_open(const char* title) {
  Fl_Window* c = Fl::modal();
  return c && c->label() && std::string(c->label()) == title ? c : nullptr;
}

// The folder the open chooser shows.
std::string folder_shown(const char* title) {
  Fl_Window* w = chooser_open(title);
  Fl_File_Chooser* c = w ? static_cast<Fl_File_Chooser*>(w->user_data()) : nullptr;
  return c && c->directory() ? c->directory() : "(none)";
}

// A step that waits for the chooser and notes the folder it shows.
ui_script::step note_folder(const char* title, std::string* shown) {
  return [=] {
    if (!chooser_open(title)) return false;
    *shown = folder_shown(title);
    return true;
  };
}

// The line of a browser shown at a height of its window, 0 for none.
struct list_access : Fl_File_Browser {
  static int line_at(Fl_File_Browser* b, int y) {
    void* (Fl_Browser_::*find)(int) = &list_access::find_item;
    int (Fl_Browser::*line)(void*) const = &list_access::lineno;
    void* item = (b->*find)(y);
    return item ? (b->*line)(item) : 0;
  }
};

// A click of the first button on the named line of the chooser's list, as
// the pointer gives it: press and release at one place.
bool click_line(const char* title, const std::string& name) {
  Fl_Window* w = chooser_open(title);
  Fl_File_Browser* list = w ? find_type<Fl_File_Browser>(w) : nullptr;
  if (!list) return false;
  int line = 0;
  for (int i = 1; i <= list->size() && !line; i++)
    if (list->text(i) && name == list->text(i)) line = i;
  int y = list->y();
  while (y < list->y() + list->h() && (!line || list_access::line_at(list, y) != line)) y++;
  if (y == list->y() + list->h()) return false;
  Fl::e_x = list->x() + Fl::box_dx(list->box()) + 30;
  Fl::e_y = y + 3;
  Fl::e_x_root = w->x() + Fl::e_x;
  Fl::e_y_root = w->y() + Fl::e_y;
  Fl::e_clicks = 0;
  Fl::e_is_click = 1;
  Fl::e_keysym = FL_Button + 1;
  Fl::e_state = FL_BUTTON1;
  Fl::handle(FL_PUSH, w);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, w);
  return true;
}

// Waits for the chooser, then, once the toolkit has waited for events with
// it open as it does before any key reaches it, types the text into its
// field key by key and ends with Return or with the OK button. With
// keep_focus the keys go wherever the focus is.
std::vector<ui_script::step> type_into(const char* title, const std::string& text, bool with_ok,
                                       bool keep_focus = false) {
  return {[=] { return chooser_open(title) != nullptr; },
          [=] {
            Fl_Window* chooser = chooser_open(title);
            Fl_File_Input* in = chooser ? find_type<Fl_File_Input>(chooser) : nullptr;
            if (!in) return false;
            if (Fl::focus() != in && !keep_focus) in->take_focus();
            for (char c : text) {
              const char s[2] = {c, 0};
              key(chooser, static_cast<unsigned char>(c), s);
            }
            if (with_ok) return press("OK");
            key(chooser, FL_Enter, "\r");
            return true;
          }};
}

std::vector<ui_script::step> then(std::vector<ui_script::step> a,
                                  const std::vector<ui_script::step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct in_temp_dir {
  std::string dir, old;
  in_temp_dir() {
    char buf[PATH_MAX];
    old = getcwd(buf, sizeof buf) ? buf : "/";
    char name[] = "/tmp/qor-chooser-XXXXXX";
    dir = mkdtemp(name) ? name : "";
    mkdir((dir + "/sub").c_str(), 0755);
    std::ofstream(dir + "/there.gt") << "x";
    EXPECT_EQ(chdir(dir.c_str()), 0);
  }
  ~in_temp_dir() {
    EXPECT_EQ(chdir(old.c_str()), 0);
    std::system(("rm -rf '" + dir + "'").c_str());
  }
};

}  // namespace

TEST(FileChooser, TheTypedNameIsTheNameReturned) {
  FORMS_NEED_DISPLAY();
  in_temp_dir t;
  const std::string d = t.dir;
  struct row {
    const char* proposed;
    std::string typed;
    bool with_ok;
    std::string returned;
  } rows[] = {
      {".gt", "s1.gt", false, d + "/s1.gt"},                 // over the selected proposal
      {"export.pdf", "out.v2.pdf", true, d + "/out.v2.pdf"},  // OK instead of Return
      {"", "there.gt", false, d + "/there.gt"},               // the empty field, a file that exists
      {".gt", d + "/sub/abs.gt", false, d + "/sub/abs.gt"},   // an absolute path
      {".gt", "sub/rel.gt", true, d + "/sub/rel.gt"},         // a folder part
  };
  for (const row& r : rows) {
    ui_script script(type_into("save gt file", r.typed, r.with_ok));
    const char* got = fl_choix_fichier("save gt file", "*.gt", r.proposed, 0);
    EXPECT_FALSE(script.timed_out()) << r.typed;
    EXPECT_EQ(got ? std::string(got) : "(null)", r.returned) << r.typed;
  }

  // a folder name and Return still open the folder; the name typed next is
  // taken there
  ui_script browse(then(then(type_into("gt file selection", "sub", false),
                             {[] {
                               Fl_Window* c = chooser_open("gt file selection");
                               Fl_File_Input* in = c ? find_type<Fl_File_Input>(c) : nullptr;
                               return in && std::string(in->value()).find("/sub/") !=
                                                std::string::npos;
                             }}),
                        type_into("gt file selection", "in.gt", false)));
  const char* got = fl_choix_fichier("gt file selection", "*.gt", ".gt", 0);
  EXPECT_FALSE(browse.timed_out());
  EXPECT_EQ(got ? std::string(got) : "(null)", d + "/sub/in.gt");

  // the long-message window saves through the forms selector, mended the
  // same way; it opens in the folder of the last name chosen
  ui_script messages(then(then({[] { return press("save"); }},
                               type_into("save message", "note.txt", false)),
                          {[] { return press("Quit"); }}));
  fl_show_Sbigmessages("1) a finding\n", 40);
  EXPECT_FALSE(messages.timed_out());
  std::ifstream note(d + "/sub/note.txt");
  std::string line;
  EXPECT_TRUE(std::getline(note, line) && line == "1) a finding");
}

TEST(FileChooser, HomeAndVariableNamesAreTheSameWithOkAndReturn) {
  FORMS_NEED_DISPLAY();
  in_temp_dir t;
  const char* old_home = std::getenv("HOME");
  const std::string saved_home = old_home ? old_home : "";
  setenv("HOME", t.dir.c_str(), 1);
  mkdir((t.dir + "/a$b~c").c_str(), 0755);
  const struct {
    std::string proposed;
    const char* typed;
    std::string returned;
  } rows[] = {
      {".gt", "~/x.gt", t.dir + "/x.gt"},
      {".gt", "$HOME/x.gt", t.dir + "/x.gt"},
      {".gt", "$HOME/sub/y.gt", t.dir + "/sub/y.gt"},
      // a relative name in a folder whose own name holds those signs
      {t.dir + "/a$b~c/w.gt", "z.gt", t.dir + "/a$b~c/z.gt"},
  };
  for (const auto& r : rows) {
    for (bool with_ok : {false, true}) {
      ui_script script(type_into("save gt file", r.typed, with_ok));
      const char* got = fl_choix_fichier("save gt file", "*.gt", r.proposed.c_str(), 0);
      EXPECT_FALSE(script.timed_out()) << r.typed;
      EXPECT_EQ(got ? std::string(got) : "(null)", r.returned)
          << r.typed << (with_ok ? " OK" : " Return");
    }
  }
  if (old_home)
    setenv("HOME", saved_home.c_str(), 1);
  else
    unsetenv("HOME");
}

TEST(FileChooser, KeysTypedAfterAClickInTheListGoToTheName) {
  FORMS_NEED_DISPLAY();
  in_temp_dir t;
  mkdir((t.dir + "/click").c_str(), 0755);
  std::ofstream(t.dir + "/click/old.gt") << "x";
  ui_script script(then({[] { return click_line("save gt file", "old.gt"); },
                         [] {
                           // the click left the name and the focus in the list
                           Fl_Window* w = chooser_open("save gt file");
                           Fl_File_Input* in = w ? find_type<Fl_File_Input>(w) : nullptr;
                           return in && dynamic_cast<Fl_File_Browser*>(Fl::focus()) &&
                                  std::string(in->value()).find("old.gt") != std::string::npos;
                         }},
                        type_into("save gt file", "renamed.gt", false, true)));
  const char* got = fl_choix_fichier("save gt file", "*.gt", (t.dir + "/click/new.gt").c_str(), 0);
  EXPECT_FALSE(script.timed_out());
  EXPECT_EQ(got ? std::string(got) : "(null)", t.dir + "/click/renamed.gt");
}

TEST(FileChooser, AnEmptyNameOpensWhereTheCancelledChooserWas) {
  FORMS_NEED_DISPLAY();
  in_temp_dir t;
  const std::string d = t.dir;
  // the user opens a folder, then cancels
  ui_script cancelled(then(then(type_into("save gt file", "sub", false),
                                {[] {
                                  return folder_shown("save gt file").find("/sub") !=
                                         std::string::npos;
                                }}),
                           {[] { return press("Cancel"); }}));
  EXPECT_EQ(fl_choix_fichier("save gt file", "*.gt", ".gt", 0), nullptr);
  EXPECT_FALSE(cancelled.timed_out());

  std::string shown;
  ui_script load(then({note_folder("gt file selection", &shown)},
                      type_into("gt file selection", "in.gt", false)));
  const char* got = fl_choix_fichier("gt file selection", "*.gt", "", 0);
  EXPECT_FALSE(load.timed_out());
  EXPECT_EQ(shown, d + "/sub");
  EXPECT_EQ(got ? std::string(got) : "(null)", d + "/sub/in.gt");

  // a chooser cancelled on the list of file systems: the next opens in the
  // working folder
  ui_script on_roots({[] {
                        Fl_Window* w = chooser_open("gt file selection");
                        if (!w) return false;
                        static_cast<Fl_File_Chooser*>(w->user_data())->directory("");
                        return true;
                      },
                      [] { return press("Cancel"); }});
  EXPECT_EQ(fl_choix_fichier("gt file selection", "*.gt", "", 0), nullptr);
  shown.clear();
  ui_script again({note_folder("gt file selection", &shown), [] { return press("Cancel"); }});
  EXPECT_EQ(fl_choix_fichier("gt file selection", "*.gt", "", 0), nullptr);
  EXPECT_EQ(shown, d);
}
