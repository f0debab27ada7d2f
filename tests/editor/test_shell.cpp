// The main window's layout, the command line and the polled main loop.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <FL/Fl_Group.H>

#include "editor_test_support.h"

using editor_test::editor_under_test;
using editor_test::fake_ui;
using forms_test::ui_script;

namespace {

// The label and box one of the ten top-level widgets must have; an empty label also stands for a
// widget with no label, since the check maps a null label to "".
struct expected_widget {
  const char* label;
  int x, y, w, h;
};

}  // namespace

// Checks the window as editor_under_test builds it, before its loop runs: twelve children, of
// which ten fixed widgets in creation order, then the mode group, then the canvas, which is also
// the resizable widget.
TEST(EditorShell, MainWindowLayout) {
  FORMS_NEED_DISPLAY();
  fake_ui ui;
  editor_under_test t({"qor"});
  OFD_editeur& e = *t.ed;
  EXPECT_EQ(e.fenetre->w(), 880);
  EXPECT_EQ(e.fenetre->h(), 670);

  // creation order is the stacking order; the sheet comes last
  Fl_Widget* order[] = {e.vslider1, e.vslider2, e.hslider1, e.hslider2, e.zoom_moins, e.zoom_plus,
                        e.bandeau,  e.menu_file, e.menu_io, e.bouton_check};
  // Indexed like order, so boxes[4] is the "-" zoom button at 220,20, 30 by 30, and boxes[6] the
  // banner.
  const expected_widget boxes[] = {{"", 840, 60, 20, 570},    {"", 860, 60, 20, 590},
                                   {"", 10, 630, 830, 20},    {"", 10, 650, 850, 20},
                                   {"-", 220, 20, 30, 30},    {"+", 260, 20, 30, 30},
                                   {"", 340, 20, 190, 30},    {"File", 20, 20, 60, 30},
                                   {"I/O", 100, 20, 90, 30},  {"Check", 580, 20, 40, 30}};
  // Twelve is the ten listed widgets plus the mode group and the canvas widget.
  ASSERT_EQ(e.fenetre->children(), 12);
  for (int i = 0; i < 10; ++i) {
    Fl_Widget* w = e.fenetre->child(i);
    EXPECT_EQ(w, order[i]) << i;
    EXPECT_STREQ(w->label() ? w->label() : "", boxes[i].label) << i;
    EXPECT_EQ(w->x(), boxes[i].x) << i;
    EXPECT_EQ(w->y(), boxes[i].y) << i;
    EXPECT_EQ(w->w(), boxes[i].w) << i;
    EXPECT_EQ(w->h(), boxes[i].h) << i;
  }
  // Child 10 is a boxless group of four radio buttons, 30 pixels apart, so Ins sits at 660, Edit
  // at 690, Mov at 720 and Del at 750, each with a Ctrl+letter shortcut.
  Fl_Group* modes = e.fenetre->child(10)->as_group();
  ASSERT_NE(modes, nullptr);
  EXPECT_EQ(modes->x(), 655);
  EXPECT_EQ(modes->w(), 885);
  EXPECT_EQ(modes->h(), 55);
  EXPECT_EQ(modes->box(), FL_NO_BOX);
  ASSERT_EQ(modes->children(), 4);
  const char* mode_labels[] = {"Ins", "Edit", "Mov", "Del"};
  const int keys[] = {'i', 'e', 'm', 'd'};
  for (int i = 0; i < 4; ++i) {
    Fl_Button* b = static_cast<Fl_Button*>(modes->child(i));
    EXPECT_STREQ(b->label(), mode_labels[i]);
    EXPECT_EQ(b->type(), FL_RADIO_BUTTON);
    EXPECT_EQ(b->x(), 660 + 30 * i);
    EXPECT_EQ(b->labelsize(), 12);
    EXPECT_EQ(b->shortcut(), FL_CTRL + keys[i]);
  }
  EXPECT_EQ(e.fenetre->child(11), e.canevas->fl_xforms_objet());
  EXPECT_EQ(e.fenetre->resizable(), e.canevas->fl_xforms_objet());
  EXPECT_EQ(e.canevas->fl_xforms_objet()->x(), 10);
  EXPECT_EQ(e.canevas->fl_xforms_objet()->h(), 570);
  EXPECT_EQ(e.canevas->zoom, 0);  // the start-up zoom comes with activation

  EXPECT_EQ(e.vslider1->type(), FL_VERT_NICE_SLIDER);
  EXPECT_EQ(e.hslider2->type(), FL_HOR_NICE_SLIDER);
  EXPECT_EQ(e.vslider2->maximum(), 10000);
  EXPECT_EQ(e.hslider1->maximum(), 1000);
  EXPECT_EQ(e.zoom_moins->type(), FL_TOGGLE_BUTTON);
  EXPECT_EQ(e.zoom_plus->shortcut(), FL_CTRL + '+');
  EXPECT_EQ(e.zoom_plus->labelfont(), 8);
  EXPECT_EQ(e.bouton_check->labelsize(), 12);
  // The banner text starts with the program name passed as the first argument, "qor" here.
  EXPECT_STREQ(e.bandeau->value(), "qor  Grafcet Editor v.1.2.5");
  EXPECT_EQ(e.bandeau->box(), FL_FLAT_BOX);
  EXPECT_EQ(e.bandeau->color(), 49u);

  // every widget feeds the forms queue: none has a callback of its own
  for (int i = 0; i < 11; ++i) {
    // Index 11, the canvas, is left out; the mode group at 10 is checked here and its four buttons
    // on the next line.
    Fl_Widget* w = e.fenetre->child(i);
    EXPECT_EQ(w->callback(), Fl_Widget::default_callback) << i;
  }
  for (int i = 0; i < 4; ++i) EXPECT_EQ(modes->child(i)->callback(), Fl_Widget::default_callback);

  // Paired with file_pos: entries 0, 6, 7, 8 and 9 of the menu array. The Export submenu opens at
  // 3 and its items follow from 4, so the label-less entry at 7 closes that submenu, as FLTK menu
  // arrays require, and Quit ends up at 9.
  const char* file_items[] = {"  New  ",         " pdf real size ", nullptr, " About ",
                              "  Quit  "};
  const int file_pos[] = {0, 6, 7, 8, 9};
  EXPECT_STREQ(e.menu_file->menu()[1].label(), "  Load  ");
  EXPECT_STREQ(e.menu_file->menu()[3].label(), "  Export");
  EXPECT_TRUE(e.menu_file->menu()[3].submenu());
  EXPECT_STREQ(e.menu_file->menu()[4].label(), " pdf portrait ");
  for (int i = 0; i < 5; ++i) {
    const char* got = e.menu_file->menu()[file_pos[i]].label();
    if (file_items[i])
      EXPECT_STREQ(got, file_items[i]);
    else
      EXPECT_EQ(got, nullptr);
  }
  EXPECT_STREQ(e.menu_io->menu()[0].label(), "  Inputs  ");
  EXPECT_STREQ(e.menu_io->menu()[1].label(), "  Outputs ");
  EXPECT_STREQ(e.menu_io->menu()[2].label(), " Assertions ");
}

