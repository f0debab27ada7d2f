// Shared helpers of the forms tests: a recording graphics driver, widget
// look-ups and a bounded script of UI actions run from toolkit timeouts.
// Include after <gtest/gtest.h>.
#ifndef QOR_FORMS_TEST_SUPPORT_H
#define QOR_FORMS_TEST_SUPPORT_H

#include <FL/Fl.H>
#include <FL/Fl_Device.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace forms_test {

// The process-wide time bound. Toolkit timeouts only fire while a loop polls
// the toolkit, so they cannot end a loop that stops polling or goes on after
// its windows are gone; SIGALRM ends the whole program with a failure.
inline const int test_bound_seconds = 30;
inline char bound_note[512];
inline std::chrono::steady_clock::time_point test_deadline;

inline void bound_expired(int) {
  const ssize_t ignored = write(2, bound_note, std::strlen(bound_note));
  (void)ignored;
  _exit(1);
}

inline std::string current_test() {
  const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
  return t ? std::string(t->test_suite_name()) + "." + t->name() : std::string("test_forms");
}

// Past the given seconds, the program prints why and fails.
inline void arm_bound(unsigned seconds, const std::string& why) {
  alarm(0);
  std::snprintf(bound_note, sizeof bound_note, "\n*** %s\n", why.c_str());
  struct sigaction sa;
  std::memset(&sa, 0, sizeof sa);
  sa.sa_handler = bound_expired;
  sigaction(SIGALRM, &sa, nullptr);
  alarm(seconds < 1 ? 1 : seconds);
}

// The bound of the running test, from its start.
inline void arm_test_bound() {
  const auto left =
      std::chrono::duration_cast<std::chrono::seconds>(test_deadline - std::chrono::steady_clock::now());
  arm_bound(left.count() < 1 ? 1u : static_cast<unsigned>(left.count()),
            current_test() + " ran past its bound of " + std::to_string(test_bound_seconds) + " s");
}

inline void start_test_bound() {
  test_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(test_bound_seconds);
  arm_test_bound();
}

inline void end_test_bound() { alarm(0); }

inline bool have_display() {
  const char* d = std::getenv("DISPLAY");
  return d && *d;
}

#define FORMS_NEED_DISPLAY() \
  if (!forms_test::have_display()) GTEST_SKIP() << "needs an X display (run under xvfb-run)"

// Records the primitive calls as text, with fixed font metrics (6 pixels a
// character, height 10, descent 2), so that no display is needed.
class recorder : public Fl_Graphics_Driver {
 public:
  std::vector<std::string> calls;

  void push_clip(int x, int y, int w, int h) override { add("clip", x, y, w, h); }
  void pop_clip() override { calls.push_back("pop"); }
  int not_clipped(int, int, int, int) override { return 1; }
  int clip_box(int x, int y, int w, int h, int& X, int& Y, int& W, int& H) override {
    X = x, Y = y, W = w, H = h;
    return 0;
  }
  void color(Fl_Color c) override {
    Fl_Graphics_Driver::color(c);
    add("color", c);
  }
  void line_style(int style, int width, char*) override { add("style", style, width); }
  void line(int x, int y, int x1, int y1) override { add("line", x, y, x1, y1); }
  void rect(int x, int y, int w, int h) override { add("rect", x, y, w, h); }
  void rectf(int x, int y, int w, int h) override { add("rectf", x, y, w, h); }
  void arc(int x, int y, int w, int h, double a1, double a2) override {
    add("arc", x, y, w, h, a1, a2);
  }
  void pie(int x, int y, int w, int h, double a1, double a2) override {
    add("pie", x, y, w, h, a1, a2);
  }
  // paths (symbols) are recorded by their kind, without their points
  void end_points() override { calls.push_back("path points"); }
  void end_line() override { calls.push_back("path line"); }
  void end_loop() override { calls.push_back("path loop"); }
  void end_polygon() override { calls.push_back("path polygon"); }
  void end_complex_polygon() override { calls.push_back("path polygon"); }
  void circle(double, double, double) override { calls.push_back("path circle"); }
  void font(Fl_Font face, Fl_Fontsize size) override {
    Fl_Graphics_Driver::font(face, size);
    add("font", face, size);
  }
  void draw(const char* str, int n, int x, int y) override {
    std::ostringstream o;
    o << "text '" << std::string(str, static_cast<std::size_t>(n)) << "' " << x << " " << y;
    calls.push_back(o.str());
  }
  double width(const char*, int n) override { return 6.0 * n; }
  double width(unsigned int) override { return 6.0; }
  int height() override { return 10; }
  int descent() override { return 2; }

