// Mouse editing by mode, driven through the toolkit's event dispatch on a
// shown window, with the chart checked after each step.
#include <gtest/gtest.h>

#include <vector>

#include <algorithm>

#include "canvas_test_support.h"
#include "qor_ui.h"

using namespace canvas_test;

namespace {

std::vector<std::string> messages;
void catch_message(const char* a, const char* b, const char* c) {
  messages.push_back(std::string(a) + "|" + b + "|" + c);
}

// A shown canvas whose events go through Fl::handle on its window.
struct mouse : shown_canvas {
  mouse() {
    messages.clear();
    qor_ui::show_message = catch_message;
  }
  ~mouse() { qor_ui::reset(); }

  void send(int event, int x, int y) {
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = window->x_root() + x;
    Fl::e_y_root = window->y_root() + y;
    Fl::e_keysym = FL_Button + 1;
    Fl::e_state = event == FL_RELEASE || event == FL_MOVE ? 0 : FL_BUTTON1;
    Fl::handle(event, window.get());
  }
  void hover(int x, int y) { send(FL_MOVE, x, y); }
  void press(int x, int y) { send(FL_PUSH, x, y); }
  void drag(int x, int y) { send(FL_DRAG, x, y); }
  void release(int x, int y) { send(FL_RELEASE, x, y); }
  // hover, press and release at one place
  void click(int x, int y) {
    hover(x, y);
    press(x, y);
    release(x, y);
  }

  tpen_fichier& f() { return canvas->grafcet; }
};

// Hides every window but the given one, again and again.
void close_dialogs(void* mine) {
  std::vector<Fl_Window*> open;
  for (Fl_Window* x = Fl::first_window(); x; x = Fl::next_window(x))
    if (x != mine && x->shown()) open.push_back(x);
  for (Fl_Window* x : open) x->hide();  // hiding takes a window off the list
  Fl::repeat_timeout(0.02, close_dialogs, mine);
}

// Centre of a grid cell at zoom 30 with no scroll.
int cx(int gx) { return 10 + 30 * gx; }
int cy(int gy) { return 60 + 30 * gy; }

}  // namespace

TEST(CanvasMouse, MoveOverAStepMarksIt) {
  FORMS_NEED_DISPLAY();
  mouse m;
  add_step(m.f(), 2, 1, 2, 3);
  m.hover(cx(2), cy(3));
  EXPECT_EQ(m.canvas->type_surligne, 1);
  EXPECT_EQ(m.canvas->ident_surligne, 0);
  // the enter stream goes on: a second move elsewhere clears the mark
  m.hover(cx(6), cy(6));
  EXPECT_EQ(m.canvas->type_surligne, 0);
  m.hover(cx(2) + 5, cy(3) - 5);
  EXPECT_EQ(m.canvas->type_surligne, 1);
}

TEST(CanvasMouse, HoverPrecedence) {
  FORMS_NEED_DISPLAY();
  mouse m;
  tpen_fichier& f = m.f();
  add_step(f, 2, 1, 2, 1);
  add_step(f, 2, 2, 2, 3);
  add_step(f, 2, 3, 2, 3);  // on top of step 1
  add_transition(f, 1, 2, 3);
  add_transition(f, 2, 6, 3);
  f.add_etape_transition_link(0, 1);  // a link passing under nothing else
  // a transition over two steps: the transition
  m.hover(cx(2), cy(3));
  EXPECT_EQ(m.canvas->type_surligne, 2);
  EXPECT_EQ(m.canvas->ident_surligne, 0);
  // two steps: the higher index
  m.hover(cx(2) - 12, cy(3) + 12);
  EXPECT_EQ(m.canvas->type_surligne, 1);
  EXPECT_EQ(m.canvas->ident_surligne, 2);
  // a link alone: kind 3 with its branch and segment
  m.hover(cx(6) - 5, cy(2) + 5);
  EXPECT_EQ(m.canvas->type_surligne, 3);
  EXPECT_EQ(m.canvas->ident_surligne, 0);
  EXPECT_GT(m.canvas->branche_surligne, 0);
  EXPECT_GE(m.canvas->segment_surligne, 1);
  // empty place
  m.hover(cx(20), cy(15));
  EXPECT_EQ(m.canvas->type_surligne, 0);
}

