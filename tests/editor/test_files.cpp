// Load, Save and the PDF exports: the canvas's file operations and the
// File menu's commands.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "editor_test_support.h"
#include "gt_lisible.h"

using editor_test::editor_under_test;
using editor_test::exists;
using editor_test::fake_ui;
using editor_test::read_file;
using editor_test::temp_dir;
using editor_test::write_file;

namespace {

// Wraps parse_visugrafcet so a failed load gives an empty pointer. When error is given, it
// receives the loader's code: 0 after a load, 1 for a missing file and 2 for a bad one, as checked
// below.
std::unique_ptr<visugrafcet> load(const std::string& file, int* error = nullptr) {
  return std::unique_ptr<visugrafcet>(parse_visugrafcet(file, error));
}

}  // namespace

TEST(EditorFiles, LoadTakesTheChartAndItsHighestNumbers) {
  temp_dir d;
  const std::string file = d / "plan.gt";
  // The chart holds steps 3 and 12 and transitions 4 and 7. numero_etape and numero_transition
  // must hold the highest numbers, 12 and 7, whatever order they come in.
  write_file(file,
             "Name: plan\nInput:\nEndInput:\nOutput:\nEndOutput:\nStep:\nIS: 3 1 1 \nNS: 12 1 5 "
             "\nEndStep:\nTransition:\n4 1 3 FR: (0) TO: (1)  : \"a\",\n7 2 3 FR: TO:  : \"\"\n"
             "EndTransition:\nLink:\nEndLinkTable:\nAssertion:\nEndAssertion:\n");
  // A stale log beside the chart must be replaced by the load: the old text is gone and the
  // loader's " --> " trace is there.
  write_file(file + ".log", "an older log");
  int error = -1;
  std::unique_ptr<visugrafcet> v = load(file, &error);
  ASSERT_TRUE(v);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(v->grafcet.nb_etapes, 2);
  EXPECT_EQ(v->numero_etape, 12);
  EXPECT_EQ(v->numero_transition, 7);
  EXPECT_EQ(v->fl_xforms_objet(), nullptr);  // not attached yet
  const std::string log = read_file(file + ".log");
  EXPECT_EQ(log.find("an older log"), std::string::npos);
  EXPECT_NE(log.find(" --> "), std::string::npos);
}

TEST(EditorFiles, LoadFailuresSayWhich) {
  temp_dir d;
  // Both failed loads write to stderr. Capturing it keeps the output quiet and lets the exact
  // lines be checked.
  testing::internal::CaptureStderr();
  int error = 0;
  EXPECT_FALSE(load(d / "missing.gt", &error));
  EXPECT_EQ(error, 1);
  write_file(d / "bad.gt", "Name: x\nInput:\nthis is no chart\n");
  EXPECT_FALSE(load(d / "bad.gt", &error));
  EXPECT_EQ(error, 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("ouverture de " + (d / "missing.gt") + "\nFILE NOT FOUND !\n"), std::string::npos);
  EXPECT_NE(err.find("ERROR about loading file : " + (d / "bad.gt") + "\n"), std::string::npos);
  EXPECT_TRUE(exists(d / "missing.gt.log"));  // created even for a missing file
  EXPECT_EQ(read_file(d / "missing.gt.log"), "");
  EXPECT_TRUE(exists(d / "bad.gt.log"));
}

