// Pixel helpers of the drawing-sheet tests: a window that paints what it is
// given, read back under an X display. Include after <gtest/gtest.h>.
#ifndef QOR_SHEET_TEST_SUPPORT_H
#define QOR_SHEET_TEST_SUPPORT_H

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstddef>
#include <functional>
#include <vector>

namespace sheet_test {

// A window that paints itself white and then runs the drawing it is given.
class canvas_window : public Fl_Window {
 public:
  std::function<void()> paint;
  canvas_window(int w, int h) : Fl_Window(w, h, "sheet") {}
  void draw() override {
    fl_color(FL_WHITE);
    fl_rectf(0, 0, w(), h());
    if (paint) paint();
  }
};

inline std::vector<unsigned char> shown_pixels(canvas_window& win) {
  win.show();
  for (int i = 0; i < 50 && (!win.shown() || win.damage()); i++) Fl::wait(0.05);
  win.redraw();
  Fl::flush();
  win.make_current();
  std::vector<unsigned char> buf(static_cast<std::size_t>(win.w() * win.h() * 3));
  fl_read_image(buf.data(), 0, 0, win.w(), win.h());
  return buf;
}

// The window painted by the toolkit's own drawing of a shape, clipped to the
// box (x, y, w, h), and by the sheet's drawing of the same shape.
struct both_drawings {
  std::vector<unsigned char> toolkit, sheet;
};
inline both_drawings draw_both(canvas_window& win, int x, int y, int w, int h,
                               const std::function<void()>& toolkit,
                               const std::function<void()>& sheet) {
  both_drawings d;
  win.paint = [&] {
    fl_push_clip(x, y, w, h);
    toolkit();
    fl_pop_clip();
  };
  d.toolkit = shown_pixels(win);
  win.paint = sheet;
  d.sheet = shown_pixels(win);
  return d;
}

inline bool is_dark(const std::vector<unsigned char>& img, int w, int x, int y) {
  const std::size_t i = static_cast<std::size_t>((y * w + x) * 3);
  return img[i] < 100 && img[i + 1] < 100 && img[i + 2] < 100;
}

}  // namespace sheet_test

#endif