TEST(CanvasMouse, InsertAlternatesAndSnaps) {
  FORMS_NEED_DISPLAY();
  mouse m;
  m.click(cx(1), cy(1));
  m.click(cx(1), cy(3));
  m.click(cx(4), cy(1));
  m.click(cx(4), cy(3) + 14);  // 14 of 30 below the centre: same cell
  tpen_fichier& f = m.f();
  ASSERT_EQ(f.nb_etapes, 2);
  ASSERT_EQ(f.nb_transitions, 2);
  EXPECT_EQ(f.table_etapes[0].nom, "1");
  EXPECT_EQ(f.table_etapes[1].nom, "2");
  EXPECT_EQ(f.table_etapes[0].type_etape, 2);
  EXPECT_TRUE(f.table_etapes[0].actions.empty());
  EXPECT_EQ(f.table_transitions[0].numero, 1);
  EXPECT_EQ(f.table_transitions[1].numero, 2);
  EXPECT_EQ(f.table_transitions[1].receptivite, "");
  EXPECT_EQ(f.table_etapes[1].x, 4);
  EXPECT_EQ(f.table_etapes[1].y, 1);
  EXPECT_EQ(f.table_transitions[1].x, 4);
  EXPECT_EQ(f.table_transitions[1].y, 3);
  EXPECT_EQ(m.canvas->numero_etape, 2);
  EXPECT_EQ(m.canvas->numero_transition, 2);
  EXPECT_TRUE(messages.empty());

  // (3.4, 2.6) cells from the view's origin lands on (3, 3) there, at every
  // zoom, scrolled by 0 or 2 cells
  for (int zoom : {5, 8, 10, 15, 20, 25, 30, 40, 50}) {
    for (int scroll : {0, 2}) {
      m.replace(new visugrafcet());
      m.canvas->change_scale(zoom);
      m.canvas->xforms_hslide(scroll * zoom);
      m.canvas->xforms_vslide(scroll * zoom);
      m.press(10 + (34 * zoom) / 10, 60 + (26 * zoom) / 10);
      m.release(0, 0);
      ASSERT_EQ(m.f().nb_etapes, 1);
      EXPECT_EQ(m.f().table_etapes[0].x, 3 + scroll) << zoom;
      EXPECT_EQ(m.f().table_etapes[0].y, 3 + scroll) << zoom;
    }
  }
  // the snapping edge at zoom 30: (84, 164) is cell (2, 3), (85, 150) is (3, 3)
  m.replace(new visugrafcet());
  m.click(84, 164);
  m.click(cx(9), cy(9));
  m.click(85, 150);
  EXPECT_EQ(m.f().table_etapes[0].x, 2);
  EXPECT_EQ(m.f().table_etapes[0].y, 3);
  EXPECT_EQ(m.f().table_etapes[1].x, 3);
  EXPECT_EQ(m.f().table_etapes[1].y, 3);
}

TEST(CanvasMouse, LoadedChartContinuesItsNumbers) {
  FORMS_NEED_DISPLAY();
  tpen_fichier chart;
  add_step(chart, 1, 3, 1, 1);
  add_step(chart, 2, 12, 1, 5);
  add_transition(chart, 4, 1, 3);
  add_transition(chart, 7, 3, 3);
  mouse m;
  m.replace(new visugrafcet(chart));
  m.click(cx(8), cy(1));
  m.click(cx(8), cy(3));
  EXPECT_EQ(m.f().table_etapes[2].nom, "13");
  EXPECT_EQ(m.f().table_transitions[2].numero, 8);
  // deleting does not lower the next numbers, nor reset the alternation
  m.canvas->change_mode(4);
  m.click(cx(8), cy(1));
  m.click(cx(8), cy(3));
  m.canvas->change_mode(1);
  m.click(cx(9), cy(1));
  EXPECT_EQ(m.f().table_etapes[2].nom, "14");

  // the next numbers stay within int
  m.canvas->numero_etape = 2147483647;
  m.canvas->numero_transition = 2147483647;
  m.click(cx(9), cy(3));
  m.click(cx(9), cy(5));
  EXPECT_EQ(m.f().table_transitions[2].numero, 2147483647);
  EXPECT_EQ(m.f().table_etapes[3].nom, "2147483647");
}