TEST(EditorFiles, SaveNamesTheFileAndTheModule) {
  temp_dir d;
  struct row {
    std::string name, module, file, stored;
  };
  // Each row gives the name passed to sauve, the module argument, the file expected on disk and
  // the module name stored. The file keeps a lower-case ".gt" ending or gets one added ("plan.GT"
  // gives "plan.GT.gt"). The stored name loses ".gt" and is made a valid word: '-' becomes '_', a
  // leading digit, the word "or" or an empty name gets "g_", and each of the five bytes of "été"
  // becomes '_'.
  const row rows[] = {
      {"plan", "plan", "plan.gt", "plan"},
      {"plan.gt", "plan.gt", "plan.gt", "plan"},
      {"plan.GT", "plan", "plan.GT.gt", "plan"},
      {"a", "a", "a.gt", "a"},
      {"my-plan.gt", "my-plan", "my-plan.gt", "my_plan"},
      {"2024.gt", "2024", "2024.gt", "g_2024"},
      {"or.gt", "or", "or.gt", "g_or"},
      {"x.gt", "", "x.gt", "g_"},
      {"été.gt", "été", "été.gt", "__t__"},
  };
  std::unique_ptr<visugrafcet> chart = load(editor_test::example_chart());
  ASSERT_TRUE(chart);
  for (const row& r : rows) {
    std::string message;
    ASSERT_EQ(chart->sauve(d / r.name, r.module, &message), 1) << r.name << message;
    EXPECT_TRUE(exists(d / r.file)) << r.name;
    EXPECT_EQ(chart->grafcet.mon_nom_module(), r.stored) << r.name;
    // every saved file loads again, with the stored module name
    std::unique_ptr<visugrafcet> back = load(d / r.file);
    ASSERT_TRUE(back) << r.name;
    EXPECT_EQ(back->grafcet.mon_nom_module(), r.stored) << r.name;
    EXPECT_EQ(back->grafcet.nb_etapes, chart->grafcet.nb_etapes);
  }
  // mot_gt_valide on its own: an ordinary word passes, "event" gets "g_", and the check is
  // case-sensitive, since "Event" stays.
  EXPECT_EQ(mot_gt_valide("ab_9"), "ab_9");
  EXPECT_EQ(mot_gt_valide("event"), "g_event");
  EXPECT_EQ(mot_gt_valide("Event"), "Event");
}

