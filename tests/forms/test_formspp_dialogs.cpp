// Common dialogs, driven from toolkit timeouts while they are open.
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "formspp.h"
#include "message_test_support.h"

#include <FL/Fl_Input.H>

#include <cfloat>
#include <climits>
#include <cstdio>

using forms_test::find_label;
using forms_test::joined;
using forms_test::read_message;
using forms_test::shown_message;
using forms_test::find_type;
using forms_test::press;
using forms_test::ui_script;

namespace {

// What the open dialog showed, filled in by the script's steps.
struct seen {
  bool prompt_found = false;
  std::string offered;
};

// Waits for a dialog showing the text, notes what its input field offers.
ui_script::step look(seen& s, const std::string& text) {
  // The step reports false until a modal window showing the text is open, and true once it has
  // recorded what that window offers.
  return [&s, text] {
    Fl_Window* d = Fl::modal();
    if (!d || !find_label(d, text)) return false;
    s.prompt_found = true;
    // The input's value can be null, so it is stored as an empty string. A dialog with no input
    // field leaves offered as it was.
    if (Fl_Input* in = find_type<Fl_Input>(d)) s.offered = in->value() ? in->value() : "";
    return true;
  };
}

// Types the text into the open dialog's input and presses OK. The step reports false while no
// modal window has an input field, and otherwise reports whether the press found an OK button.
ui_script::step answer(const std::string& text) {
  return [text] {
    Fl_Input* in = find_type<Fl_Input>(Fl::modal());
    if (!in) return false;
    in->value(text.c_str());
    return press("OK");
  };
}

ui_script::step close_dialog() {
  return [] {
    if (!Fl::modal()) return false;
    // Sends FL_CLOSE to the modal window, as a window close from outside the dialog would. The
    // tests below expect this to answer like No or Cancel.
    Fl::handle(FL_CLOSE, Fl::modal());
    return true;
  };
}

// Each wrapper that shows a text in a message box, given that text.
struct wrapper {
  const char* name;
  // Takes the text by reference so each entry can pass it on to its own call with that call's own
  // extra argument.
  void (*show)(const std::string&);
};
// One entry per dialog call, so the at-sign and line-break tests run against every kind of box.
// The fixed second arguments (0, "@offered", 3, 1.5) only fill the other fields.
const wrapper wrappers[] = {
    {"message", [](const std::string& t) { fl_show_Smessages(t); }},
    {"alert", [](const std::string& t) { fl_show_Salert(t); }},
    {"question", [](const std::string& t) { fl_show_Squestion(t, 0); }},
    {"input", [](const std::string& t) { fl_show_Sinput(t, "@offered"); }},
    {"int", [](const std::string& t) { fl_show_int(t.c_str(), 3); }},
    {"double", [](const std::string& t) { fl_show_double(t, 1.5); }},
};

// The script's one step reads the box into m while w.show blocks in the dialog. So m is only
// filled if the dialog opened before the script timed out.
shown_message shown_by(const wrapper& w, const std::string& text) {
  shown_message m;
  ui_script script({read_message(m)});
  w.show(text);
  EXPECT_FALSE(script.timed_out()) << w.name;
  EXPECT_TRUE(m.seen) << w.name;
  return m;
}

// The lines of a text.
std::vector<std::string> lines_of(const std::string& s) {
  // Starts with one empty line, so "" gives one empty line and a trailing '\n' gives an empty last
  // line. For "a\nb", v ends as {"a", "b"}.
  std::vector<std::string> v(1);
  for (char c : s) {
    if (c == '\n')
      v.emplace_back();
    else
      v.back() += c;
  }
  return v;
}

std::string lf(double v) {
  // 400 characters hold any double in %lf form. -DBL_MAX takes a sign, 309 integer digits, a point
  // and six decimals, which is 317 characters.
  char buf[400];
  std::snprintf(buf, sizeof buf, "%lf", v);
  return buf;
}

}  // namespace

TEST(Dialogs, MessagesAreShownVerbatim) {
  FORMS_NEED_DISPLAY();
  // Percent sequences and a newline must appear unchanged, so the text is shown as written rather
  // than read as a format.
  const std::string texts[] = {"100% done", "%s %d %n%%", "line 1\nline 2"};
  for (const std::string& t : texts) {
    seen s;
    ui_script script({look(s, t), [] { return press("Close"); }});
    fl_show_Smessages(t);
    EXPECT_FALSE(script.timed_out()) << t;
    EXPECT_TRUE(s.prompt_found) << t;
  }
  seen s;
  ui_script script({look(s, "50% alert"), [] { return press("Close"); }});
  fl_show_Salert("50% alert");
  EXPECT_FALSE(script.timed_out());
  EXPECT_TRUE(s.prompt_found);
}