TEST(CanvasMouse, PressThenReleaseLinks) {
  FORMS_NEED_DISPLAY();
  mouse m;
  tpen_fichier& f = m.f();
  add_step(f, 2, 1, 2, 1);
  add_transition(f, 1, 2, 3);
  add_step(f, 2, 2, 2, 6);

  // step 0 into transition 0: pressed on the step, released on the transition
  m.hover(cx(2), cy(1));
  m.press(cx(2), cy(1));
  EXPECT_EQ(m.canvas->type_source, 1);
  m.drag(cx(2), cy(2));
  EXPECT_EQ(m.canvas->type_surligne, 0);
  m.drag(cx(2), cy(3));
  EXPECT_EQ(m.canvas->type_surligne, 2);
  m.release(cx(2), cy(3));
  EXPECT_EQ(m.canvas->type_source, 0);
  EXPECT_EQ(f.table_etapes[0].ens_post, std::set<int>{0});
  EXPECT_EQ(f.table_transitions[0].ens_pre, std::set<int>{0});
  ASSERT_EQ(f.nb_liens, 1);
  EXPECT_EQ(f.table_liens[0].type_lien, 1);

  // transition 0 into step 1
  m.hover(cx(2), cy(3));
  m.press(cx(2), cy(3));
  m.drag(cx(2), cy(6));
  m.release(cx(2), cy(6));
  EXPECT_EQ(f.table_transitions[0].ens_post, std::set<int>{1});
  EXPECT_EQ(f.table_etapes[1].ens_pre, std::set<int>{0});
  ASSERT_EQ(f.nb_liens, 2);
  EXPECT_EQ(f.table_liens[1].type_lien, 0);
  EXPECT_TRUE(consistent(f));
  EXPECT_TRUE(messages.empty());

  // a plain click on a step, a step dragged onto a step, a transition onto
  // a transition: refused
  add_transition(f, 2, 6, 3);
  m.click(cx(2), cy(1));
  m.hover(cx(2), cy(1));
  m.press(cx(2), cy(1));
  m.drag(cx(2), cy(6));
  m.release(cx(2), cy(6));
  m.hover(cx(2), cy(3));
  m.press(cx(2), cy(3));
  m.drag(cx(6), cy(3));
  m.release(cx(6), cy(3));
  EXPECT_EQ(messages, (std::vector<std::string>{"STEP to STEP|FORBIDDEN|", "STEP to STEP|FORBIDDEN|",
                                                "TRANSITION to TRANSITION|FORBIDDEN|"}));
  EXPECT_EQ(f.nb_liens, 2);

  // released on empty space: nothing, and the pending source is gone
  m.hover(cx(2), cy(1));
  m.press(cx(2), cy(1));
  m.drag(cx(12), cy(12));
  m.release(cx(12), cy(12));
  EXPECT_EQ(m.canvas->type_source, 0);
  EXPECT_EQ(f.nb_etapes, 2);
  EXPECT_EQ(f.nb_liens, 2);
  EXPECT_EQ(messages.size(), 3u);

  // a press on a link inserts there, as on empty space
  const int before = f.nb_etapes + f.nb_transitions;
  m.hover(cx(2), cy(5) - 5);
  ASSERT_EQ(m.canvas->type_surligne, 3);
  m.press(cx(2), cy(5) - 5);
  m.release(cx(2), cy(5) - 5);
  EXPECT_EQ(f.nb_etapes + f.nb_transitions, before + 1);
}

TEST(CanvasMouse, ALinkJoinsOnlyWhatWasPressedAndReleasedInIns) {
  FORMS_NEED_DISPLAY();
  struct row {
    const char* name;
    std::vector<int> modes_while_held;  // mode changes between press and release
    bool delete_step_2;                 // then step 2 deleted in Del mode
  } rows[] = {
      {"released in Del", {4}, true},
      {"released in Mov", {3}, false},
      {"back to Ins before the release", {4, 1}, false},
  };
  for (const row& r : rows) {
    mouse m;
    tpen_fichier& f = m.f();
    add_step(f, 2, 1, 2, 1);
    add_step(f, 2, 2, 6, 1);
    add_step(f, 2, 3, 10, 1);
    add_transition(f, 1, 6, 6);

    m.hover(cx(10), cy(1));  // step 3, pressed in Ins
    m.press(cx(10), cy(1));
    for (int mode : r.modes_while_held) m.canvas->change_mode(mode);
    m.drag(cx(6), cy(6));
    m.release(cx(6), cy(6));
    EXPECT_EQ(m.canvas->type_source, 0) << r.name;
    if (r.delete_step_2) {
      m.click(cx(6), cy(1));
      ASSERT_EQ(f.nb_etapes, 2) << r.name;
    }
    // a drag from empty sheet onto the transition, in Ins
    m.canvas->change_mode(1);
    m.hover(cx(14), cy(10));
    m.press(cx(14), cy(10));
    m.drag(cx(6), cy(6));
    m.release(cx(6), cy(6));

    EXPECT_TRUE(f.table_transitions[0].ens_pre.empty()) << r.name;
    EXPECT_TRUE(f.table_transitions[0].ens_post.empty()) << r.name;
    EXPECT_EQ(f.nb_liens, 0) << r.name;
    EXPECT_TRUE(messages.empty()) << r.name;
    EXPECT_TRUE(consistent(f)) << r.name;
  }
}