TEST(EditorFiles, SaveRoundTripsByteForByte) {
  temp_dir d;
  std::unique_ptr<visugrafcet> chart = load(editor_test::example_chart());
  ASSERT_TRUE(chart);
  // Saving the example under its own module name must reproduce the example file byte for byte.
  ASSERT_EQ(chart->sauve(d / "pump.gt", "pump"), 1);
  EXPECT_EQ(read_file(d / "pump.gt"), read_file(editor_test::example_chart()));
  struct stat st;
  ASSERT_EQ(stat((d / "pump.gt").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IRGRP, 0u);  // not the temporary file's private mode
  // A default-built chart with no elements saves too. The name "empty" gets ".gt", the file has an
  // empty step section, and it loads back.
  visugrafcet empty;
  ASSERT_EQ(empty.sauve(d / "empty", "empty"), 1);
  const std::string text = read_file(d / "empty.gt");
  EXPECT_NE(text.find("Step:\nEndStep:"), std::string::npos);
  EXPECT_TRUE(load(d / "empty.gt"));
}

TEST(EditorFiles, SaveRefusesTextsTheReaderCannotTakeBack) {
  temp_dir d;
  // Each text holds one character the reader cannot take back: a double quote, '-', '/', '@', '^',
  // '|', a tab, a newline, or non-ASCII bytes.
  const std::string bad[] = {"a\"b", "a-b", "a/b", "a@b", "a^b", "a|b", "a\tb", "a\nb", "\xc3\xa9"};
  for (const std::string& text : bad) {
    EXPECT_EQ(texte_gt_lisible(text), 0);
    // Each bad text goes in turn into an input name, an output name, a transition condition and an
    // assertion, on a freshly loaded chart each time.
    for (int where = 0; where < 4; ++where) {
      std::unique_ptr<visugrafcet> chart = load(editor_test::example_chart());
      ASSERT_TRUE(chart);
      if (where == 0) chart->grafcet.table_inputs[0].nom_variable = text;
      if (where == 1) chart->grafcet.table_outputs[1].nom_variable = text;
      if (where == 2) chart->grafcet.table_transitions[0].receptivite = text;
      if (where == 3) chart->grafcet.table_assertions[0] = text;
      write_file(d / "old.gt", "the old file");
      std::string message;
      // A refused save returns 0, names the text in its message, leaves the old file as it was and
      // keeps the chart's module name.
      EXPECT_EQ(chart->sauve(d / "old.gt", "old", &message), 0) << where;
      EXPECT_NE(message.find(text), std::string::npos) << message;
      EXPECT_EQ(read_file(d / "old.gt"), "the old file");
      EXPECT_EQ(chart->grafcet.mon_nom_module(), "pump");
    }
  }
  EXPECT_EQ(texte_gt_lisible("X1 + (a * !b) : [c]"), 1);
}

TEST(EditorFiles, SaveKeepsOnlyStepNumbersTheReaderTakesBack) {
  temp_dir d;
  // the step number, and the name it reads back as (empty: refused)
  const struct {
    const char* number;
    const char* back;
  } cases[] = {
      {"0", "0"},
      {"7", "7"},
      {"2147483647", "2147483647"},
      {"2147483648", "2147483648"},
      {"4294967294", "4294967294"},
      {"4294967295", "4294967295"},
      {"007", ""},
      {"00", ""},
      {"0004294967295", ""},
      {"4294967296", ""},
      {"4294967300", ""},
      {"9999999999", ""},
      {"99999999999", ""},
      {"18446744073709551616", ""},
      {"", ""},
      {"12a", ""},
      {"-1", ""},
  };
  // Sets the second step's number from the table and saves over an old file. A non-empty back
  // means the save must succeed and reload with that name. Numbers up to 4294967295 pass, while
  // leading zeros, larger values, an empty name, a sign and letters are refused.
  for (const auto& c : cases) {
    std::unique_ptr<visugrafcet> chart = load(editor_test::example_chart());
    ASSERT_TRUE(chart);
    chart->grafcet.table_etapes[1].nom = c.number;
    write_file(d / "plan.gt", "the old file");
    std::string message;
    const int saved = chart->sauve(d / "plan.gt", "plan", &message);
    if (*c.back) {
      ASSERT_EQ(saved, 1) << c.number << ": " << message;
      std::unique_ptr<visugrafcet> back = load(d / "plan.gt");
      ASSERT_TRUE(back) << c.number;
      EXPECT_EQ(back->grafcet.table_etapes[1].nom, c.back);
      continue;
    }
    // A refusal quotes the number in its message, leaves the old file untouched and changes
    // nothing in the chart.
    EXPECT_EQ(saved, 0) << c.number;
    EXPECT_NE(message.find("step number \"" + std::string(c.number) + "\""), std::string::npos)
        << message;
    EXPECT_EQ(read_file(d / "plan.gt"), "the old file");
    EXPECT_EQ(chart->grafcet.mon_nom_module(), "pump");  // the chart stays as it was
    EXPECT_EQ(chart->grafcet.table_etapes[1].nom, c.number);
    // written anyway, the file would not load again, or not with that number
    chart->grafcet.put_gt(d / "forced.gt", "forced", chart->grafcet.ens_ident_etapes(),
                          chart->grafcet.ens_ident_transitions());
    // put_gt writes without sauve's checks. The loader's stderr noise is captured and dropped, and
    // the forced file either fails to load or reads the step back under another name.
    testing::internal::CaptureStderr();
    std::unique_ptr<visugrafcet> forced = load(d / "forced.gt");
    testing::internal::GetCapturedStderr();
    if (forced) {
      EXPECT_NE(forced->grafcet.table_etapes[1].nom, c.number);
    }
  }
}

TEST(EditorFiles, SaveRefusesTwoStepsThatWouldReadBackWithOneNumber) {
  temp_dir d;
  std::unique_ptr<visugrafcet> chart = load(editor_test::example_chart());
  ASSERT_TRUE(chart);
  // "7" and "007" are each accepted alone, but together they would read back as the same number 7,
  // so the save must refuse.
  chart->grafcet.table_etapes[0].nom = "7";
  chart->grafcet.table_etapes[1].nom = "007";
  const std::string why =
      "Not saved: the step number \"007\" would read back as \"7\" (a chart file drops leading "
      "zeros).";
  // over an old file, which stays, and as a new file, which is not made
  write_file(d / "old.gt", "the old file");
  std::string message;
  EXPECT_EQ(chart->sauve(d / "old.gt", "old", &message), 0);
  EXPECT_EQ(message, why);
  EXPECT_EQ(read_file(d / "old.gt"), "the old file");
  message.clear();
  // Under a new name the refusal happens before any file is made, and the chart keeps "007" and
  // its module name "pump".
  EXPECT_EQ(chart->sauve(d / "new.gt", "new", &message), 0);
  EXPECT_EQ(message, why);
  EXPECT_FALSE(exists(d / "new.gt"));
  EXPECT_EQ(chart->grafcet.table_etapes[1].nom, "007");
  EXPECT_EQ(chart->grafcet.mon_nom_module(), "pump");
}

TEST(EditorFiles, FailedSaveLeavesTheOldFileAndNoLitter) {
  temp_dir d;
  std::unique_ptr<visugrafcet> chart = load(editor_test::example_chart());
  ASSERT_TRUE(chart);
  std::string message;
  // A path through missing folders fails with a "Cannot write" message.
  EXPECT_EQ(chart->sauve(d / "no/such/folder/plan.gt", "plan", &message), 0);
  EXPECT_NE(message.find("Cannot write"), std::string::npos);
  // a folder in the way of the file
  ASSERT_EQ(mkdir((d / "taken.gt").c_str(), 0755), 0);
  write_file(d / "taken.gt/inside", "kept");
  message.clear();
  // A directory stands where the file would go. The save fails with a message naming it, and the
  // directory and its content stay as they were.
  EXPECT_EQ(chart->sauve(d / "taken.gt", "taken", &message), 0);
  EXPECT_NE(message.find("taken.gt"), std::string::npos);
  EXPECT_EQ(read_file(d / "taken.gt/inside"), "kept");
  EXPECT_EQ(chart->grafcet.mon_nom_module(), "pump");
  // The shell test exits 0 only if the temporary directory holds nothing but taken.gt, so any
  // temporary file left by these failed saves fails the check.
  EXPECT_EQ(editor_test::run("test -z \"$(ls -A '" + d.path + "' | grep -v '^taken.gt$')\""), 0)
      << "temporary files left behind";
}

// The commands, through the File menu's dispatch with the dialogs replaced.
class EditorCommands : public testing::Test {
 protected:
  fake_ui ui;
  temp_dir d;
  std::unique_ptr<editor_under_test> t;
  // zooms and index are handed to dispatch with each command. Index 6 selects 30 from the table,
  // the scale SetUp gives the canvas.
  int zooms[9] = {5, 8, 10, 15, 20, 25, 30, 40, 50};
  int index = 6;

  void SetUp() override {
    FORMS_NEED_DISPLAY();
    t.reset(new editor_under_test({"qor"}));
    t->ed->canevas->change_scale(30);
  }
  // Selects a File menu entry by position and runs it through dispatch, as a menu pick would. The
  // positions used here are 0 for a new chart, 1 to load, 2 to save, and 4 to 6 for the PDF
  // exports.
  void choose(int position) {
    t->ed->menu_file->value(position);
    t->ed->dispatch(t->ed->menu_file, zooms, index);
  }
  OFD_editeur& e() { return *t->ed; }
};

TEST_F(EditorCommands, LoadReplacesTheChartOnlyOnSuccess) {
  // The three chooser answers are used in order by the three loads: the example, a missing file
  // and a file that stops after "Step:".
  ui.log.chooser_answers = {editor_test::example_chart(), d / "missing.gt", d / "bad.gt"};
  write_file(d / "bad.gt", "Name: bad\nStep:\n");
  choose(1);
  EXPECT_EQ(e().canevas->grafcet.mon_nom_module(), "pump");
  EXPECT_EQ(e().canevas->fl_xforms_objet()->parent(), e().fenetre);
  // The window keeps 12 children after each load, so a load places the canvas in the window
  // without adding another one.
  EXPECT_EQ(e().fenetre->children(), 12);
  e().canevas->grafcet.nom_module = "edited";
  choose(1);
  choose(1);
  EXPECT_EQ(e().canevas->grafcet.mon_nom_module(), "edited");  // the open chart stays
  EXPECT_EQ(e().fenetre->children(), 12);
  // Each load asks the chooser first. The missing and the bad file then each show a box, and the
  // bad file's box points at its log.
  const std::vector<std::string> said = {
      "chooser|gt file selection|*.gt|",
      "chooser|gt file selection|*.gt|",
      "message||FILE NOT FOUND!|",
      "chooser|gt file selection|*.gt|",
      "message|SYNTAX ERROR!|" + (d / "bad.gt") + "|is not a valid chart file: see " + (d / "bad.gt") +
          ".log"};
  EXPECT_EQ(ui.log.said, said);
  choose(1);  // cancelled: nothing
  EXPECT_EQ(e().canevas->grafcet.mon_nom_module(), "edited");
}

TEST_F(EditorCommands, LoadNamesTheReasonAndKeepsTheChart) {
  // Each path makes the load fail in its own way: a folder, a symlink to itself, a path through a
  // plain file, an empty file, a file of mode 000, a FIFO no one writes, and a link to an endless
  // device.
  ASSERT_EQ(mkdir((d / "folder.gt").c_str(), 0755), 0);
  ASSERT_EQ(symlink("loop.gt", (d / "loop.gt").c_str()), 0);
  write_file(d / "empty.gt", "");
  write_file(d / "plain", "");
  write_file(d / "locked.gt", read_file(editor_test::example_chart()));
  ASSERT_EQ(chmod((d / "locked.gt").c_str(), 0), 0);
  ASSERT_EQ(mkfifo((d / "pipe.gt").c_str(), 0644), 0);  // nobody writes into it
  ASSERT_EQ(symlink("/dev/zero", (d / "zero.gt").c_str()), 0);  // never ends
  const bool root = geteuid() == 0;  // may read a file of mode 000
  // the name chosen, the box shown, the error stream's line
  const struct {
    std::string name, box, err;
  } cases[] = {
      {"missing.gt", "message||FILE NOT FOUND!|", "FILE NOT FOUND !"},
      {"folder.gt", "message|CANNOT READ FILE!|" + (d / "folder.gt") + "|Is a directory",
       "FILE NOT FOUND !"},
      {"loop.gt",
       "message|CANNOT READ FILE!|" + (d / "loop.gt") + "|Too many levels of symbolic links",
       "FILE NOT FOUND !"},
      {"plain/x.gt", "message|CANNOT READ FILE!|" + (d / "plain/x.gt") + "|Not a directory",
       "FILE NOT FOUND !"},
      {"empty.gt", "message|EMPTY FILE!|" + (d / "empty.gt") + "|is empty: it holds no chart",
       "ERROR about loading file : " + (d / "empty.gt")},
      {"locked.gt",
       root ? "" : "message|CANNOT READ FILE!|" + (d / "locked.gt") + "|Permission denied",
       root ? "" : "FILE NOT FOUND !"},
      {"pipe.gt", "message|CANNOT READ FILE!|" + (d / "pipe.gt") + "|Not a regular file",
       "FILE NOT FOUND !"},
      {"zero.gt", "message|CANNOT READ FILE!|" + (d / "zero.gt") + "|Not a regular file",
       "FILE NOT FOUND !"},
  };
  // The chart is renamed before each case so a kept chart can be seen. arm_bound gives the load a
  // bound with its own message, so a load stuck on the FIFO or /dev/zero fails instead of hanging;
  // arm_test_bound then rearms the test's bound.
  for (const auto& c : cases) {
    e().canevas->grafcet.nom_module = "edited";
    ui.log.said.clear();
    ui.log.chooser_answers = {d / c.name};
    ui.log.next_answer = 0;
    testing::internal::CaptureStderr();
    forms_test::arm_bound(5, "loading " + c.name + " did not return");
    choose(1);
    forms_test::arm_test_bound();
    const std::string err = testing::internal::GetCapturedStderr();
    // The loader's first stderr line names the file it opens, even when the file turns out to be
    // unusable.
    EXPECT_EQ(err.find("ouverture de " + (d / c.name) + "\n"), 0u) << c.name;
    if (c.box.empty()) {  // read as any other file
      EXPECT_EQ(ui.log.said.size(), 1u) << c.name;
      EXPECT_EQ(e().canevas->grafcet.mon_nom_module(), "pump") << c.name;
      continue;
    }
    // The two entries are the chooser call and the box naming the reason.
    ASSERT_EQ(ui.log.said.size(), 2u) << c.name;
    EXPECT_EQ(ui.log.said[1], c.box);
    EXPECT_NE(err.find(c.err + "\n"), std::string::npos) << err;
    // the open chart stays
    EXPECT_EQ(e().canevas->grafcet.mon_nom_module(), "edited") << c.name;
    EXPECT_EQ(e().canevas->fl_xforms_objet()->parent(), e().fenetre);
    EXPECT_EQ(e().fenetre->children(), 12);
  }
  // the log is opened before the file is tested
  EXPECT_TRUE(exists(d / "folder.gt.log"));
  EXPECT_TRUE(exists(d / "pipe.gt.log"));
  EXPECT_EQ(read_file(d / "zero.gt.log"), "");
}

namespace {

// Runs f in a child process as an unprivileged user (nobody, when the tests
// run as root) and returns the text f returns; skipped is set when the user
// cannot be changed or may still write into folder.
std::string as_unprivileged(const std::string& folder, const std::function<std::string()>& f,
                            bool& skipped) {
  int fds[2];
  // The child writes f's text into the pipe. The parent reads until end of file, then waits for
  // the child and reads its exit status.
  if (pipe(fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return "no child";
  }
  if (child == 0) {
    close(fds[0]);
    const gid_t nobody_group = 65534;
    const uid_t nobody = 65534;
    // As root, the child drops its supplementary groups and sets the group ids before the user
    // ids, since after setresuid it could no longer change groups. Any failure exits with 77,
    // which the parent reads as skipped.
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 ||
                           setresgid(nobody_group, nobody_group, nobody_group) != 0 ||
                           setresuid(nobody, nobody, nobody) != 0))
      _exit(77);
    // A folder that is still writable would let the log be written, so that case is skipped the
    // same way.
    if (access(folder.c_str(), W_OK) == 0) _exit(77);
    const std::string text = f();
    const ssize_t ignored = write(fds[1], text.data(), text.size());
    (void)ignored;
    // _exit ends the forked copy without running exit handlers or the test framework's teardown,
    // which belong to the parent.
    _exit(0);
  }
  // The parent closes its write end so that read returns 0 once the child has written and exited.
  close(fds[1]);
  std::string text;
  char buf[512];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Only exit status 77 counts as skipped. Any other ending returns whatever text came through the
  // pipe.
  skipped = WIFEXITED(status) && WEXITSTATUS(status) == 77;
  return text;
}

}  // namespace

