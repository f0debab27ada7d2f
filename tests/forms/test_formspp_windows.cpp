// The long-message window and the wait form.
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "formspp.h"

#include <FL/Fl_File_Input.H>
#include <FL/Fl_Multi_Browser.H>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

using forms_test::find_label;
using forms_test::find_type;
using forms_test::find_window;
using forms_test::press;
using forms_test::ui_script;

namespace {

// Notes the lines the window lists, its size and that it is modal.
struct listing {
  std::vector<std::string> lines;
  int w = 0, h = 0;
  bool modal = false;
  std::string layout;  // box type, then each widget's kind, place and size
};

// Gives "kind x y w h; " or "kind missing; ", so a whole layout compares as one string.
std::string place(const char* kind, const Fl_Widget* w) {
  if (!w) return std::string(kind) + " missing; ";
  return std::string(kind) + " " + std::to_string(w->x()) + " " + std::to_string(w->y()) + " " +
         std::to_string(w->w()) + " " + std::to_string(w->h()) + "; ";
}

ui_script::step read_list(listing& l) {
  // Returns false until the "Messages" window exists and is shown, then records its lines and
  // geometry once. l is captured by reference and must outlive the script.
  return [&l] {
    Fl_Window* win = find_window("Messages");
    if (!win || !win->shown()) return false;
    Fl_Multi_Browser* b = find_type<Fl_Multi_Browser>(win);
    if (!b) return false;
    for (int i = 1; i <= b->size(); i++) l.lines.push_back(b->text(i));
    l.w = win->w();
    l.h = win->h();
    l.modal = win->modal();
    l.layout = "box " + std::to_string(win->box()) + "; " + place("list", b) +
               place("Quit", find_label(win, "Quit")) + place("save", find_label(win, "save"));
    return true;
  };
}

ui_script::step close_messages() {
  return [] {
    Fl_Window* win = find_window("Messages");
    if (!win) return false;
    Fl::handle(FL_CLOSE, win);
    return true;
  };
}

// Presses "save", then answers the file selector with the name, or cancels
// it when the name is empty.
std::vector<ui_script::step> save_as(const std::string& name) {
  // The first step waits until "Messages" is the modal window before pressing save. The second
  // waits for the modal "save message" selector.
  return {
      [] { return Fl::modal() && Fl::modal()->label() && std::string(Fl::modal()->label()) == "Messages" && press("save"); },
      [name] {
        Fl_Window* chooser = Fl::modal();
        if (!chooser || !chooser->label() || std::string(chooser->label()) != "save message") return false;
        if (name.empty()) return press("Cancel");
        Fl_File_Input* in = find_type<Fl_File_Input>(chooser);
        if (!in) return false;
        in->value(name.c_str());
        return press("OK");
      },
  };
}

// Reads the whole file as raw bytes; a file that cannot be opened yields an empty string.
std::string slurp(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream o;
  o << in.rdbuf();
  return o.str();
}

}  // namespace

TEST(BigMessages, ListsTheTextLineByLine) {
  FORMS_NEED_DISPLAY();
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"", {""}},
      {"a\n\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"100% done\n@b bold\ttab", {"100% done", "@b bold\ttab"}},
  };
  for (const Case& c : cases) {
    listing l;
    ui_script script({read_list(l), [] { return press("Quit"); }});
    fl_show_Sbigmessages(c.text, 40);
    EXPECT_FALSE(script.timed_out());
    EXPECT_EQ(l.lines, c.lines) << c.text;
    // A width of 40 gives a window 40 * 6 + 10 = 250 wide. The list is 10 narrower at x 5, and the
    // window is always 570 high.
    EXPECT_EQ(l.w, 40 * 6 + 10);
    EXPECT_EQ(l.h, 570);
    EXPECT_TRUE(l.modal);
    EXPECT_EQ(l.layout, "box 1; list 5 10 240 500; Quit 250 530 50 30; save 80 530 50 30; ");
  }
  EXPECT_EQ(find_window("Messages"), nullptr);
}

TEST(BigMessages, LinesAreDrawnAsWritten) {
  FORMS_NEED_DISPLAY();
  std::string drawn;
  ui_script script({[&] {
                      Fl_Window* win = find_window("Messages");
                      if (!win || !win->shown()) return false;
                      Fl_Multi_Browser* b = find_type<Fl_Multi_Browser>(win);
                      win->make_current();
                      b->damage(FL_DAMAGE_ALL);
                      forms_test::recording r;
                      // The browser is drawn straight into a recording, so each text call shows
                      // the '@' prefixes passed through unchanged.
                      static_cast<Fl_Widget*>(b)->draw();
                      for (const std::string& c : r.rec.calls)
                        if (c.rfind("text '", 0) == 0) drawn += c.substr(6, c.rfind('\'') - 6) + "|";
                      return true;
                    },
                    [] { return press("Quit"); }});
  fl_show_Sbigmessages("@b bold\n@C1 a@b\nplain", 40);
  EXPECT_FALSE(script.timed_out());
  EXPECT_EQ(drawn, "@b bold|@C1 a@b|plain|");
}