 private:
  template <class... T>
  void add(const char* name, T... v) {
    std::ostringstream o;
    o << name;
    ((o << " " << v), ...);
    calls.push_back(o.str());
  }
};

// Puts a recorder in place of the current driver for its lifetime.
class recording {
  Fl_Graphics_Driver* saved;

 public:
  recorder rec;
  recording() : saved(fl_graphics_driver) { fl_graphics_driver = &rec; }
  ~recording() { fl_graphics_driver = saved; }
  recording(const recording&) = delete;
  recording& operator=(const recording&) = delete;
};

// Depth-first search of a group's descendants.
inline Fl_Widget* find_widget(Fl_Group* g, const std::function<bool(Fl_Widget*)>& pred) {
  if (!g) return nullptr;
  for (int i = 0; i < g->children(); i++) {
    Fl_Widget* w = g->child(i);
    if (pred(w)) return w;
    if (Fl_Group* sub = w->as_group()) {
      if (Fl_Widget* found = find_widget(sub, pred)) return found;
    }
  }
  return nullptr;
}

template <class T>
T* find_type(Fl_Group* g) {
  return static_cast<T*>(find_widget(g, [](Fl_Widget* w) { return dynamic_cast<T*>(w) != nullptr; }));
}

inline Fl_Widget* find_label(Fl_Group* g, const std::string& label) {
  return find_widget(g, [&](Fl_Widget* w) { return w->label() && label == w->label(); });
}

inline Fl_Window* find_window(const std::string& title) {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w->label() && title == w->label()) return w;
  return nullptr;
}

// Presses the button of the modal window that carries the label; false when
// there is none yet.
inline bool press(const std::string& label) {
  Fl_Widget* b = find_label(Fl::modal(), label);
  if (!b) return false;
  b->do_callback();
  return true;
}

// Steps run one after the other from toolkit timeouts; a step returning
// false is tried again a little later. Past the bound every window is hidden,
// which ends any dialog or polled loop, and timed_out() tells so; a loop that
// still goes on fails the program a moment later.
class ui_script {
 public:
  using step = std::function<bool()>;

  explicit ui_script(std::vector<step> steps, double bound = 10.0)
      : steps_(std::move(steps)) {
    polls();
    Fl::add_timeout(0.02, tick, this);
    Fl::add_timeout(bound, watchdog, this);
  }
  ~ui_script() {
    Fl::remove_timeout(tick, this);
    Fl::remove_timeout(watchdog, this);
    if (timed_out_) arm_test_bound();
  }
  ui_script(const ui_script&) = delete;
  ui_script& operator=(const ui_script&) = delete;

  bool finished() const { return next_ == steps_.size(); }
  bool timed_out() const { return timed_out_; }

 private:
  // Passes of the toolkit's event handling, counted by a check callback.
  static unsigned long& polls() {
    static unsigned long n = 0;
    static const bool counting = [] {
      Fl::add_check([](void*) { ++n; }, nullptr);
      return true;
    }();
    (void)counting;
    return n;
  }
  static void tick(void* p) {
    ui_script* s = static_cast<ui_script*>(p);
    // a step runs only once the polled loop has made another whole pass
    // since the last one, so what that step queued has been handled
    if (s->next_ > 0 && polls() <= s->mark_ + 1) {
      Fl::add_timeout(0.02, tick, p);
      return;
    }
    if (s->next_ < s->steps_.size() && s->steps_[s->next_]()) {
      s->next_++;
      s->mark_ = polls();
    }
    // counted from now, so a late tick cannot run the next step in the same
    // toolkit pass, before the polled loop has taken what this one queued
    if (s->next_ < s->steps_.size()) Fl::add_timeout(0.02, tick, p);
  }
  static void watchdog(void* p) {
    ui_script* s = static_cast<ui_script*>(p);
    s->timed_out_ = true;
    while (Fl_Window* w = Fl::first_window()) w->hide();
    arm_bound(2, current_test() + ": a polled loop went on after its windows were closed");
  }

  std::vector<step> steps_;
  unsigned long mark_ = 0;
  std::size_t next_ = 0;
  bool timed_out_ = false;
};

}  // namespace forms_test

#endif
