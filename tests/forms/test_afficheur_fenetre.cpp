// The paged text viewer window, driven from toolkit timeouts under Xvfb.
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "formspp_afficheur.h"

#include <FL/Fl_Browser.H>
#include <FL/Fl_Input.H>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <list>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using forms_test::find_label;
using forms_test::find_type;
using forms_test::find_widget;
using forms_test::press;
using forms_test::ui_script;

namespace {

// The text the viewer puts before each line it shows, as the expectations below compare it; its 7
// characters count against the cut length in LongLinesAreCut.
const std::string prefix = "@f@S14 ";

// Lines "row 1" to "row n", numbered from 1; n of 0 or less gives an empty vector.
std::vector<std::string> rows(int n) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; i++) v.push_back("row " + std::to_string(i));
  return v;
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string, so
// comparisons with it fail rather than throw.
std::string slurp(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool exists(const std::string& name) { return access(name.c_str(), F_OK) == 0; }

// Output is discarded; the tests compare the returned status with 0 to mean the command succeeded.
int run(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()); }

// The viewer, once it is the modal window.
Fl_Window* viewer() {
  // The viewer is told from other modal windows, such as its message boxes, only by its 920 by 700
  // size.
  Fl_Window* m = Fl::modal();
  return m && m->w() == 920 && m->h() == 700 ? m : nullptr;
}

// Depth-first, so the first widget found at that exact corner wins; read_view relies on the title
// at 280,20 and the page label at 80,20, the places LayoutInEnglishAndFrench checks.
Fl_Widget* at(Fl_Group* g, int x, int y) {
  return find_widget(g, [=](Fl_Widget* w) { return w->x() == x && w->y() == y; });
}

// What the viewer shows.
struct view {
  std::vector<std::string> lines;
  std::string page_label;
  std::string field;
  std::string title;
};

// Any part that cannot be found reads as "?" instead of failing, so a missing widget shows up as a
// mismatch in the test's expectations.
view read_view(Fl_Window* win) {
  view v;
  Fl_Browser* b = find_type<Fl_Browser>(win);
  // Browser lines are numbered from 1 to size().
  for (int i = 1; b && i <= b->size(); i++) v.lines.push_back(b->text(i));
  Fl_Widget* label = at(win, 80, 20);
  v.page_label = label && label->label() ? label->label() : "?";
  Fl_Input* in = find_type<Fl_Input>(win);
  v.field = in ? in->value() : "?";
  Fl_Widget* title = at(win, 280, 20);
  v.title = title && title->label() ? title->label() : "?";
  return v;
}

// Runs f on the viewer once it is shown.
ui_script::step on_viewer(std::function<void(Fl_Window*)> f) {
  // Returning false while the viewer is not yet modal makes ui_script try the step again later.
  return [f] {
    Fl_Window* w = viewer();
    if (!w) return false;
    f(w);
    return true;
  };
}

ui_script::step note(view& v) {
  return on_viewer([&v](Fl_Window* w) { v = read_view(w); });
}

ui_script::step push(const std::string& label) {
  // False until the viewer is modal and carries the button, so the step waits instead of pressing
  // a button of another window.
  return [label] { return viewer() && press(label); };
}

ui_script::step go_to(const std::string& text) {
  // Writes the page number into the input and runs the callback of the small button at 190,645,
  // next to the field at 150,645; a missing input or button would crash here.
  return on_viewer([text](Fl_Window* w) {
    find_type<Fl_Input>(w)->value(text.c_str());
    at(w, 190, 645)->do_callback();
  });
}

// Closes the message box showing the text; *seen tells it was there.
ui_script::step dismiss(const std::string& text, bool* seen = nullptr) {
  return [text, seen] {
    Fl_Window* m = Fl::modal();
    // Waits for a modal window other than the viewer that holds the text, so the step never closes
    // the viewer itself; press then acts on that same modal window.
    if (!m || m == viewer() || !find_label(m, text)) return false;
    if (seen) *seen = true;
    return press("Close");
  };
}

