/*
 * Opens each editor dialog while a main window is up, then, from a ui_script whose steps act in
 * order, sends a close to the main window, hides it, and presses the dialog's OK button. The first
 * step returns true only once a modal window exists, so the later steps run while the dialog is
 * modal. Each dialog must still return 1, and the canvas must no longer be drawable. A second case
 * drives the whole editor through its own activation and I/O menu, hiding the editor window while
 * the outputs dialog is open, and checks the entered signal reaches the outputs table.
 */
#include <gtest/gtest.h>

#include <functional>

#include <FL/Fl_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Button.H>

#include "dialog_test_support.h"
#include "qor_interface.h"
#include "visugrafcet_forms.h"

using dialog_test::decl;
using forms_test::find_label;
using forms_test::find_type;
using forms_test::ui_script;

// The main window goes away while a dialog is open: the title-bar close is
// refused while the dialog is modal, and a window hidden anyway leaves the
// dialog running; it ends normally and nothing draws into the hidden window.
TEST(DialogsMainClosed, EveryDialogEndsNormallyWithTheMainWindowGone) {
  FORMS_NEED_DISPLAY();
  dialog_test::messages msgs;
  // Each entry opens one dialog on the given main window and returns its activation result. The
  // step form gets a step named "1" and empty I/O tables.
  const std::vector<std::function<int(dialog_test::main_window&)>> dialogs = {
      [](dialog_test::main_window& m) {
        tpen_etape s;
        s.nom = "1";
        OFD_step_form f(m.window, s);
        return f.activation(0, nullptr, 0, nullptr);
      },
      [](dialog_test::main_window& m) {
        OFD_trans_form f(m.window, tpen_transition());
        return f.activation(m.canvas);
      },
      [](dialog_test::main_window& m) { return m.canvas.inputs_handling(); },
      [](dialog_test::main_window& m) { return m.canvas.outputs_handling(); },
      [](dialog_test::main_window& m) { return m.canvas.assertions_handling(); },
  };
  for (std::size_t i = 0; i < dialogs.size(); ++i) {
    dialog_test::main_window m;
    bool refused = false;
    ui_script script({[]() { return Fl::modal() != nullptr; },
                      [&]() {
                        Fl::handle(FL_CLOSE, m.window);
                        return true;
                      },
                      [&]() {
                        // The close counts as refused only if the main window is still shown and
                        // the dialog is still modal after it. The window is then hidden directly.
                        refused = m.window->shown() && Fl::modal() != nullptr;
                        m.window->hide();
                        return true;
                      },
                      []() {
                        // The dialogs label their confirm button either "Ok" or "OK", so both
                        // labels are tried.
                        Fl_Widget* ok = find_label(Fl::modal(), "Ok");
                        if (!ok) ok = find_label(Fl::modal(), "OK");
                        ok->do_callback();
                        return true;
                      }});
    dialog_test::captured_cerr err;
    EXPECT_EQ(dialogs[i](m), 1) << i;
    EXPECT_TRUE(script.finished()) << i;
    EXPECT_TRUE(refused) << i;
    EXPECT_FALSE(m.window->shown()) << i;
    // what the canvas does after an edit
    if (m.canvas.drawable()) m.canvas.xforms_redraw(m.canvas.zoom);
    // With the main window hidden, the canvas reports itself undrawable, so no drawing reaches the
    // hidden window.
    EXPECT_FALSE(m.canvas.drawable()) << i;
  }
}

// The same through the editor's own loop and I/O menu: the loop ends after
// the dialog, and the outputs were replaced.
TEST(DialogsMainClosed, EditorLoopEndsAfterTheOutputsDialog) {
  FORMS_NEED_DISPLAY();
  static char name[] = "qor";
  static char* argv[] = {name, nullptr};
  // The editor is built on the heap, and its canvas and window are deleted one by one before it at
  // the end.
  OFD_editeur* ed = new OFD_editeur(1, argv, "1.2.5");
  ui_script script({[&]() { return ed->fenetre->shown(); },
                    [&]() {
                      // Picks the I/O menu's second item, which opens the "OUTPUTS monitor" that
                      // the next step waits for.
                      ed->menu_io->picked(&ed->menu_io->menu()[1]);
                      return true;
                    },
                    []() { return Fl::modal() != nullptr && find_label(Fl::modal(), "OUTPUTS monitor"); },
                    []() {
                      find_type<Fl_Input>(Fl::modal())->value("o1");
                      find_label(Fl::modal(), "add signal")->do_callback();
                      return true;
                    },
                    [&]() {
                      // Hides the editor window while the outputs dialog is modal. The loop must
                      // still end once OK closes the dialog.
                      ed->fenetre->hide();
                      return true;
                    },
                    []() {
                      find_label(Fl::modal(), "OK")->do_callback();
                      return true;
                    }});
  dialog_test::captured_cerr err;
  ed->activation(1, argv, "1.2.5");
  EXPECT_TRUE(script.finished());
  EXPECT_FALSE(script.timed_out());
  // The outputs table now holds only the signal added in the dialog.
  ASSERT_EQ(ed->canevas->grafcet.nb_outputs, 1);
  EXPECT_EQ(ed->canevas->grafcet.table_outputs[0].nom(), "o1");
  delete ed->canevas;
  delete ed->fenetre;
  delete ed;
}