TEST(CanvasMouse, MoveModeDrags) {
  FORMS_NEED_DISPLAY();
  mouse m;
  tpen_fichier& f = m.f();
  add_step(f, 2, 1, 2, 1);
  add_transition(f, 1, 2, 3);
  add_step(f, 2, 2, 2, 6);
  f.add_etape_transition_link(0, 0);
  f.add_transition_etape_link(0, 1);
  m.canvas->change_mode(3);

  // a step dragged cell by cell, its branch following on every step
  m.hover(cx(2), cy(1));
  m.press(cx(2), cy(1));
  for (int gx = 3; gx <= 5; gx++) {
    m.drag(cx(gx) + 3, cy(1) - 4);
    EXPECT_EQ(f.table_etapes[0].x, gx);
    EXPECT_EQ(f.table_etapes[0].y, 1);
    const lien_graphique_elem& b = f.table_liens[0].liste_liens_elem.back();
    EXPECT_EQ(b.last_x(), 20 * gx);
    EXPECT_EQ(b.last_y(), 20);
  }
  // dragged out past the sheet's left and top edges: cell 0, never below
  m.drag(-200, -300);
  EXPECT_EQ(f.table_etapes[0].x, 0);
  EXPECT_EQ(f.table_etapes[0].y, 0);
  const calls r = record([&] { m.release(-200, -300); });
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[1], "rectf 10 60 830 570");  // the full redraw
  EXPECT_TRUE(consistent(f));

  // a transition
  m.hover(cx(2), cy(3));
  ASSERT_EQ(m.canvas->type_surligne, 2);
  m.press(cx(2), cy(3));
  m.drag(cx(7), cy(4));
  m.release(cx(7), cy(4));
  EXPECT_EQ(f.table_transitions[0].x, 7);
  EXPECT_EQ(f.table_transitions[0].y, 4);
  EXPECT_EQ(f.table_liens[0].liste_liens_elem.front().last_x(), 140);
  EXPECT_TRUE(consistent(f));

  // the divergence's bar, dragged to a new height (its x is not used)
  m.replace(new visugrafcet());
  tpen_fichier& g = m.f();
  add_transition(g, 1, 2, 3);
  add_step(g, 2, 1, 1, 8);
  add_step(g, 2, 2, 4, 8);
  g.add_transition_etape_link(0, 0);
  g.add_transition_etape_link(0, 1);
  m.canvas->change_mode(3);
  const int bar_y = 60 + g.table_liens[0].mon_y() * 30 / 20;
  m.hover(cx(2), bar_y);
  ASSERT_EQ(m.canvas->type_surligne, 3);
  ASSERT_EQ(m.canvas->branche_surligne, 0);
  m.press(cx(2), bar_y);
  m.drag(cx(3), cy(5));
  EXPECT_EQ(g.table_liens[0].mon_y(), 100);
  m.release(cx(3), cy(5));
  EXPECT_TRUE(consistent(g));

  // the middle segment of a detour (60, 80)-(60, 20), dragged sideways,
  // then off the sheet's left edge: x 0, not negative
  add_step(g, 2, 3, 4, 2);
  g.add_transition_etape_link(0, 2);
  auto values = [&] {
    const tpe_graphique& p = g.table_liens[0].liste_liens_elem.back().line;
    return std::vector<long>(p.coords.begin(), p.coords.end());
  };
  ASSERT_EQ(values(), (std::vector<long>{80, 100, 80, 110, 60, 110, 60, 20, 80, 20, 80, 40}));
  m.hover(90, 120);
  ASSERT_EQ(m.canvas->type_surligne, 3);
  ASSERT_EQ(m.canvas->branche_surligne, 4);
  ASSERT_EQ(m.canvas->segment_surligne, 3);
  m.press(90, 120);
  m.drag(55, 120);
  EXPECT_EQ(values(), (std::vector<long>{80, 100, 80, 110, 30, 110, 30, 20, 80, 20, 80, 40}));
  m.drag(-500, 120);
  EXPECT_EQ(values(), (std::vector<long>{80, 100, 80, 110, 0, 110, 0, 20, 80, 20, 80, 40}));
  m.release(-500, 120);
  EXPECT_TRUE(consistent(g));

  // the bar dragged above the sheet: height 0, not negative
  const int bar_y2 = 60 + g.table_liens[0].mon_y() * 30 / 20;
  m.hover(cx(2), bar_y2);
  ASSERT_EQ(m.canvas->type_surligne, 3);
  ASSERT_EQ(m.canvas->branche_surligne, 0);
  m.press(cx(2), bar_y2);
  m.drag(cx(3), -90);
  EXPECT_EQ(g.table_liens[0].mon_y(), 0);
  m.release(cx(3), -90);
  EXPECT_TRUE(consistent(g));
}