TEST(BigMessages, BackgroundIsPainted) {
  FORMS_NEED_DISPLAY();
  unsigned char r, g, b;
  Fl::get_color(FL_BACKGROUND_COLOR, r, g, b);
  const std::vector<int> ground = {r, g, b};
  std::vector<std::vector<int>> seen;
  ui_script script({[] { return find_window("Messages") && find_window("Messages")->shown(); },
                    [&] {
                      Fl_Window* win = find_window("Messages");
                      Fl::flush();
                      win->make_current();
                      // beside the list, under it and around the buttons
                      const int spots[][2] = {{2, 5}, {2, 520}, {200, 540}, {win->w() - 2, 565}};
                      for (const auto& s : spots) {
                        uchar* p = fl_read_image(nullptr, s[0], s[1], 1, 1);
                        if (p) seen.push_back({p[0], p[1], p[2]});
                        delete[] p;
                      }
                      return true;
                    },
                    [] { return press("Quit"); }});
  fl_show_Sbigmessages("one\ntwo", 40);
  EXPECT_FALSE(script.timed_out());
  EXPECT_EQ(seen, std::vector<std::vector<int>>(4, ground));
}

TEST(BigMessages, ClosedFromTheTitleBar) {
  FORMS_NEED_DISPLAY();
  listing l;
  ui_script script({read_list(l), close_messages()});
  // Width 0 is accepted, and a close from the title bar ends the call.
  fl_show_Sbigmessages("one\ntwo", 0);
  EXPECT_FALSE(script.timed_out());
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(l.lines.size(), 2u);
}

TEST(BigMessages, OddWidthsStayDrawable) {
  FORMS_NEED_DISPLAY();
  // Both extreme widths must still give a window between 10 and 32767 wide.
  for (int width : {-5, 2147483647}) {
    listing l;
    ui_script script({read_list(l), [] { return press("Quit"); }});
    fl_show_Sbigmessages("x", width);
    EXPECT_FALSE(script.timed_out()) << width;
    EXPECT_GE(l.w, 10) << width;
    EXPECT_LE(l.w, 32767) << width;
  }
}

TEST(BigMessages, SaveWritesTheTextByteForByte) {
  FORMS_NEED_DISPLAY();
  char dir_template[] = "/tmp/qor_forms_XXXXXX";
  ASSERT_NE(mkdtemp(dir_template), nullptr);
  const std::string dir = dir_template;
  const std::string saved = dir + "/report.txt";
  // The text holds a CR, a blank line, "%s" and an embedded NUL. sizeof - 1 keeps every byte
  // except the final terminator.
  const char raw[] = "line 1\r\n\nline %s 3\n\0tail";
  const std::string text(raw, sizeof raw - 1);

  std::vector<ui_script::step> steps;
  // One window session: a cancelled save, a save into a missing directory, then a real save. After
  // each of the first two the window stays modal, and the third writes the file.
  for (auto& s : save_as("")) steps.push_back(s);                     // cancelled: nothing
  for (auto& s : save_as(dir + "/missing/x.txt")) steps.push_back(s);  // cannot be opened
  for (auto& s : save_as(saved)) steps.push_back(s);
  steps.push_back([&] {
    return slurp(saved) == text && Fl::modal() && std::string(Fl::modal()->label()) == "Messages";
  });
  steps.push_back([] { return press("Quit"); });
  ui_script script(steps);
  fl_show_Sbigmessages(text, 60);
  EXPECT_FALSE(script.timed_out());
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(slurp(saved), text);

  // saving again truncates
  ui_script again([&] {
    std::vector<ui_script::step> s = save_as(saved);
    s.push_back([&] { return slurp(saved) == "short"; });
    s.push_back([] { return press("Quit"); });
    return s;
  }());
  fl_show_Sbigmessages("short", 60);
  EXPECT_FALSE(again.timed_out());
  EXPECT_EQ(slurp(saved), "short");

  std::remove(saved.c_str());
  rmdir(dir.c_str());
}

TEST(WaitForm, ShownWhileItLives) {
  FORMS_NEED_DISPLAY();
  {
    // The wait form's window exists only while the object lives. It is modal, 600 by 60, and shows
    // the text in a 580 by 40 box at (10,10) on an up-box background.
    OFD_wait_form wait("chargement de 100% du fichier");
    Fl_Window* win = find_window("travail en cours ...");
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->shown());
    EXPECT_TRUE(win->modal());
    EXPECT_EQ(win->w(), 600);
    EXPECT_EQ(win->h(), 60);
    EXPECT_EQ(win->box(), FL_NO_BOX);
    Fl_Widget* text = find_label(win, "chargement de 100% du fichier");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(dynamic_cast<Fl_FormsText*>(text), nullptr);
    EXPECT_EQ(text->align(), static_cast<Fl_Align>(FL_ALIGN_INSIDE));
    EXPECT_EQ(text->labelsize(), 14);
    EXPECT_EQ(text->x() + text->y() + text->w() + text->h(), 10 + 10 + 580 + 40);
    ASSERT_EQ(win->children(), 2);
    EXPECT_EQ(win->child(0)->box(), FL_UP_BOX);
  }
  EXPECT_EQ(find_window("travail en cours ..."), nullptr);
}
