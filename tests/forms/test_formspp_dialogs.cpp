// Common dialogs, driven from toolkit timeouts while they are open.
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "formspp.h"

#include <FL/Fl_Input.H>

#include <cfloat>
#include <climits>
#include <cstdio>

using forms_test::find_label;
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
  return [&s, text] {
    Fl_Window* d = Fl::modal();
    if (!d || !find_label(d, text)) return false;
    s.prompt_found = true;
    if (Fl_Input* in = find_type<Fl_Input>(d)) s.offered = in->value() ? in->value() : "";
    return true;
  };
}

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
    Fl::handle(FL_CLOSE, Fl::modal());
    return true;
  };
}

std::string lf(double v) {
  char buf[400];
  std::snprintf(buf, sizeof buf, "%lf", v);
  return buf;
}

}  // namespace

TEST(Dialogs, MessagesAreShownVerbatim) {
  FORMS_NEED_DISPLAY();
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
    EXPECT_EQ(fl_show_Sinput("Name (50%):", "old %s"), "X1 + %d");
    EXPECT_FALSE(script.timed_out());
    EXPECT_EQ(s.offered, "old %s");
  }
  {
    ui_script script({[] { return press("Cancel"); }});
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
    EXPECT_EQ(fl_show_int("Zoom %:", c.offered), c.expected) << (c.answer ? c.answer : "cancel");
    EXPECT_FALSE(script.timed_out());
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
    EXPECT_EQ(s.offered, lf(c.offered));
  }
  {
    seen s;
    ui_script script({look(s, "plain"), close_dialog()});
    EXPECT_EQ(fl_show_double("plain", 2.5), 2.5);
    EXPECT_EQ(s.offered, "2.500000");
  }
  {
    ui_script script({answer("4")});
    EXPECT_EQ(fl_show_double(static_cast<const char*>(nullptr), 1.0), 4.0);
    EXPECT_FALSE(script.timed_out());
  }
}