TEST(CanvasMouse, DeleteMode) {
  FORMS_NEED_DISPLAY();
  mouse m;
  tpen_fichier& f = m.f();
  add_step(f, 2, 1, 1, 1);
  add_step(f, 2, 2, 4, 1);
  add_transition(f, 1, 2, 3);
  add_step(f, 2, 3, 2, 6);
  f.add_etape_transition_link(0, 0);
  f.add_etape_transition_link(1, 0);
  f.add_transition_etape_link(0, 2);
  m.canvas->change_mode(4);

  // a step branch of the convergence: that connection only
  m.hover(cx(4) - 5, cy(2) - 10);
  ASSERT_EQ(m.canvas->type_surligne, 3);
  ASSERT_EQ(m.canvas->branche_surligne, 3);
  m.press(cx(4) - 5, cy(2) - 10);
  m.release(cx(4) - 5, cy(2) - 10);
  EXPECT_EQ(m.canvas->type_surligne, 0);
  EXPECT_TRUE(f.table_etapes[1].ens_post.empty());
  EXPECT_EQ(f.table_etapes[0].ens_post, std::set<int>{0});
  EXPECT_EQ(f.nb_liens, 2);

  // the divergence's link by its transition stub: the whole link
  m.hover(cx(2), cy(3) - 10);
  ASSERT_EQ(m.canvas->type_surligne, 3);
  ASSERT_EQ(m.canvas->ident_surligne, 1);
  ASSERT_EQ(m.canvas->branche_surligne, 1);
  m.press(cx(2), cy(3) - 10);
  m.release(cx(2), cy(3) - 10);
  EXPECT_TRUE(f.table_transitions[0].ens_post.empty());
  EXPECT_EQ(f.nb_liens, 1);
  EXPECT_TRUE(consistent(f));

  // the transition, then a step; a press on nothing only redraws
  m.click(cx(2), cy(3));
  EXPECT_EQ(f.nb_transitions, 0);
  EXPECT_EQ(f.nb_liens, 0);
  m.click(cx(2), cy(6));
  EXPECT_EQ(f.nb_etapes, 2);
  m.hover(cx(15), cy(15));
  const calls r = record([&] { m.press(cx(15), cy(15)); });
  ASSERT_GE(r.size(), 2u);
  EXPECT_EQ(r[1], "rectf 10 60 830 570");
  EXPECT_EQ(f.nb_etapes, 2);
  EXPECT_TRUE(consistent(f));
}

TEST(CanvasMouse, EditModeClosedDialogChangesNothing) {
  FORMS_NEED_DISPLAY();
  mouse m;
  tpen_fichier& f = m.f();
  add_step(f, 2, 5, 2, 1);
  add_transition(f, 3, 2, 3, "go");
  m.canvas->change_mode(2);
  // any dialog that opens is closed at once, which counts as Cancel
  Fl::add_timeout(0.05, close_dialogs, m.window.get());
  m.click(cx(2), cy(1));
  m.click(cx(2), cy(3));
  m.click(cx(10), cy(10));
  Fl::remove_timeout(close_dialogs, m.window.get());
  EXPECT_EQ(f.nb_etapes, 1);
  EXPECT_EQ(f.table_etapes[0].nom, "5");
  EXPECT_EQ(f.table_transitions[0].receptivite, "go");
  EXPECT_EQ(f.nb_transitions, 1);
  EXPECT_TRUE(messages.empty());
}

