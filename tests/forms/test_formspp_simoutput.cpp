// The simulator output panel, in its own window and inside a host window.
#include <gtest/gtest.h>

#include "forms_test_support.h"
#include "simulator_test_support.h"
#include "formspp.h"

#include <cstdlib>

using forms_test::find_label;
using forms_test::find_type;
using forms_test::find_window;
using forms_test::ui_script;
using sim_test::place;

namespace {

// What a panel shows: its browser's lines and, per lamp, '-' when hidden or
// its colour's initial (b 216, y 95, r 88, ? other).
struct shown {
  // lines holds the browser's items in order. lamps holds one character per lamp, following the
  // legend above.
  std::vector<std::string> lines;
  std::string lamps;
};

// Collects every child that follows the first Fl_Browser in child order. It relies on the lamps
// being created after the browser; a group without a browser yields nothing.
std::vector<Fl_Widget*> lamps_of(Fl_Group* g) {
  std::vector<Fl_Widget*> found;
  bool after_browser = false;
  for (int i = 0; i < g->children(); i++) {
    if (dynamic_cast<Fl_Browser*>(g->child(i))) after_browser = true;
    else if (after_browser) found.push_back(g->child(i));
  }
  return found;
}

// A missing browser leaves lines empty; browser items are read from 1 to size().
shown state(Fl_Group* g) {
  shown s;
  Fl_Browser* b = find_type<Fl_Browser>(g);
  for (int i = 1; b && i <= b->size(); i++) s.lines.push_back(b->text(i));
  for (Fl_Widget* l : lamps_of(g)) {
    if (!l->visible()) s.lamps += '-';
    else if (l->color() == 216) s.lamps += 'b';
    else if (l->color() == 95) s.lamps += 'y';
    else if (l->color() == 88) s.lamps += 'r';
    else s.lamps += '?';
  }
  return s;
}

// Gives "o" + number for each number from from to to, inclusive; names(7,8) is {"o7","o8"}, and
// from > to gives an empty list.
std::vector<std::string> names(int from, int to) {
  std::vector<std::string> v;
  for (int i = from; i <= to; i++) v.push_back("o" + std::to_string(i));
  return v;
}

// Lets the toolkit draw and the X server catch up.
void settle() {
  // Twenty rounds of Fl::check() with 5 ms pauses, about 100 ms in all.
  for (int i = 0; i < 20; i++) {
    Fl::check();
    usleep(5000);
  }
}

// The colour of the window's pixel, read back from the screen.
Fl_Color pixel(Fl_Window* win, int x, int y) {
  // make_current() makes fl_read_image read from this window. A failed read returns colour 0, and
  // the buffer it allocates is freed with delete[].
  win->make_current();
  uchar* p = fl_read_image(nullptr, x, y, 1, 1);
  if (!p) return 0;
  const Fl_Color c = fl_rgb_color(p[0], p[1], p[2]);
  delete[] p;
  return c;
}

// Turns a colour-map index into the packed RGB form that pixel() returns, so the two can be
// compared directly.
Fl_Color rgb_of(Fl_Color index) {
  uchar r, g, b;
  Fl::get_color(index, r, g, b);
  return fl_rgb_color(r, g, b);
}

// Saves a picture of the window when QOR_FORMS_SHOTS names a folder.
void screenshot(Fl_Window* win, const std::string& name) {
  const char* dir = std::getenv("QOR_FORMS_SHOTS");
  if (!dir || !*dir) return;
  // The window is captured by its X id into dir/name.png; a non-zero exit status fails the test.
  const std::string cmd = "import -window " + std::to_string(fl_xid(win)) + " " + dir + "/" +
                          name + ".png";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

}  // namespace

TEST(SimulatorOutput, OwnWindowLayout) {
  FORMS_NEED_DISPLAY();
  sim_test::forms_ready();
  // The title string is deleted right after construction, yet find_window("Outputs") still
  // succeeds.
  std::string* title = new std::string("Outputs");
  OFD_simulator_output panel(181, title->c_str());
  delete title;  // the window keeps a copy
  Fl_Window* win = find_window("Outputs");
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(win->shown());
  EXPECT_FALSE(win->modal());
  EXPECT_EQ(Fl::modal(), nullptr);
  EXPECT_EQ(win->w(), 240);
  EXPECT_EQ(win->h(), 181);
  EXPECT_EQ(win->box(), FL_NO_BOX);
  // Ten children: the background, +, -, the browser, then six lamps.
  ASSERT_EQ(win->children(), 4 + 6);
  EXPECT_EQ(place(win->child(0)), "0 0 240 181");
  EXPECT_EQ(win->child(0)->box(), FL_FLAT_BOX);

  Fl_Widget* plus = win->child(1);
  Fl_Widget* minus = win->child(2);
  EXPECT_EQ(plus, panel.my_plus_button());
  EXPECT_EQ(minus, panel.my_moins_button());
  EXPECT_STREQ(plus->label(), "+");
  EXPECT_STREQ(minus->label(), "-");
  // Both buttons sit at y 181 - 30 = 151, with - at x 30 to the left of + at x 70.
  EXPECT_EQ(place(plus), "70 151 20 20");
  EXPECT_EQ(place(minus), "30 151 20 20");
  for (Fl_Widget* b : {plus, minus}) {
    EXPECT_NE(dynamic_cast<Fl_Button*>(b), nullptr);
    EXPECT_EQ(b->type(), 0);
    EXPECT_EQ(b->labelfont(), 8);
    EXPECT_EQ(b->labelsize(), 12);
    EXPECT_EQ(b->user_data(), &panel);
  }
  // The buttons reach the panel through user_data, which holds &panel, and these two free
  // callbacks.
  EXPECT_EQ(plus->callback(), OFD_simulator_output_callback_plus);
  EXPECT_EQ(minus->callback(), OFD_simulator_output_callback_moins);

  Fl_Browser* browser = dynamic_cast<Fl_Browser*>(win->child(3));
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(place(browser), "20 30 198 113");
  EXPECT_EQ(browser->label(), nullptr);
  std::vector<Fl_Widget*> lamps = lamps_of(win);
  ASSERT_EQ(lamps.size(), 6u);
  for (int k = 0; k < 6; k++) {
    Fl_Widget* l = lamps[static_cast<std::size_t>(k)];
    // Lamp k sits at y 34 + 16k, so lamp 0 is at 34 and lamp 5 at 114. Each is 10 by 12, so
    // consecutive lamps leave a 4-pixel gap. All start hidden.
    EXPECT_EQ(place(l), "7 " + std::to_string(34 + 16 * k) + " 10 12");
    EXPECT_EQ(l->box(), FL_FLAT_BOX);
    EXPECT_STREQ(l->label(), "");
    EXPECT_EQ(l->labelfont(), 8);
    EXPECT_EQ(l->align(), static_cast<Fl_Align>(20));
    EXPECT_FALSE(l->visible());
  }
}

TEST(SimulatorOutput, PagesOfLamps) {
  FORMS_NEED_DISPLAY();
  sim_test::forms_ready();
  OFD_simulator_output panel(181, "Outputs");
  Fl_Window* win = find_window("Outputs");
  ASSERT_NE(win, nullptr);

  // an empty panel does not page
  panel.my_plus_button()->do_callback();
  panel.my_moins_button()->do_callback();
  EXPECT_EQ(state(win).lamps, "------");
  EXPECT_TRUE(state(win).lines.empty());

  // Six outputs fill one page, and their lamps are red before any eval.
  for (const std::string& n : names(1, 6)) panel.add(n);
  EXPECT_EQ(state(win).lines, names(1, 6));
  EXPECT_EQ(state(win).lamps, "rrrrrr");
  // The seventh output starts a second page that shows o7 alone with one lamp.
  panel.add("o7");  // add moves to the last page
  EXPECT_EQ(state(win).lines, names(7, 7));
  EXPECT_EQ(state(win).lamps, "r-----");

  panel.my_moins_button()->do_callback();
  EXPECT_EQ(state(win).lines, names(1, 6));
  EXPECT_EQ(state(win).lamps, "rrrrrr");
  panel.my_moins_button()->do_callback();  // already first
  EXPECT_EQ(state(win).lines, names(1, 6));
  panel.my_plus_button()->do_callback();
  EXPECT_EQ(state(win).lines, names(7, 7));
  panel.my_plus_button()->do_callback();  // already last
  EXPECT_EQ(state(win).lines, names(7, 7));
  EXPECT_EQ(state(win).lamps, "r-----");

  // values follow their output from page to page
  int values[7] = {1, 0, 5, -1, 1, 0, 1};
  panel.eval(values);
  EXPECT_EQ(state(win).lamps, "b-----");
  panel.previous_page();
  EXPECT_EQ(state(win).lamps, "byrrby");
  EXPECT_EQ(lamps_of(win)[0]->selection_color(), 56u);

  // adding goes back to the last page, which the eighth output fills
  panel.add("o8");
  EXPECT_EQ(state(win).lines, names(7, 8));
  EXPECT_EQ(state(win).lamps, "br----");

  // the public recolouring ignores lamps without an output
  for (int k : {-1, 2, 5, 6, 1 << 30}) panel.internal_colorise(k);
  EXPECT_EQ(state(win).lamps, "br----");
}

TEST(SimulatorOutput, LampColoursOnScreen) {
  FORMS_NEED_DISPLAY();
  sim_test::forms_ready();
  OFD_simulator_output panel(181, "Lamps");
  Fl_Window* win = find_window("Lamps");
  ASSERT_NE(win, nullptr);
  for (const char* n : {"motor", "valve", "alarm"}) panel.add(n);
  settle();
  // Point (12,40) lies inside lamp 0, which spans x 7 to 17 and y 34 to 46. Likewise 40 + 16k lies
  // inside lamp k.
  EXPECT_EQ(pixel(win, 12, 40), rgb_of(88));
  int values[3] = {1, 0, 5};
  panel.eval(values);
  settle();
  EXPECT_EQ(state(win).lamps, "byr---");
  const Fl_Color expected[] = {216, 95, 88};
  for (int k = 0; k < 3; k++)
    EXPECT_EQ(pixel(win, 12, 40 + 16 * k), rgb_of(expected[k])) << "lamp " << k;
  // no lamp where there is no output
  EXPECT_NE(pixel(win, 12, 40 + 16 * 3), rgb_of(88));
  screenshot(win, "simulator_output");
}

TEST(SimulatorOutput, TooLowForALamp) {
  FORMS_NEED_DISPLAY();
  sim_test::forms_ready();
  // three outputs, then "+" and "-": the page before the last one
  const struct {
    int h;
    std::size_t lamps;
    std::vector<std::string> lines;
  } cases[] = {{-50, 0, {}},       {0, 0, {}},        {60, 0, {}},
               {85, 0, {}},        {100, 0, {}},      {101, 1, {"o2"}},
               {116, 1, {"o2"}},   {117, 2, {"o1", "o2"}}};
  // Each case builds a fresh host and puts a panel at x 0 with height h, then adds three outputs
  // and presses + then -. One lamp per page means three pages, so - lands on page 2 showing o2.
  // Two lamps give pages {o1,o2} and {o3}, so - shows o1 and o2. With no lamps the browser stays
  // empty.
  for (const auto& c : cases) {
    Fl_Window host(300, 200);
    host.end();
    OFD_simulator_output panel(&host, 0, c.h, "out");
    EXPECT_EQ(lamps_of(&host).size(), c.lamps) << c.h;
    for (const std::string& n : names(1, 3)) panel.add(n);
    panel.my_plus_button()->do_callback();
    panel.my_moins_button()->do_callback();
    // eval and internal_colorise(0) are called even where the panel has no lamps.
    int values[3] = {1, 1, 1};
    panel.eval(values);
    panel.internal_colorise(0);
    EXPECT_EQ(state(&host).lines, c.lines) << c.h;
  }
  // an own window that low still opens and pages without a lamp
  OFD_simulator_output low(70, "low");
  low.add("a");
  low.my_plus_button()->do_callback();
  Fl_Window* win = find_window("low");
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE(lamps_of(win).empty());
}

TEST(SimulatorOutput, InsideAHostWindow) {
  FORMS_NEED_DISPLAY();
  sim_test::forms_ready();
  Fl_Window host(600, 250, "host");
  host.end();
  // The label keeps this pointer rather than a copy, so the name has static storage and outlives
  // the panel.
  static const char name[] = "Outputs of cell 3";
  Fl_Group* before = Fl_Group::current();
  Fl_Widget* plus = nullptr;
  {
    OFD_simulator_output panel(&host, 300, 181, name);
    EXPECT_EQ(Fl_Group::current(), before);
    EXPECT_FALSE(host.shown());
    ASSERT_EQ(host.children(), 4 + 6);
    // In a host, child 0 is a text label carrying the name instead of a background box. Every
    // place shifts by 300: label at 380, + at 450, - at 370, browser at 320, lamps at 307.
    Fl_Widget* label = host.child(0);
    ASSERT_NE(dynamic_cast<Fl_FormsText*>(label), nullptr);
    EXPECT_EQ(label->label(), name);  // kept by pointer
    EXPECT_EQ(place(label), "380 10 40 20");
    EXPECT_EQ(label->box(), FL_NO_BOX);
    EXPECT_EQ(label->align() & ~FL_ALIGN_INSIDE, FL_ALIGN_LEFT);
    plus = panel.my_plus_button();
    EXPECT_EQ(plus, host.child(1));
    EXPECT_EQ(place(plus), "450 151 20 20");
    EXPECT_EQ(place(panel.my_moins_button()), "370 151 20 20");
    EXPECT_EQ(place(host.child(3)), "320 30 198 113");
    EXPECT_EQ(place(lamps_of(&host)[5]), "307 114 10 12");

    for (const std::string& n : names(1, 3)) panel.add(n);
    // the host is not shown: eval stores the values but recolours nothing
    int values[3] = {1, 0, 1};
    panel.eval(values);
    EXPECT_EQ(state(&host).lamps, "rrr---");
    host.show();
    settle();
    panel.eval(values);
    EXPECT_EQ(state(&host).lamps, "byb---");
    settle();
    screenshot(&host, "simulator_output_embedded");
  }
  // Destroying the panel hides its host.
  EXPECT_FALSE(host.shown());
  // the host keeps the buttons, which no longer reach the released panel
  plus->do_callback();
  // The lines stay o1 to o3 after the + callback fires.
  EXPECT_EQ(state(&host).lines, names(1, 3));
}

TEST(SimulatorOutput, NoHostWindow) {
  FORMS_NEED_DISPLAY();
  sim_test::forms_ready();
  // With no host, every call is accepted and my_plus_button() is null.
  OFD_simulator_output panel(nullptr, 0, 181, "x");
  panel.add("a");
  int v[1] = {1};
  panel.eval(v);
  panel.next_page();
  panel.previous_page();
  panel.internal_colorise(0);
  EXPECT_EQ(panel.my_plus_button(), nullptr);
}

// Both panels in their own windows take real clicks: neither is modal.
TEST(SimulatorPanels, BothOwnWindowsTakeClicks) {
  FORMS_NEED_DISPLAY();
  sim_test::forms_ready();
  OFD_simulator_input in(200);
  in.add("start");
  OFD_simulator_output out(181, "Outputs");
  for (const std::string& n : names(1, 7)) out.add(n);
  Fl_Window* in_win = find_window("Inputs Pannel");
  Fl_Window* out_win = find_window("Outputs");
  ASSERT_NE(in_win, nullptr);
  ASSERT_NE(out_win, nullptr);
  // The two windows are moved apart so that neither covers the other's buttons.
  in_win->position(20, 20);
  out_win->position(500, 20);
  settle();
  EXPECT_EQ(state(out_win).lines, names(7, 7));

  // the pointer goes back where it was: the display outlives this program
  auto click = [](Fl_Window* win, Fl_Widget* w) {
    // The screen point is the window's origin plus the widget's offset plus half its size.
    const std::string cmd = "xdotool mousemove " + std::to_string(win->x() + w->x() + w->w() / 2) +
                            " " + std::to_string(win->y() + w->y() + w->h() / 2) +
                            " click 1 mousemove restore";
    return std::system(cmd.c_str()) == 0;
  };
  Fl_Check_Browser* signals = sim_test::check_lists(in_win)[0];
  int init = -1, quit = -1, values[1] = {7};
  // The output window pages back to o1..o6 while in.check() is waiting. Only then is the first
  // signal checked and GO clicked on the input window.
  ui_script script({
      [&] { return click(out_win, out.my_moins_button()); },
      [&] { return state(out_win).lines == names(1, 6); },
      [&] {
        signals->checked(1, 1);
        return click(in_win, find_label(in_win, "GO"));
      },
  });
  in.check(&init, &quit, values);
  EXPECT_FALSE(script.timed_out());
  EXPECT_EQ(quit, 0);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(state(out_win).lines, names(1, 6));
  // The first signal is not sticky, so GO clears it after reporting values[0] = 1.
  EXPECT_FALSE(signals->checked(1));
  settle();
  screenshot(in_win, "simulator_input");
}
