// Common dialogs taking std::string texts. Every text goes through "%s" and
// is made a message box label, so that it is shown verbatim.
#include "formspp.h"

#include <FL/fl_ask.H>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "formspp_message.h"
#include "formspp_text.h"

namespace {

// printf "%lf" of any double, without a fixed-size buffer.
std::string offer_double(double value) {
  const int n = std::snprintf(nullptr, 0, "%lf", value);
  if (n <= 0) return "";
  std::vector<char> buf(static_cast<std::size_t>(n) + 1);
  std::snprintf(buf.data(), buf.size(), "%lf", value);
  return std::string(buf.data(), static_cast<std::size_t>(n));
}

// The answer's leading number, or the given value when it has none.
double read_double(const char* answer, double value) {
  char* end = nullptr;
  const double v = std::strtod(answer, &end);
  return end == answer ? value : v;
}

// The answer's leading decimal integer, saturated to int, or the given value
// when it has none.
int read_int(const char* answer, int value) {
  char* end = nullptr;
  const long v = std::strtol(answer, &end, 10);
  if (end == answer) return value;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return static_cast<int>(v);
}

}  // namespace

double fl_show_double(const char* prompt, double value) {
  const std::string offer = offer_double(value);
  const std::string label = formspp_message_label(prompt ? prompt : "");
  const char* answer = fl_input("%s", offer.c_str(), label.c_str());
  return answer ? read_double(answer, value) : value;
}

double fl_show_double(const std::string& prompt, double value) {
  formspp_ctext copy(prompt);
  return fl_show_double(copy.get(), value);
}

int fl_show_int(const char* prompt, int value) {
  const std::string offer = std::to_string(value);
  const std::string label = formspp_message_label(prompt ? prompt : "");
  const char* answer = fl_input("%s", offer.c_str(), label.c_str());
  return answer ? read_int(answer, value) : value;
}

std::string fl_show_Sinput(const std::string& prompt, const std::string& value) {
  formspp_ctext p(formspp_message_label(prompt));
  formspp_ctext v(value);
  const char* answer = fl_input("%s", v.get(), p.get());
  return answer ? std::string(answer) : std::string();
}

int fl_show_Squestion(const std::string& question, int) {
  formspp_ctext q(formspp_message_label(question));
  return fl_choice("%s", fl_no, fl_yes, nullptr, q.get());
}

void fl_show_Smessages(const std::string& text) {
  formspp_ctext t(formspp_message_label(text));
  fl_message("%s", t.get());
}

void fl_show_Salert(const std::string& text) {
  formspp_ctext t(formspp_message_label(text));
  fl_alert("%s", t.get());
}
