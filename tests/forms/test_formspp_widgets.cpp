// Text wrappers for input fields, labels and browsers.
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "formspp.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Input.H>

#include <memory>

TEST(WidgetWrappers, ObjectLabelCut) {
  Fl_Box box(0, 0, 10, 10);
  struct Case {
    int n;
    const char* expected;
  } cases[] = {{3, "abc"}, {0, ""}, {-1, "abcdef"}, {6, "abcdef"}, {100, "abcdef"}};
  for (const Case& c : cases) {
    // The label is cut to n characters: 3 gives "abc" and 0 gives "". A negative n or an n at
    // least the length keeps all of "abcdef".
    fl_set_object_Slabel(&box, "abcdef", c.n);
    EXPECT_STREQ(box.label(), c.expected) << c.n;
  }
  // the label is a copy owned by the widget
  std::string temp = "page 1 / 3    ";
  // 25 is longer than the 14-character text, so the whole text is kept. Overwriting temp
  // afterwards leaves the label unchanged.
  fl_set_object_Slabel(&box, temp, 25);
  temp.assign(temp.size(), 'x');
  EXPECT_STREQ(box.label(), "page 1 / 3    ");
  // A null widget is accepted.
  fl_set_object_Slabel(nullptr, "x", 1);
}

TEST(WidgetWrappers, InputText) {
  Fl_Input in(0, 0, 100, 20);
  // The input takes the text as given, '%' included, and an empty string empties it.
  fl_set_Sinput(&in, "X12 + 50%");
  EXPECT_STREQ(in.value(), "X12 + 50%");
  fl_set_Sinput(&in, "");
  EXPECT_STREQ(in.value(), "");

  Fl_Box box(0, 0, 10, 10, "kept");
  fl_set_Sinput(&box, "ignored");  // not an input field: nothing happens
  fl_set_Sinput(nullptr, "ignored");
  EXPECT_STREQ(box.label(), "kept");
}

TEST(WidgetWrappers, TextJoinsTheGroupBeingBuilt) {
  Fl_Group g(0, 0, 200, 100);
  std::string label = "Signal name";
  // The text joins g because g is the group being built. Its label is copied, so changing label
  // later has no effect.
  Fl_FormsText* t = fl_add_Stext(FL_DOWN_BOX, 5, 6, 70, 20, label);
  g.end();
  label = "changed";
  ASSERT_EQ(g.children(), 1);
  EXPECT_EQ(g.child(0), t);
  EXPECT_STREQ(t->label(), "Signal name");
  EXPECT_EQ(t->box(), FL_DOWN_BOX);
  EXPECT_EQ(t->align() & ~FL_ALIGN_INSIDE, static_cast<Fl_Align>(FL_ALIGN_LEFT));
  EXPECT_EQ(t->x() + t->y() + t->w() + t->h(), 5 + 6 + 70 + 20);
}

TEST(WidgetWrappers, BrowserLines) {
  FORMS_NEED_DISPLAY();  // adding to a browser measures the font
  Fl_Browser b(0, 0, 100, 100);
  // Returns 1 when it adds a line and 0 when an identical line already exists. The comparison is
  // exact, so "abc " and "ab" count as new.
  EXPECT_EQ(fl_add_browser_Sline_if_new(&b, "abc"), 1);
  EXPECT_EQ(fl_add_browser_Sline_if_new(&b, "abc"), 0);
  EXPECT_EQ(b.size(), 1);
  EXPECT_EQ(fl_add_browser_Sline_if_new(&b, "abc "), 1);  // a trailing blank makes it new
  EXPECT_EQ(fl_add_browser_Sline_if_new(&b, "ab"), 1);
  EXPECT_EQ(fl_add_browser_Sline_if_new(&b, ""), 1);
  EXPECT_EQ(fl_add_browser_Sline_if_new(&b, ""), 0);
  EXPECT_EQ(b.size(), 4);

  fl_add_browser_Sline(&b, "bool a\tb");
  EXPECT_EQ(b.size(), 5);
  EXPECT_STREQ(b.text(5), "bool a\tb");

  // Lines are numbered from 1, so with five lines, 0 and 6 are out of range and ignored.
  fl_replace_browser_Sline(&b, 2, "event e");
  EXPECT_STREQ(b.text(2), "event e");
  fl_replace_browser_Sline(&b, 0, "out of range");
  fl_replace_browser_Sline(&b, 6, "out of range");
  EXPECT_EQ(b.size(), 5);

  Fl_Box box(0, 0, 10, 10);
  // A widget that is not a browser, or a null one, is ignored; the if_new form then returns 0.
  fl_add_browser_Sline(&box, "not a browser");
  fl_add_browser_Sline(nullptr, "not a browser");
  fl_replace_browser_Sline(&box, 1, "not a browser");
  EXPECT_EQ(fl_add_browser_Sline_if_new(nullptr, "x"), 0);
}