// Each script step runs from the polled main loop. A step returning false is retried on a later
// poll, so the step after an action can wait until the loop has dispatched that action.
TEST(EditorShell, LoopDispatchesZoomSlidersModesNewAndQuit) {
  FORMS_NEED_DISPLAY();
  fake_ui ui;
  editor_under_test t({"qor"});
  OFD_editeur& e = *t.ed;
  ui_script script({
      [&] {
        // After activation the window is shown under the program name, with zoom 30 and mode 1,
        // Ins pressed; the sliders are set first so that the rescaling caused by the zoom can be
        // checked.
        EXPECT_TRUE(e.fenetre->shown());
        EXPECT_STREQ(e.fenetre->label(), "qor");
        EXPECT_EQ(e.canevas->zoom, 30);
        EXPECT_EQ(e.canevas->mode, 1);
        EXPECT_EQ(e.bouton_ins->value(), 1);
        e.hslider1->value(300);
        e.vslider2->value(60);
        e.zoom_plus->value(1);
        e.zoom_plus->do_callback();
        return true;
      },
      [&] {
        if (e.canevas->zoom != 40) return false;  // each step waits for the loop to dispatch
        EXPECT_EQ(e.zoom_plus->value(), 0);
        // Going from zoom 30 to 40 scales the slider values by 40/30: 300 becomes 400 and 60
        // becomes 80.
        EXPECT_DOUBLE_EQ(e.hslider1->value(), 400);
        EXPECT_DOUBLE_EQ(e.vslider2->value(), 80);
        EXPECT_EQ(e.canevas->decalage_x, 0);  // offsets wait for a slider move
        e.zoom_plus->do_callback();
        return true;
      },
      [&] {
        e.zoom_plus->do_callback();  // 50: the end of the table
        return true;
      },
      [&] {
        // Going from 40 to 50 scales hslider1 again, from 400 to 500.
        if (e.canevas->zoom != 50) return false;
        EXPECT_DOUBLE_EQ(e.hslider1->value(), 500);
        // A further press at 50 leaves the zoom as it is, so the next step waits for the button to
        // be released instead.
        e.zoom_plus->do_callback();
        return true;
      },
      [&] {
        if (e.zoom_plus->value() != 0) return false;
        EXPECT_EQ(e.canevas->zoom, 50);
        EXPECT_DOUBLE_EQ(e.hslider1->value(), 500);  // unchanged at the end
        // The expected x offset of 11000 is hslider1's 1000 plus hslider2's 10000.
        e.hslider1->value(1000);
        e.hslider2->value(10000);
        e.hslider2->do_callback();
        return true;
      },
      [&] {
        if (e.canevas->decalage_x != 11000) return false;
        // 12.9 plus 0 gives a y offset of 12, the fraction being dropped.
        e.vslider1->value(12.9);
        e.vslider2->value(0);
        e.vslider1->do_callback();
        return true;
      },
      [&] {
        if (e.canevas->decalage_y != 12) return false;
        // Mov is the third mode; being a radio button, it clears Ins.
        e.bouton_mov->do_callback();
        return true;
      },
      [&] {
        if (e.canevas->mode != 3) return false;
        EXPECT_EQ(e.bouton_mov->value(), 1);
        EXPECT_EQ(e.bouton_ins->value(), 0);
        // A module name is set so that New can be seen to clear it.
        e.canevas->grafcet.nom_module = "before";
        e.menu_file->picked(&e.menu_file->menu()[0]);  // New
        return true;
      },
      [&] {
        // New resets the chart, the mode, the offsets and the mode buttons but keeps zoom 50; the
        // child count shows that no widget was added to the window.
        if (e.canevas->grafcet.mon_nom_module() != "") return false;
        EXPECT_EQ(e.canevas->zoom, 50);  // the current zoom, not the start-up one
        EXPECT_EQ(e.canevas->mode, 1);
        EXPECT_EQ(e.canevas->decalage_x, 0);
        EXPECT_EQ(e.bouton_ins->value(), 1);
        EXPECT_EQ(e.bouton_mov->value(), 0);
        EXPECT_EQ(e.fenetre->children(), 12);
        e.menu_file->picked(&e.menu_file->menu()[3]);  // the submenu title: nothing
        return true;
      },
      [&] {
        e.menu_file->picked(&e.menu_file->menu()[9]);  // Quit
        return true;
      },
  });
  // run returns once Quit has hidden the window; the script must have ended before its watchdog,
  // and the editor must have shown no message.
  t.run();
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(script.timed_out());
  EXPECT_FALSE(e.fenetre->shown());
  EXPECT_TRUE(ui.log.said.empty());
}

