// The file choosers: a name typed key by key into the file-name field is
// the name returned.
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "formspp.h"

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

// Waits for the chooser, then, once the toolkit has waited for events with
// it open as it does before any key reaches it, types the text into its
// field key by key and ends with Return or with the OK button.
std::vector<ui_script::step> type_into(const char* title, const std::string& text, bool with_ok) {
  return {[=] { return chooser_open(title) != nullptr; },
          [=] {
            Fl_Window* chooser = chooser_open(title);
            Fl_File_Input* in = chooser ? find_type<Fl_File_Input>(chooser) : nullptr;
            if (!in) return false;
            if (Fl::focus() != in) in->take_focus();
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