TEST_F(EditorCommands, SyntaxErrorSaysWhenItsLogCannotBeWritten) {
  // bad.gt sits in a folder made read-only, so the loader cannot create the log beside it. The
  // parent directory is opened to others so the unprivileged child can reach the folder.
  const std::string folder = d / "locked";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  write_file(folder + "/bad.gt", "Name: bad\nStep:\n");
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(chmod(d.path.c_str(), 0755), 0);
  e().canevas->grafcet.nom_module = "edited";
  bool skipped = false;
  // the failed load draws nothing, so the child leaves the display alone
  const std::string said = as_unprivileged(folder, [&] {
    dup2(open("/dev/null", O_WRONLY), 2);  // the load's own lines
    const bool loaded = e().charge(folder + "/bad.gt", 30);
    // The child's memory is separate from the parent's, so the module name (or "loaded") and each
    // recorded UI line are returned as text.
    std::string out = loaded ? "loaded" : e().canevas->grafcet.mon_nom_module();
    for (const std::string& line : ui.log.said) out += "\n" + line;
    return out;
  }, skipped);
  // Write permission is restored before a possible skip, so the folder is writable again whatever
  // follows.
  chmod(folder.c_str(), 0755);
  if (skipped) GTEST_SKIP() << "cannot run as a user who may not write " << folder;
  // the open chart stays, and the box does not point at a log that is not there
  EXPECT_EQ(said, "edited\nmessage|SYNTAX ERROR!|" + folder +
                      "/bad.gt|is not a valid chart file: its log " + folder +
                      "/bad.gt.log could not be written (Permission denied)");
  EXPECT_FALSE(exists(folder + "/bad.gt.log"));
}