// Walks the zoom table downwards from the start-up value: each press of "-" moves one entry, and
// presses at the first entry change nothing.
TEST(EditorShell, ZoomOutStopsAtTheFirstEntry) {
  FORMS_NEED_DISPLAY();
  fake_ui ui;
  editor_under_test t({"qor"});
  OFD_editeur& e = *t.ed;
  int presses = 0;
  ui_script script({
      [&] {
        // A horizontal slider value, used below to check the rescaling against the start-up zoom
        // of 30.
        e.hslider2->value(800);
        return true;
      },
      [&] {
        // 30 -> 25 -> 20 -> 15 -> 10 -> 8 -> 5, then twice more at 5
        const int zooms[] = {25, 20, 15, 10, 8, 5, 5, 5};
        // The step repeats itself through presses: each call first checks the zoom left by the
        // previous press, then presses again and returns false, and only after eight presses does
        // it let the script go on.
        if (presses > 0 && e.canevas->zoom != zooms[presses - 1]) return false;
        if (presses < 8) {
          e.zoom_moins->value(1);
          e.zoom_moins->do_callback();
          presses++;
          return false;
        }
        return true;
      },
      [&] {
        if (e.canevas->zoom != 5 || e.zoom_moins->value() != 0) return false;
        // At zoom 5 the value is 800 scaled by 5/30, about 133.33; the two presses at 5 did not
        // rescale it again.
        EXPECT_NEAR(e.hslider2->value(), 800.0 * 5 / 30, 1e-9);
        e.zoom_plus->do_callback();
        return true;
      },
      [&] {
        // One step up from 5 is 8, so the value becomes 800 scaled by 8/30, about 213.33.
        if (e.canevas->zoom != 8) return false;
        EXPECT_NEAR(e.hslider2->value(), 800.0 * 8 / 30, 1e-9);
        Fl::handle(FL_CLOSE, e.fenetre);  // closed from the title bar
        return true;
      },
  });
  t.run();
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(script.timed_out());
}

