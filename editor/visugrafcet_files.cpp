// Saving the canvas's chart and loading a chart file into a new canvas.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <istream>

#include <ext/stdio_filebuf.h>

#include "gt_lisible.h"
#include "parse_gt.h"
#include "remplace_fichier.h"
#include "visugrafcet.h"

namespace {

bool ends_with(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string mot_gt_valide(const std::string& name) {
  std::string w;
  bool digits_only = true;
  for (char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    const bool digit = c >= '0' && c <= '9';
    w += (letter || digit) ? c : '_';
    if (!digit) digits_only = false;
  }
  static const char* const keywords[] = {"or",  "OR",  "and", "AND",  "not",
                                         "NOT", "pre", "PRE", "bool", "event"};
  bool keyword = false;
  for (const char* k : keywords)
    if (w == k) keyword = true;
  if (w.empty() || digits_only || keyword) w = "g_" + w;
  return w;
}

int visugrafcet::sauve(const std::string& name, const std::string& module, std::string* message) {
  std::string file = name;
  if (!ends_with(file, ".gt")) file += ".gt";
  std::string m = ends_with(module, ".gt") ? module.substr(0, module.size() - 3) : module;

  const std::string unreadable = premier_texte_illisible(grafcet);
  if (!unreadable.empty()) {
    if (message) *message = "Not saved: " + unreadable + ".";
    return 0;
  }
  const std::string word = mot_gt_valide(m);
  const auto ecrit = [&](const std::string& temp) {
    return grafcet.put_gt(temp, word, grafcet.ens_ident_etapes(), grafcet.ens_ident_transitions());
  };
  if (!remplace_fichier(file, "", ecrit, message)) return 0;
  grafcet.nom_module = word;
  return 1;
}

int visugrafcet::exporte(const std::string& name, int page_type, std::string* message) {
  const auto ecrit = [&](const std::string& temp) { return grafcet.put_pdf(temp, page_type); };
  return remplace_fichier(nom_fichier_pdf(name), ".pdf", ecrit, message) ? 1 : 0;
}

namespace {

// The chart file opened for reading, or why it is not.
struct chart_input {
  int fd = -1;
  int why = 0;          // errno value when the name cannot be opened
  bool regular = true;  // false: the name leads to neither a file nor a folder
  bool empty = false;
};

// True for a regular file; otherwise the reason goes to input: EISDIR for
// a folder, the flag for anything else.
bool regular_file(const struct stat& st, chart_input& input) {
  if (S_ISREG(st.st_mode)) return true;
  if (S_ISDIR(st.st_mode))
    input.why = EISDIR;
  else
    input.regular = false;
  return false;
}

// Opens name, links followed, only when it leads to a regular file: a FIFO
// or a device is neither waited for nor read.
chart_input open_chart(const std::string& name) {
  chart_input input;
  struct stat st;
  if (stat(name.c_str(), &st) != 0) {
    input.why = errno;
    return input;
  }
  if (!regular_file(st, input)) return input;
  const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    input.why = errno;
    return input;
  }
  // the name may lead elsewhere by now: what counts is what was opened
  if (fstat(fd, &st) != 0) {
    input.why = errno;
    close(fd);
    return input;
  }
  if (!regular_file(st, input)) {
    close(fd);
    return input;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  input.fd = fd;
  input.empty = st.st_size == 0;
  return input;
}

}  // namespace

visugrafcet* parse_visugrafcet(const std::string& name, int* error, int* cause) {
  class_gt_parser parser;
  std::cerr << "ouverture de " << name << std::endl;
  const chart_input input = open_chart(name);
  errno = 0;
  std::fstream log((name + ".log").c_str(), std::ios::out | std::ios::trunc);
  const int log_why = log.fail() ? (errno != 0 ? errno : EIO) : 0;
  if (input.fd < 0) {
    std::cerr << "FILE NOT FOUND !" << std::endl;
    if (error) *error = !input.regular ? 5 : input.why == ENOENT ? 1 : 3;
    if (cause) *cause = input.why;
    return nullptr;
  }
  // read through the descriptor that was checked; the buffer closes it
  __gnu_cxx::stdio_filebuf<char> buffer(input.fd, std::ios::in);
  std::istream in(&buffer);
  gtFlexLexer* scanner = new gtFlexLexer(&in, &log);
  parser.scanner = scanner;
  const int code = parser.parse(log, 1);
  visugrafcet* canvas = nullptr;
  if (code != 0 || parser.result == nullptr) {
    std::cerr << "ERROR about loading file : " << name << std::endl;
    if (error) *error = input.empty ? 4 : 2;
    if (cause) *cause = log_why;
  } else {
    canvas = new visugrafcet(*parser.result);
    if (error) *error = 0;
  }
  delete parser.result;
  parser.result = nullptr;
  parser.scanner = nullptr;
  delete scanner;
  return canvas;
}