TEST_F(EditorCommands, SaveProposesTheModuleNameAndReportsFailures) {
  // The example is loaded first, so the first save's chooser proposes the module name "pump.gt".
  ui.log.chooser_answers = {editor_test::example_chart()};
  choose(1);
  ui.log.said.clear();
  ui.log.chooser_answers = {d / "copy.gt", d / "missing/dir/x.gt"};
  ui.log.next_answer = 0;
  choose(2);
  // The copy equals the example file with the four characters after "Name: " replaced by "copy",
  // the new module name. The chart itself takes that name.
  EXPECT_EQ(read_file(d / "copy.gt"), read_file(editor_test::example_chart()).replace(6, 4, "copy"));
  EXPECT_EQ(e().canevas->grafcet.mon_nom_module(), "copy");
  // This save's chooser answer is a path through a missing folder, which raises an alert. The next
  // save has no answer left, so it is cancelled.
  choose(2);
  choose(2);  // cancelled
  ASSERT_EQ(ui.log.said.size(), 4u);
  // The chooser proposes the current module name plus ".gt": "pump.gt" before the first save, then
  // "copy.gt", also after the failed save.
  EXPECT_EQ(ui.log.said[0], "chooser|save gt file|*.gt|pump.gt");
  EXPECT_EQ(ui.log.said[1], "chooser|save gt file|*.gt|copy.gt");
  EXPECT_EQ(ui.log.said[2].rfind("alert|Cannot write " + (d / "missing/dir/x.gt"), 0), 0u) << ui.log.said[2];
  EXPECT_EQ(ui.log.said[3], "chooser|save gt file|*.gt|copy.gt");
  // a new chart proposes ".gt"
  choose(0);
  ui.log.said.clear();
  choose(2);
  EXPECT_EQ(ui.log.said[0], "chooser|save gt file|*.gt|.gt");
}