TEST(Dialogs, AboutNamesTheProgramAndVersion) {
  FORMS_NEED_DISPLAY();
  std::string shown;
  // Finds any widget in the modal window whose label holds the version string, and keeps that
  // whole label to check the program name in it.
  ui_script script({[&] {
                      Fl_Window* d = Fl::modal();
                      if (!d) return false;
                      Fl_Widget* m = forms_test::find_widget(d, [](Fl_Widget* w) {
                        return w->label() && std::string(w->label()).find("1.2.5") != std::string::npos;
                      });
                      if (m) shown = m->label();
                      return m != nullptr;
                    },
                    [] { return press("Close"); }});
  fl_show_ms();
  EXPECT_FALSE(script.timed_out());
  EXPECT_NE(shown.find("qor"), std::string::npos) << shown;
}

TEST(Dialogs, Question) {
  FORMS_NEED_DISPLAY();
  struct Case {
    const char* action;
    int expected;
  } cases[] = {{"Yes", 1}, {"No", 0}, {"close", 0}};
  for (const Case& c : cases) {
    seen s;
    std::string action = c.action;
    ui_script script({look(s, "Delete 100% of it?"),
                      action == "close" ? close_dialog() : [action] { return press(action); }});
    EXPECT_EQ(fl_show_Squestion("Delete 100% of it?", 7), c.expected) << c.action;
    EXPECT_FALSE(script.timed_out()) << c.action;
    EXPECT_TRUE(s.prompt_found);
  }
}

TEST(Dialogs, TextInput) {
  FORMS_NEED_DISPLAY();
  {
    seen s;
    ui_script script({look(s, "Name (50%):"), answer("X1 + %d")});
    // Both the prompt and the offered value hold percent signs, and they must appear as given. The
    // answer typed with "%d" comes back unchanged.
    EXPECT_EQ(fl_show_Sinput("Name (50%):", "old %s"), "X1 + %d");
    EXPECT_FALSE(script.timed_out());
    EXPECT_EQ(s.offered, "old %s");
  }
  {
    ui_script script({[] { return press("Cancel"); }});
    // Cancel returns an empty string, not the offered "old".
    EXPECT_EQ(fl_show_Sinput("Name:", "old"), "");
    EXPECT_FALSE(script.timed_out());
  }
  {
    ui_script script({close_dialog()});
    EXPECT_EQ(fl_show_Sinput("Name:", "old"), "");
    EXPECT_FALSE(script.timed_out());
  }
}

TEST(Dialogs, IntInput) {
  FORMS_NEED_DISPLAY();
  struct Case {
    const char* answer;  // null: cancel
    int offered, expected;
  } cases[] = {
      {nullptr, 7, 7},          {"12", 7, 12},
      {" -3 apples", 7, -3},    {"abc", 7, 7},  // no number: the value offered
      {"", 7, 7},               {"99999999999", 7, INT_MAX},
      {"-99999999999", 7, INT_MIN}, {"0x10", 5, 0},
      {nullptr, INT_MIN, INT_MIN},
  };
  for (const Case& c : cases) {
    seen s;
    ui_script script({look(s, "Zoom %:"), c.answer ? answer(c.answer) : [] { return press("Cancel"); }});
    // Cancel, text with no leading number and an empty answer all give back the offered value.
    // Leading blanks are skipped, parsing stops at the first non-digit ("0x10" gives 0), and
    // out-of-range numbers clamp to INT_MAX or INT_MIN.
    EXPECT_EQ(fl_show_int("Zoom %:", c.offered), c.expected) << (c.answer ? c.answer : "cancel");
    EXPECT_FALSE(script.timed_out());
    // The field offers the value in decimal, so INT_MIN shows as "-2147483648".
    EXPECT_EQ(s.offered, std::to_string(c.offered));
  }
}