namespace {
// Widths of the dialogs opened, each closed at once (a Cancel).
std::vector<int> opened;
void note_and_close_dialogs(void* mine) {
  std::vector<Fl_Window*> open;
  for (Fl_Window* x = Fl::first_window(); x; x = Fl::next_window(x))
    if (x != mine && x->shown()) open.push_back(x);
  for (Fl_Window* x : open) {
    opened.push_back(x->w());
    x->hide();
  }
  Fl::repeat_timeout(0.02, note_and_close_dialogs, mine);
}
}  // namespace

// The toolkit may deliver the pointer's movement after the press or the
// release that follows it: each acts on what lies under its own position.
TEST(CanvasMouse, PressAndReleaseActWhereTheyHappen) {
  FORMS_NEED_DISPLAY();
  const int step1[] = {cx(2), cy(1)}, step2[] = {cx(6), cy(1)}, trans[] = {cx(2), cy(3)};
  const int empty[] = {cx(10), cy(8)};
  struct row {
    const char* name;
    int mode;
    const int* hover;    // where the pointer was last seen
    const int* press;    // pressed there, no movement in between
    const int* release;  // released there, no drag in between
    int steps, transitions, links;
    int dialog;  // width of the dialog that opens, 0 none
    std::vector<std::string> said;
    int step2_x, step2_y;
  } rows[] = {
      {"Del: resting on step 2, click on empty sheet", 4, step2, empty, empty, 2, 1, 0, 0, {}, 6, 1},
      {"Del: resting on step 1, click on the transition", 4, step1, trans, trans, 2, 0, 0, 0, {}, 6,
       1},
      {"Ins: resting on step 1, click on empty sheet", 1, step1, empty, empty, 3, 1, 0, 0, {}, 6, 1},
      {"Ins: quick drag from the transition to empty sheet", 1, trans, trans, empty, 2, 1, 0, 0, {},
       6, 1},
      {"Ins: quick drag from step 2 to the transition", 1, empty, step2, trans, 2, 1, 1, 0, {}, 6, 1},
      {"Ins: press on step 1, quick release on step 2", 1, trans, step1, step2, 2, 1, 0, 0,
       {"STEP to STEP|FORBIDDEN|"}, 6, 1},
      {"Edit: resting on step 1, click on empty sheet", 2, step1, empty, empty, 2, 1, 0, 0, {}, 6, 1},
      {"Edit: resting on step 1, click on the transition", 2, step1, trans, trans, 2, 1, 0, 520, {},
       6, 1},
      {"Mov: resting on step 1, quick drag of step 2", 3, step1, step2, empty, 2, 1, 0, 0, {}, 10, 8},
      {"Mov: resting on empty sheet, press on step 2, no drag", 3, empty, step2, step2, 2, 1, 0, 0,
       {}, 6, 1},
  };
  for (const row& r : rows) {
    mouse m;
    tpen_fichier& f = m.f();
    add_step(f, 2, 1, 2, 1);
    add_step(f, 2, 2, 6, 1);
    add_transition(f, 1, 2, 3);
    m.canvas->change_mode(r.mode);
    opened.clear();
    Fl::add_timeout(0.05, note_and_close_dialogs, m.window.get());
    m.hover(r.hover[0], r.hover[1]);
    m.press(r.press[0], r.press[1]);
    m.release(r.release[0], r.release[1]);
    Fl::remove_timeout(note_and_close_dialogs, m.window.get());
    EXPECT_EQ(f.nb_etapes, r.steps) << r.name;
    EXPECT_EQ(f.nb_transitions, r.transitions) << r.name;
    EXPECT_EQ(f.nb_liens, r.links) << r.name;
    EXPECT_EQ(opened, r.dialog ? std::vector<int>{r.dialog} : std::vector<int>{}) << r.name;
    EXPECT_EQ(messages, r.said) << r.name;
    if (f.nb_etapes >= 2) {
      EXPECT_EQ(f.table_etapes[1].x, r.step2_x) << r.name;
      EXPECT_EQ(f.table_etapes[1].y, r.step2_y) << r.name;
    }
    EXPECT_TRUE(consistent(f)) << r.name;
    if (r.links == 1) {
      EXPECT_EQ(f.table_etapes[1].ens_post, std::set<int>{0}) << r.name;
    }
  }
}