TEST_F(EditorCommands, ExportWritesTheChosenNameOnceAndChecksTheFile) {
  ui.log.chooser_answers = {editor_test::example_chart()};
  choose(1);
  struct row {
    int position;
    std::string chosen, written, media_box;
  };
  // Each row gives the menu position, the name chosen, the file expected and the page box. A
  // ".pdf" ending is kept, ".gt" is replaced by ".pdf", and any other name gets ".pdf" added.
  // Position 4 gives 612×810, position 5 gives 810×612, and position 6 a box sized to the chart.
  const row rows[] = {
      {4, "plan.v2.pdf", "plan.v2.pdf", "/MediaBox [0 0 612 810]"},
      {5, "plan.gt", "plan.pdf", "/MediaBox [0 0 810 612]"},
      {6, "export", "export.pdf", "/MediaBox [0 0 150 66]"},
  };
  for (const row& r : rows) {
    ui.log.said.clear();
    ui.log.chooser_answers = {d / r.chosen};
    ui.log.next_answer = 0;
    choose(r.position);
    // Every export asks the chooser once and proposes "export.pdf", whatever the chart's name.
    EXPECT_EQ(ui.log.said, std::vector<std::string>{"chooser|export pdf file|*.gt|export.pdf"});
    const std::string pdf = d / r.written;
    ASSERT_TRUE(exists(pdf)) << r.chosen;
    EXPECT_NE(read_file(pdf).find(r.media_box), std::string::npos) << r.chosen;
    // qpdf --check must accept the file's structure, and pdftoppm must render it at 20 dpi, both
    // exiting with 0.
    EXPECT_EQ(editor_test::run("qpdf --check '" + pdf + "' >/dev/null 2>&1"), 0) << r.chosen;
    EXPECT_EQ(editor_test::run("pdftoppm -r 20 -png '" + pdf + "' '" + pdf + "' >/dev/null 2>&1"), 0);
  }
  // No chosen name got a second ".pdf" appended.
  EXPECT_FALSE(exists(d / "plan.v2.pdf.pdf"));
  EXPECT_FALSE(exists(d / "plan.pdf.pdf"));
  // a file that cannot be written is reported
  ui.log.said.clear();
  ui.log.chooser_answers = {d / "no/such/dir/out.pdf"};
  ui.log.next_answer = 0;
  choose(4);
  // The two entries are the chooser call and the alert naming the unwritable folder and the
  // system's reason.
  ASSERT_EQ(ui.log.said.size(), 2u);
  EXPECT_EQ(ui.log.said[1], "alert|Cannot write " + (d / "no/such/dir/out.pdf") +
                               ": the folder cannot be written (No such file or directory).");
  // an empty chart in real size still gives a page viewers open
  choose(0);
  ui.log.chooser_answers = {d / "empty.pdf"};
  ui.log.next_answer = 0;
  choose(6);
  EXPECT_EQ(editor_test::run("qpdf --check '" + (d / "empty.pdf") + "' >/dev/null 2>&1"), 0);
}