TEST(Dialogs, DoubleInput) {
  FORMS_NEED_DISPLAY();
  struct Case {
    const char* answer;  // null: cancel
    double offered, expected;
  } cases[] = {
      {nullptr, 2.5, 2.5},   {"12.25", 2.5, 12.25}, {"1e3", 2.5, 1000.0},
      {"abc", 2.5, 2.5},     {"  -0.5x", 2.5, -0.5},
      {"7", 1e300, 7.0},     {nullptr, -DBL_MAX, -DBL_MAX},  // far beyond 80 characters
  };
  for (const Case& c : cases) {
    seen s;
    ui_script script({look(s, "Scale %:"), c.answer ? answer(c.answer) : [] { return press("Cancel"); }});
    EXPECT_EQ(fl_show_double(std::string("Scale %:"), c.offered), c.expected)
        << (c.answer ? c.answer : "cancel");
    EXPECT_FALSE(script.timed_out());
    // The field offers the value in %lf form, so 2.5 shows as "2.500000" and -DBL_MAX as its full
    // 317-character expansion.
    EXPECT_EQ(s.offered, lf(c.offered));
  }
  {
    seen s;
    ui_script script({look(s, "plain"), close_dialog()});
    // Closing the window returns the offered value, as Cancel does.
    EXPECT_EQ(fl_show_double("plain", 2.5), 2.5);
    EXPECT_EQ(s.offered, "2.500000");
  }
  {
    ui_script script({answer("4")});
    // The cast picks the const char* overload. A null prompt still opens a dialog with an input
    // field, and the typed "4" is returned.
    EXPECT_EQ(fl_show_double(static_cast<const char*>(nullptr), 1.0), 4.0);
    EXPECT_FALSE(script.timed_out());
  }
}

TEST(Dialogs, AtSignsAreShownAsWritten) {
  FORMS_NEED_DISPLAY();
  struct Case {
    std::string text, label;
  } cases[] = {
      {"a@b", "a@@b"},
      {"@fish", "@@fish"},
      {"\"x@y\"\n is not a CORRECT EXPRESSION", "\"x@@y\"\n is not a CORRECT EXPRESSION"},
      {"a double quote, - / @ ^ |, a tab", "a double quote, - / @@ ^ |, a tab"},
      {"mot@clef\n\nNOT FOUND", "mot@@clef\n\nNOT FOUND"},
      {"ends with @", "ends with @@"},
      {"@@ and @@@", "@@@@ and @@@@@@"},
  };
  for (const wrapper& w : wrappers) {
    for (const Case& c : cases) {
      const shown_message m = shown_by(w, c.text);
      // Every at-sign is doubled in the label, so the toolkit draws it as a plain character rather
      // than starting a symbol. "@@" becomes "@@@@".
      EXPECT_EQ(m.label, c.label) << w.name << ": " << c.text;
      EXPECT_EQ(m.drawn, joined(c.text)) << w.name << ": " << c.text;
      EXPECT_FALSE(m.symbol) << w.name << ": " << c.text;
    }
  }
}

TEST(Dialogs, LongLinesAreBrokenWithinTheScreen) {
  FORMS_NEED_DISPLAY();
  std::string words, accents, ats;
  // 400 short words give a text with blanks to break at. The é run and the "abcdefghi@" run have
  // none, so those lines must be cut mid-word.
  for (int i = 0; i < 400; i++) words += "word" + std::to_string(i) + " ";
  for (int i = 0; i < 1500; i++) accents += "\xc3\xa9";  // é
  for (int i = 0; i < 300; i++) ats += "abcdefghi@";
  const struct Case {
    std::string text;
    bool blanks;  // broken only after blanks
  } cases[] = {
      {std::string(3000, 'x'), false},
      {words, true},
      {accents, false},
      {"refused:\n" + ats + "\nis not a CORRECT EXPRESSION", false},
      {"  " + std::string(2000, 'y') + " tail", false},
  };
  for (const wrapper& w : wrappers) {
    for (const Case& c : cases) {
      const std::string name = std::string(w.name) + ": " + c.text.substr(0, 12);
      const shown_message m = shown_by(w, c.text);
      // The box may be no wider than the screen.
      EXPECT_LE(m.width, Fl::w()) << name;
      EXPECT_EQ(m.drawn, joined(c.text)) << name;  // no character lost
      EXPECT_FALSE(m.symbol) << name;
      const std::vector<std::string> lines = lines_of(m.label);
      // More label lines than text lines means at least one break was inserted.
      EXPECT_GT(lines.size(), lines_of(c.text).size()) << name;
      for (std::size_t i = 0; i < lines.size(); i++) {
        ASSERT_FALSE(lines[i].empty()) << name << " line " << i;
        // No line may start with a UTF-8 continuation byte, so a break never splits a two-byte é.
        EXPECT_NE(static_cast<unsigned char>(lines[i][0]) & 0xC0, 0x80u) << name << " line " << i;
        if (c.blanks && i + 1 < lines.size()) {
          // For the word text, every line but the last ends with a blank, so breaks fall only
          // after blanks.
          EXPECT_EQ(lines[i].back(), ' ') << name << " line " << i;
        }
      }
    }
  }
}
