// Clipped drawing sheet over the toolkit's immediate-mode drawing.
#ifndef QOR_FORMSPP_SHEET_H
#define QOR_FORMSPP_SHEET_H

#include <string>

#include "formspp_coupe.h"

// Remembers a clip box; every primitive draws in its own colour inside it.
// The box is in force only when it has a positive width and height.
// The caller makes the right window current before drawing.
class OFL_vision_sheet {
  int left;
  int top;
  int right;   // exclusive
  int bottom;  // exclusive
  int colour;  // stored, read by no primitive

  bool clipped() const { return left < right && top < bottom; }
  void begin(int c) const;
  void end() const;
  // Far coordinates are cut to the box (and a margin) before they reach the
  // toolkit; false when nothing of the shape can show.
  coupe::boite visible() const;
  bool misses(coupe::i64 x1, coupe::i64 y1, coupe::i64 x2, coupe::i64 y2) const;
  bool cut_line(coupe::i64& x1, coupe::i64& y1, coupe::i64& x2, coupe::i64& y2) const;
  bool cut_dash(coupe::i64& x1, coupe::i64& y1, coupe::i64& x2, coupe::i64& y2) const;
  bool cut_rect(coupe::i64& x, coupe::i64& y, coupe::i64& w, coupe::i64& h) const;
  bool shows(coupe::i64 x, coupe::i64 y, coupe::i64 w, coupe::i64 h) const;
  void segments(const coupe::i64* ends, int count, int colour) const;
  void draw_cut(int align, int x, int y, int w, int h, const char* text) const;
  void draw_lines(int align, int x, int y, int w, int h, const char* text) const;

 public:
  OFL_vision_sheet();
  void define(int x, int y, int w, int h, int colour);
  void resize(int x, int y, int w, int h);

  void ofl_line(int x1, int y1, int x2, int y2, int colour) const;
  void ofl_dash_line(int x1, int y1, int x2, int y2, int colour) const;
  void ofl_break_line(int x1, int y1, int x2, int y2, int colour) const;
  void ofl_rect(int x, int y, int w, int h, int colour) const;
  void ofl_rectf(int x, int y, int w, int h, int colour) const;
  void ofl_rectbound(int x, int y, int w, int h, int colour) const;
  // Circles: top-left corner of the bounding square and its side.
  void ofl_circ(int x, int y, int d, int colour) const;
  void ofl_circf(int x, int y, int d, int colour) const;
  void ofl_circbound(int x, int y, int d, int colour) const;
  void ofl_arrowbound(int x1, int y1, int x2, int y2, int colour) const;
  // length in pixels, angle in radians
  void ofl_drw_arrow_line(int x1, int y1, int x2, int y2, int length, double angle,
                          int colour) const;
  // size before font here ...
  void ofl_drw_text(int align, int x, int y, int w, int h, int colour, int size, int font,
                    const char* text) const;
  // ... font before size here
  void ofl_drw_String(int align, int x, int y, int w, int h, int colour, int font, int size,
                      const std::string& text) const;
};

#endif