namespace {

// The Escape key pressed on a window, through the toolkit's dispatch.
void escape(Fl_Window* w) {
  // Static, so the text pointer handed to the toolkit stays valid after the call returns.
  static char text[] = "\033";
  Fl::e_keysym = FL_Escape;
  Fl::e_text = text;
  Fl::e_length = 1;
  // No modifier is held, so this is plain Escape and matches no Ctrl shortcut.
  Fl::e_state = 0;
  Fl::handle(FL_KEYBOARD, w);
}

}  // namespace

// Escape on the main window neither closes it nor touches the chart, while Escape on a modal
// dialog cancels that dialog and gives focus back to the main window.
TEST(EditorShell, EscapeClosesADialogButNotTheMainWindow) {
  FORMS_NEED_DISPLAY();
  fake_ui ui;
  editor_under_test t({"qor"});
  OFD_editeur& e = *t.ed;
  ui_script script({
      [&] {
        e.canevas->grafcet.nom_module = "work";
        escape(e.fenetre);
        return true;
      },
      [&] {
        EXPECT_TRUE(e.fenetre->shown());
        e.menu_io->picked(&e.menu_io->menu()[0]);  // the inputs dialog
        return true;
      },
      [&] {
        // Waits until the inputs dialog has become the modal window.
        Fl_Window* d = Fl::modal();
        if (!d || d == e.fenetre) return false;
        escape(d);  // cancels it
        return true;
      },
      [&] {
        // The main window is modal and active again only once the dialog has been closed.
        if (Fl::modal() != e.fenetre || !e.fenetre->active()) return false;
        escape(e.fenetre);
        return true;
      },
      [&] {
        EXPECT_TRUE(e.fenetre->shown());
        EXPECT_EQ(e.canevas->grafcet.nom_module, "work");
        Fl::handle(FL_CLOSE, e.fenetre);  // the title bar still closes it
        return true;
      },
  });
  t.run();
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(script.timed_out());
  EXPECT_FALSE(e.fenetre->shown());
  EXPECT_TRUE(ui.log.said.empty());
}