ui_script::step close_viewer() {
  return [] {
    Fl_Window* w = viewer();
    if (!w) return false;
    // Delivers the close event as the title bar would, which ends the viewer without its cancel
    // button.
    Fl::handle(FL_CLOSE, w);
    return true;
  };
}

// Runs f at its place in the script, once the previous step's queued work has been handled, and
// never waits.
ui_script::step also(std::function<void()> f) {
  return [f] {
    f();
    return true;
  };
}

// Each test runs in a temporary directory, where the viewer writes its files.
class ViewerWindow : public testing::Test {
 protected:
  void SetUp() override {
    // A skip leaves dir_ and saved_ empty, so TearDown neither changes directory nor removes
    // anything.
    FORMS_NEED_DISPLAY();
    static bool initialised = false;
    // The forms layer is set up once per process, on the first test that has a display.
    if (!initialised) {
      int argc = 1;
      char name[] = "test_forms";
      char* argv[] = {name, nullptr};
      fl_initialize(&argc, argv, "test_forms", nullptr, 0);
      initialised = true;
    }
    // The working directory is kept so TearDown can leave the temporary directory before removing
    // it.
    char buf[4096];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    saved_ = buf;
    char t[] = "/tmp/qor_viewer_XXXXXX";
    // mkdtemp fills in the XXXXXX of t in place, so t then names the new directory.
    ASSERT_NE(mkdtemp(t), nullptr);
    dir_ = t;
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  void TearDown() override {
    if (!saved_.empty()) {
      EXPECT_EQ(chdir(saved_.c_str()), 0);
    }
    if (!dir_.empty()) run("rm -rf '" + dir_ + "'");
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // A stand-in PDF viewer that notes how it was started and keeps a copy.
  std::string stand_in(const std::string& name) {
    // The script writes its argument count and first argument, then its working directory, to
    // started.txt, and copies the file it was given to seen.pdf, all in the test directory.
    const std::string p = path(name);
    std::ofstream s(p);
    s << "#!/bin/sh\n"
         "echo \"$#:$1\" > \"" << dir_ << "/started.txt\"\n"
         "pwd >> \"" << dir_ << "/started.txt\"\n"
         "cp \"$1\" \"" << dir_ << "/seen.pdf\"\n";
    s.close();
    // Made executable so the viewer can start it by its path.
    chmod(p.c_str(), 0755);
    return p;
  }

  std::string saved_;
  std::string dir_;
};

// The viewer should get one argument, the relative name tmp.pdf, and run in the test directory;
// realpath gives the resolved form that pwd prints, falling back to dir when it fails.
std::string expected_started(const std::string& dir) {
  char buf[4096];
  std::string real = realpath(dir.c_str(), buf) ? buf : dir;
  return "1:tmp.pdf\n" + real + "\n";
}

}  // namespace

// Each language builds the viewer over a parent window and records the window and every direct
// child's geometry, box, label, font and alignment, then cancels.
TEST_F(ViewerWindow, LayoutInEnglishAndFrench) {
  const struct {
    int english;
    std::vector<const char*> buttons;  // next, previous, cancel, pdf, text
  } cases[] = {
      {1, {"next page", "previous page", "CANCEL", "pdf file", "text file"}},
      {0, {"page suivante", "page precedente", "ANNULER", "fichier pdf", "fichier texte"}},
  };
  for (const auto& c : cases) {
    Fl_Window parent(100, 100);
    OFD_afficheur a(&parent, c.english);
    std::vector<std::string> lines = rows(3);
    std::ostringstream layout;
    bool parent_active = true;
    ui_script script({on_viewer([&](Fl_Window* w) {
                        // Read while the viewer is shown: the parent is expected to be inactive
                        // then, and active again after activation returns.
                        parent_active = parent.active();
                        layout << "window " << w->box() << " " << (w->modal() != 0) << " '" << w->label() << "'; ";
                        for (int i = 0; i < w->children(); i++) {
                          Fl_Widget* o = w->child(i);
                          layout << o->x() << "," << o->y() << "," << o->w() << "," << o->h() << " box "
                                 << o->box() << " '" << (o->label() ? o->label() : "") << "' "
                                 << o->labelfont() << "/" << o->labelsize() << " align "
                                 << (o->align() & ~FL_ALIGN_INSIDE) << "; ";
                        }
                        Fl_Browser* b = find_type<Fl_Browser>(w);
                        layout << "browser type " << int(b->type()) << " colour " << b->color();
                      }),
                      push(c.buttons[2])});
    // activation returns only once the viewer is closed; the script's steps fire from timeouts
    // while it waits, so finished() can be checked right after.
    a.activation(lines.data(), 3, std::string(100, 't'), "");
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(parent_active);
    EXPECT_TRUE(parent.active());
    std::ostringstream want;
    want << "window 0 1 ''; "
         << "0,0,930,700 box 2 '' 0/14 align 0; "
         << "10,50,910,570 box 3 '' 8/14 align 2; "
         << "280,20,310,20 box 0 '" << std::string(81, 't') << "' 1/14 align 0; "
         << "80,20,120,20 box 0 'page 1 / 1    ' 0/14 align 4; "
         << "300,630,120,20 box 2 '" << c.buttons[0] << "' 8/14 align 0; "
         << "300,660,120,20 box 2 '" << c.buttons[1] << "' 8/14 align 0; "
         << "40,630,90,50 box 2 '" << c.buttons[2] << "' 8/14 align 0; "
         << "500,630,100,50 box 2 '" << c.buttons[3] << "' 8/14 align 0; "
         << "750,630,100,50 box 2 '" << c.buttons[4] << "' 8/14 align 0; "
         << "150,645,40,20 box 3 '' 0/14 align 4; "
         << "190,645,20,20 box 2 '' 8/14 align 0; "
         << "browser type 2 colour 49";
    EXPECT_EQ(layout.str(), want.str()) << "english " << c.english;
  }
}

// 150 rows and a definition line make 151 lines, shown 78 to a page: the empty definition line
// with rows 1 to 77, then rows 78 to 150 as 73 lines.
TEST_F(ViewerWindow, PagingAndGoToPage) {
  OFD_afficheur a(nullptr, 1);
  std::vector<std::string> lines = rows(150);
  lines.insert(lines.begin(), "#C 8 ");
  view first, second, again, back, before_first, went, bad3, bad0, badword, badempty;
  // Next past the last page and previous before the first keep the page; going to 3, 0, a word or
  // nothing must leave page 2 shown.
  ui_script script({note(first), push("next page"), note(second), push("next page"), note(again),
                    push("previous page"), note(back), push("previous page"), note(before_first),
                    go_to("2"), note(went), go_to("3"), note(bad3), go_to("0"), note(bad0), go_to("abc"),
                    note(badword), go_to(""), note(badempty), push("CANCEL")});
  a.activation(lines.data(), static_cast<int>(lines.size()), "rows", "");
  ASSERT_TRUE(script.finished());

  ASSERT_EQ(first.lines.size(), 78u);  // the definition line shows empty
  EXPECT_EQ(first.lines[0], "");
  EXPECT_EQ(first.lines[1], prefix + "row 1");
  EXPECT_EQ(first.lines[77], prefix + "row 77");
  EXPECT_EQ(first.page_label, "page 1 / 2    ");
  EXPECT_EQ(first.field, "1");
  EXPECT_EQ(first.title, "rows");

  ASSERT_EQ(second.lines.size(), 73u);
  EXPECT_EQ(second.lines[0], prefix + "row 78");
  EXPECT_EQ(second.page_label, "page 2 / 2    ");
  EXPECT_EQ(second.field, "2");
  EXPECT_EQ(again.lines, second.lines);
  EXPECT_EQ(again.page_label, "page 2 / 2    ");
  EXPECT_EQ(back.lines, first.lines);
  EXPECT_EQ(before_first.page_label, "page 1 / 2    ");

  EXPECT_EQ(went.lines, second.lines);
  EXPECT_EQ(went.page_label, "page 2 / 2    ");
  for (const view* v : {&bad3, &bad0, &badword, &badempty}) EXPECT_EQ(v->page_label, "page 2 / 2    ");
}

TEST_F(ViewerWindow, LongLinesAreCut) {
  OFD_afficheur a(nullptr, 1);
  // A 100000-character line must be cut so the shown line, prefix included, is 160 characters: 7
  // of prefix and 153 x.
  std::vector<std::string> lines = {"#C 5000 ", std::string(100000, 'x'), "short"};
  view v;
  ui_script script({note(v), push("CANCEL")});
  a.activation(lines.data(), 3, "long", "");
  ASSERT_TRUE(script.finished());
  ASSERT_EQ(v.lines.size(), 3u);
  EXPECT_EQ(v.lines[1], prefix + std::string(160 - prefix.size(), 'x'));
  EXPECT_EQ(v.lines[2], prefix + "short");
}

TEST_F(ViewerWindow, TextFileWrittenAndOverwritten) {
  OFD_afficheur a(nullptr, 1);
  // Writing twice with a longer text put in between checks that the second write replaces the file
  // whole instead of leaving its tail.
  std::vector<std::string> lines = {"#C 10 ", "a#b", "#T"};
  bool first = false, second = false;
  std::string between;
  ui_script script({push("text file"), dismiss("generation of tmp.txt file", &first), also([&] {
                      between = slurp("tmp.txt");
                      std::ofstream("tmp.txt") << "something else entirely, and longer\n";
                    }),
                    push("text file"), dismiss("generation of tmp.txt file", &second), push("CANCEL")});
  a.activation(lines.data(), 3, "text", "");
  ASSERT_TRUE(script.finished());
  EXPECT_TRUE(first && second);
  const std::string dashes(55, '-');
  // Expected form: a rule of 55 dashes, each line as given, a closing rule; the definition line
  // and "#T" do not appear.
  const std::string want = dashes + "\na#b\n" + dashes + "\n";
  EXPECT_EQ(between, want);
  EXPECT_EQ(slurp(path("tmp.txt")), want);
}

// 100 rows in French; a second page image from pdftoppm shows the pdf has more than one page, and
// without a viewer command the file stays.
TEST_F(ViewerWindow, PdfFileWithoutAViewerStays) {
  OFD_afficheur a(nullptr, 0);
  std::vector<std::string> lines = rows(100);
  lines.insert(lines.begin(), "#C T20 T");
  bool seen = false;
  ui_script script({push("fichier pdf"), dismiss("generation du fichier tmp.pdf", &seen), push("ANNULER")});
  a.activation(lines.data(), static_cast<int>(lines.size()), "pdf", "");
  ASSERT_TRUE(script.finished());
  EXPECT_TRUE(seen);
  ASSERT_TRUE(exists(path("tmp.pdf")));
  EXPECT_EQ(run("qpdf --check '" + path("tmp.pdf") + "'"), 0);
  EXPECT_EQ(run("pdftoppm -r 20 -png '" + path("tmp.pdf") + "' '" + path("p") + "'"), 0);
  EXPECT_TRUE(exists(path("p-2.png")));
}

TEST_F(ViewerWindow, PdfFileOpenedInTheViewerThenRemoved) {
  OFD_afficheur a(nullptr, 1);
  std::vector<std::string> lines = {"#C 30 ", "shown in the stand-in viewer"};
  // a name that a shell would split and run
  const std::string viewer_cmd = stand_in("my viewer; touch pwned");
  bool message = false;
  // Set to true if any modal window other than the viewer is up right after the press; none is
  // expected when the viewer program starts.
  ui_script script({push("pdf file"), also([&] { message = Fl::modal() != viewer(); }), push("CANCEL")});
  a.activation(lines.data(), 2, "viewer", viewer_cmd);
  ASSERT_TRUE(script.finished());
  EXPECT_FALSE(message);
  EXPECT_EQ(slurp(path("started.txt")), expected_started(dir_));
  EXPECT_FALSE(exists(path("pwned")));
  // The viewer program got its copy, and tmp.pdf is gone once it has run.
  EXPECT_FALSE(exists(path("tmp.pdf")));
  ASSERT_TRUE(exists(path("seen.pdf")));
  EXPECT_EQ(run("qpdf --check '" + path("seen.pdf") + "'"), 0);
  EXPECT_EQ(run("pdftotext '" + path("seen.pdf") + "' '" + path("seen.txt") + "'"), 0);
  EXPECT_NE(slurp(path("seen.txt")).find("shown in the stand-in viewer"), std::string::npos);
}

TEST_F(ViewerWindow, MissingViewerIsReportedAndThePdfKept) {
  OFD_afficheur a(nullptr, 1);
  std::vector<std::string> lines = rows(2);
  bool seen = false;
  ui_script script({push("pdf file"), dismiss("program not found: qor-no-such-pdf-viewer", &seen), push("CANCEL")});
  a.activation(lines.data(), 2, "missing", "qor-no-such-pdf-viewer");
  ASSERT_TRUE(script.finished());
  EXPECT_TRUE(seen);
  EXPECT_TRUE(exists(path("tmp.pdf")));
}

// One viewer script serves every case; started.txt must never appear, since no viewer is started
// when the file could not be written.
TEST_F(ViewerWindow, FilesThatCannotBeWrittenAreReported) {
  const struct {
    int english;
    const char* button;
    const char* file;
    const char* message;
    const char* cancel;
  } cases[] = {
      {1, "text file", "tmp.txt", "cannot write tmp.txt file", "CANCEL"},
      {0, "fichier texte", "tmp.txt", "impossible d'ecrire le fichier tmp.txt", "ANNULER"},
      {1, "pdf file", "tmp.pdf", "cannot write tmp.pdf file", "CANCEL"},
      {0, "fichier pdf", "tmp.pdf", "impossible d'ecrire le fichier tmp.pdf", "ANNULER"},
  };
  const std::string viewer_cmd = stand_in("viewer");
  for (const auto& c : cases) {
    // a directory in the file's place cannot be opened for writing
    ASSERT_EQ(mkdir(c.file, 0755), 0);
    OFD_afficheur a(nullptr, c.english);
    std::vector<std::string> lines = rows(2);
    bool seen = false;
    ui_script script({push(c.button), dismiss(c.message, &seen), push(c.cancel)});
    a.activation(lines.data(), 2, "unwritable", viewer_cmd);
    ASSERT_TRUE(script.finished()) << c.message;
    EXPECT_TRUE(seen) << c.message;
    EXPECT_FALSE(exists(path("started.txt"))) << "no viewer for a file not written";
    // Removed so the next case can put its own directory in place.
    rmdir(c.file);
  }
}

// The array form and then the list form are each closed from the title bar, and the parent must be
// active again after each.
TEST_F(ViewerWindow, ClosedFromTheTitleBarInBothForms) {
  Fl_Window parent(100, 100);
  OFD_afficheur a(&parent, 1);
  std::vector<std::string> lines = rows(5);
  view v;
  {
    ui_script script({note(v), close_viewer()});
    a.activation(lines.data(), 5, "array", "");
    ASSERT_TRUE(script.finished());
    EXPECT_FALSE(script.timed_out());
  }
  EXPECT_EQ(v.lines.size(), 5u);
  EXPECT_TRUE(parent.active());
  EXPECT_EQ(viewer(), nullptr);

  std::list<std::string> list(lines.begin(), lines.end());
  // The list form's "#T" line is shown as a line, giving 6 lines for 5 rows.
  list.push_back("#T");
  view lv;
  {
    ui_script script({note(lv), close_viewer()});
    a.activation(list, "list", "");
    ASSERT_TRUE(script.finished());
    EXPECT_FALSE(script.timed_out());
  }
  EXPECT_EQ(lv.lines.size(), 6u);
  EXPECT_EQ(lv.title, "list");
  EXPECT_TRUE(parent.active());
  // the filters of the list form are gone with its copy; another activation works
  view again;
  {
    // A third activation with the same list must show the same lines and write the text file with
    // rows only, without the "#T" line.
    ui_script script({note(again), push("next page"), push("text file"),
                      dismiss("generation of tmp.txt file"), push("CANCEL")});
    a.activation(list, "list again", "");
    ASSERT_TRUE(script.finished());
  }
  EXPECT_EQ(again.lines, lv.lines);
  EXPECT_EQ(slurp(path("tmp.txt")), "row 1\nrow 2\nrow 3\nrow 4\nrow 5\n" + std::string(55, '-') + "\n");
}

TEST_F(ViewerWindow, EmptyInputs) {
  Fl_Window parent(100, 100);
  OFD_afficheur a(&parent, 1);
  // nothing to show: the viewer does not open
  std::list<std::string> none;
  // Neither call opens the viewer, so they return without a script; a viewer left open here would
  // block the test.
  a.activation(none, "empty list", "");
  a.activation(nullptr, 4, "null lines", "");
  EXPECT_TRUE(parent.active());
  EXPECT_EQ(viewer(), nullptr);

  std::string one = "unused";
  view v;
  ui_script script({note(v), push("next page"), push("pdf file"), dismiss("generation of tmp.pdf file"),
                    push("CANCEL")});
  // A count of 0 with a valid pointer still opens the viewer with one empty page, and its pdf must
  // pass qpdf's check.
  a.activation(&one, 0, "zero lines", "");
  ASSERT_TRUE(script.finished());
  EXPECT_TRUE(v.lines.empty());
  EXPECT_EQ(v.page_label, "page 1 / 1    ");
  EXPECT_EQ(v.field, "1");
  EXPECT_EQ(run("qpdf --check '" + path("tmp.pdf") + "'"), 0);
}

// imprime_tmp_ps finds ghostview through PATH; a script there notes its arguments, and tmp.ps must
// be removed after it ran.
TEST_F(ViewerWindow, PostScriptViewerRunsWithoutAShell) {
  OFD_afficheur a(nullptr, 0);
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ASSERT_EQ(mkdir(path("bin").c_str(), 0755), 0);
  {
    std::ofstream s(path("bin/ghostview"));
    s << "#!/bin/sh\necho \"$#:$1\" > \"" << dir_ << "/ghostview.txt\"\n";
  }
  chmod(path("bin/ghostview").c_str(), 0755);
  std::ofstream(path("tmp.ps")) << "%!PS\n";
  setenv("PATH", path("bin").c_str(), 1);
  a.imprime_tmp_ps();
  EXPECT_EQ(slurp(path("ghostview.txt")), "1:tmp.ps\n");
  EXPECT_FALSE(exists(path("tmp.ps")));

  // no such program: said so, the file stays
  std::ofstream(path("tmp.ps")) << "%!PS\n";
  ASSERT_EQ(mkdir(path("empty").c_str(), 0755), 0);
  // A PATH with only an empty directory means ghostview cannot be found; the French message is
  // expected since the viewer was built with 0.
  setenv("PATH", path("empty").c_str(), 1);
  bool seen = false;
  {
    ui_script script({dismiss("programme introuvable : ghostview", &seen)});
    a.imprime_tmp_ps();
  }
  // PATH is restored before the checks, so a failing expectation does not leave it changed for the
  // later tests.
  setenv("PATH", old_path.c_str(), 1);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(exists(path("tmp.ps")));
}
