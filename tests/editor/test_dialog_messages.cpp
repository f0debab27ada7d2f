// The editor's dialogs with the real message boxes: the texts they show and
// the lines of their lists appear as written, '@' included, and a box stays
// within the screen.
#include <gtest/gtest.h>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Input.H>

#include "dialog_test_support.h"
#include "message_test_support.h"
#include "visugrafcet_forms.h"

using dialog_test::decl;
using forms_test::joined;
using forms_test::read_message;
using forms_test::shown_message;
using forms_test::ui_script;

TEST(DialogMessages, StepTransitionAndSignalMessages) {
  FORMS_NEED_DISPLAY();
  qor_ui::reset();
  // The 3000-character text ending in '@' checks two things: a long refusal is drawn whole, and a
  // trailing '@' is not read as the start of an FLTK label symbol.
  const std::string long_part = std::string(3000, 'x') + "@";
  const std::string refused =
      long_part + "\nis not a CORRECT EXPRESSION\n(missing operator or undefined variable in the I/O list)";
  const std::string forbidden =
      "Forbidden char in I/O signal: a double quote, - / @ ^ |, a tab or a non-ASCII character!";
  // Each row pairs a dialog with the exact text its message box must draw.
  struct row {
    const char* dialog;
    std::string text;  // what the box must show
  } rows[] = {
      {"step", "mot@clef\n\nNOT FOUND in outputs table: deleted !"},
      {"transition", refused},
      {"signal", forbidden},
  };
  for (const row& r : rows) {
    const std::string name = r.dialog;
    dialog_test::main_window m;
    tpen_fichier& g = m.canvas.grafcet;
    dialog_test::set_table(g.nb_inputs, g.table_inputs, {decl("bool", "a")});
    dialog_test::set_table(g.nb_outputs, g.table_outputs, {decl("bool", "motor")});
    shown_message seen;
    if (name == "step") {
      OFD_step_form form(m.window, tpen_etape(2, 1, 2, 2, nullptr));
      // The first scripted step acts only once the form is shown. It types an action name missing
      // from the outputs table and presses OK, and read_message then captures the box that
      // follows.
      ui_script script({[&] {
                          if (!form.window->shown()) return false;
                          form.noms_actions[0]->value("mot@clef");
                          form.bouton_ok->do_callback();
                          return true;
                        },
                        read_message(seen, form.window)});
      // The step is still accepted (1), with the unknown action dropped, as the expected message
      // says.
      EXPECT_EQ(form.activation(g.nb_inputs, g.table_inputs, g.nb_outputs, g.table_outputs), 1);
      EXPECT_FALSE(script.timed_out());
    } else if (name == "transition") {
      OFD_trans_form form(m.window, tpen_transition(2, 4, 1));
      ui_script script({[&] {
                          if (!form.window->shown()) return false;
                          form.booleen->value(long_part.c_str());
                          form.bouton_ok->do_callback();
                          return true;
                        },
                        read_message(seen, form.window)});
      dialog_test::captured_cerr trace;  // the checker's tokens
      EXPECT_EQ(form.activation(m.canvas), 1);
      EXPECT_FALSE(script.timed_out());
    } else {
      // The signal form refuses "a@b", so the script ends with Cancel and activation returns 0
      // instead of 1.
      OFD_IO_form form(m.window, "INPUTS", 0, nullptr);
      ui_script script({[&] {
                          if (!form.window->shown()) return false;
                          form.nom->value("a@b");
                          form.bouton_add->do_callback();
                          return true;
                        },
                        read_message(seen, form.window),
                        [&] {
                          form.bouton_cancel->do_callback();
                          return true;
                        }});
      EXPECT_EQ(form.activation(), 0);
      EXPECT_FALSE(script.timed_out());
    }
    // A false symbol flag means the '@' was drawn as plain text. A width no larger than Fl::w()
    // keeps the box, even with the 3000-character line, inside the screen.
    EXPECT_TRUE(seen.seen) << name;
    EXPECT_EQ(seen.drawn, joined(r.text)) << name;
    EXPECT_FALSE(seen.symbol) << name;
    EXPECT_LE(seen.width, Fl::w()) << name;
  }
}

TEST(DialogMessages, AssertionLinesAreShownAsWritten) {
  FORMS_NEED_DISPLAY();
  dialog_test::main_window m;
  const std::string table[] = {"@b bold", "", "@C1 a@b"};  // an empty one from a file
  OFD_ASSERTION_form form(m.window, "ASSERTIONS", 3, table);
  std::string drawn;
  // While the form is shown, the list is drawn once into a recorder. The text of each "text '...'"
  // call is kept, each followed by '|'.
  ui_script script({[&] {
    if (!form.window->shown()) return false;
    form.window->make_current();
    form.liste->damage(FL_DAMAGE_ALL);
    {
      forms_test::recording r;
      static_cast<Fl_Widget*>(form.liste)->draw();
      for (const std::string& c : r.rec.calls)
        if (c.rfind("text '", 0) == 0) drawn += c.substr(6, c.rfind('\'') - 6) + "|";
    }
    form.bouton_ok->do_callback();
    return true;
  }});
  dialog_test::captured_cerr err;
  EXPECT_EQ(form.activation(m.canvas), 1);
  EXPECT_FALSE(script.timed_out());
  // The empty entry produces no text call, so only two lines are drawn, each with its '@' codes
  // kept as written.
  EXPECT_EQ(drawn, "@b bold|@C1 a@b|");
  // value() still returns all three entries in their order, the empty one included.
  EXPECT_EQ(*form.value(), (std::list<std::string>{"@b bold", "", "@C1 a@b"}));
}