// Each row starts the editor with one argument and checks the number of steps loaded and the
// single message shown. A message is logged as its fields joined by '|'.
TEST(EditorShell, CommandLineLoadsAChartOrSaysItIsMissing) {
  FORMS_NEED_DISPLAY();
  editor_test::temp_dir d;
  ASSERT_EQ(mkfifo((d / "pipe.gt").c_str(), 0644), 0);  // nobody writes into it
  ASSERT_EQ(symlink("/dev/zero", (d / "zero.gt").c_str()), 0);  // never ends
  struct row {
    std::string arg;
    int steps;
    std::string said;
  };
  // The example chart holds two steps; a failed load leaves an empty chart.
  const row rows[] = {
      {editor_test::example_chart(), 2, ""},
      {"/nonexistent/qor/missing.gt", 0, "message||FILE NOT FOUND!|"},
      {"-V", 0, "message||FILE NOT FOUND!|"},  // only "-v" itself is the version switch
      {d / "pipe.gt", 0, "message|CANNOT READ FILE!|" + (d / "pipe.gt") + "|Not a regular file"},
      {d / "zero.gt", 0, "message|CANNOT READ FILE!|" + (d / "zero.gt") + "|Not a regular file"},
  };
  for (const row& r : rows) {
    fake_ui ui;
    editor_under_test t({"qor", r.arg});
    OFD_editeur& e = *t.ed;
    ui_script script({[&] {
      EXPECT_EQ(e.canevas->grafcet.nb_etapes, r.steps) << r.arg;
      EXPECT_EQ(e.canevas->zoom, 30);
      e.menu_file->picked(&e.menu_file->menu()[9]);
      return true;
    }});
    // the script's own watchdog needs a polled loop, which a blocked load never reaches
    forms_test::arm_bound(15, "qor " + r.arg + " never reached its main loop");
    t.run();
    forms_test::arm_test_bound();
    EXPECT_TRUE(script.finished()) << r.arg;
    if (r.said.empty())
      EXPECT_TRUE(ui.log.said.empty()) << r.arg;
    else
      EXPECT_EQ(ui.log.said, std::vector<std::string>{r.said}) << r.arg;
    // The "-V" run may leave a log file named after its argument in the working directory; it is
    // removed here.
    if (r.arg == "-V") std::remove("-V.log");
  }
}

// "-nokbd" is taken by the toolkit, so no chart is loaded, no message is shown and no log file
// named after it is written.
TEST(EditorShell, ToolkitSwitchAloneLeavesNoArgument) {
  FORMS_NEED_DISPLAY();
  fake_ui ui;
  editor_under_test t({"qor", "-nokbd"});
  OFD_editeur& e = *t.ed;
  ui_script script({[&] {
    EXPECT_EQ(e.canevas->grafcet.nb_etapes, 0);
    e.menu_file->picked(&e.menu_file->menu()[9]);
    return true;
  }});
  t.run();
  EXPECT_TRUE(script.finished());
  EXPECT_TRUE(ui.log.said.empty());
  EXPECT_FALSE(editor_test::exists("-nokbd.log"));
}

// The threadsafe style re-runs the test binary in the child process. The regular expressions are
// anchored, so the error stream must hold exactly the version line or the usage text, and the exit
// status must be 0.
TEST(EditorShellDeathTest, VersionAndHelpExitWithStatusZero) {
  FORMS_NEED_DISPLAY();
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct row {
    const char* arg;
    const char* err;  // the whole error stream, as a regular expression
  };
  const row rows[] = {
      {"-v", "^qor version: 1\\.2\\.5\n$"},
      {"-h", "^qor <file\\.gt>\n\n  or qor -v\n  or qor -h\n\n  -v: version\n  -h: this help\n\n$"}};
  for (const row& r : rows) {
    EXPECT_EXIT(
        {
          fake_ui ui;
          editor_under_test t({"qor", r.arg});
          t.run();
        },
        testing::ExitedWithCode(0), r.err)
        << r.arg;
  }
}
