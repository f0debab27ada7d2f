// Labels of the common dialogs' message boxes.
#include "formspp_message.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

namespace {

// A message box is this much wider than its text (icon and margins), with
// some room left for a window frame.
const int box_margin = 100;

std::string doubled_at(const std::string& text) {
  std::string out;
  out.reserve(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '@')));
  for (char c : text) {
    out += c;
    if (c == '@') out += '@';
  }
  return out;
}

int label_width(const std::string& s, std::size_t from, std::size_t n) {
  const std::string label = doubled_at(s.substr(from, n));
  int w = 0, h = 0;
  fl_measure(label.c_str(), w, h);
  return w;
}

// A UTF-8 continuation byte: not the start of a character.
bool inside_character(const std::string& s, std::size_t i) {
  return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
}

// The length of the longest start of s[from, end) no wider than max, cut
// between characters; at least one character.
std::size_t fitting(const std::string& s, std::size_t from, std::size_t end, int max) {
  // no character is narrower than a pixel, so max bytes always suffice
  std::size_t lo = 0;
  std::size_t hi = std::min(end - from, static_cast<std::size_t>(max));
  while (lo < hi) {
    const std::size_t mid = lo + (hi - lo + 1) / 2;
    if (label_width(s, from, mid) <= max)
      lo = mid;
    else
      hi = mid - 1;
  }
  std::size_t n = lo;
  while (n > 0 && inside_character(s, from + n)) n--;
  if (n == 0) {
    n = 1;
    while (from + n < end && inside_character(s, from + n)) n++;
  }
  return n;
}

// Appends the line s[from, end), broken into pieces no wider than max.
void break_line(const std::string& s, std::size_t from, std::size_t end, int max, std::string& out) {
  while (from < end) {
    std::size_t n = fitting(s, from, end, max);
    if (from + n < end) {
      // after the piece's last blank, when a word comes before it
      const std::size_t blank = s.rfind(' ', from + n - 1);
      if (blank != std::string::npos && blank >= from && s.find_first_not_of(' ', from) < blank)
        n = blank + 1 - from;
    }
    out.append(s, from, n);
    from += n;
    if (from < end) out += '\n';
  }
}

}  // namespace

std::string formspp_message_label(const std::string& text) {
  fl_open_display();
  fl_font(fl_message_font_, fl_message_size_ > 0 ? fl_message_size_ : FL_NORMAL_SIZE);
  int X, Y, W, H;
  Fl::screen_work_area(X, Y, W, H);
  const int max = std::max(W - box_margin, 100);

  std::string broken;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = std::min(text.find('\n', from), text.size());
    break_line(text, from, end, max, broken);
    if (end >= text.size()) break;
    broken += '\n';
    from = end + 1;
  }
  return doubled_at(broken);
}
