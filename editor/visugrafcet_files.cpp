// Saving the canvas's chart and loading a chart file into a new canvas.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iostream>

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

visugrafcet* parse_visugrafcet(const std::string& name, int* error, int* cause) {
  class_gt_parser parser;
  std::cerr << "ouverture de " << name << std::endl;
  std::fstream in(name.c_str(), std::ios::in);
  std::fstream log((name + ".log").c_str(), std::ios::out | std::ios::trunc);
  // Why the file cannot be read, as the system says it; a folder opens as
  // a stream and fails only once read.
  int why = 0;
  struct stat st;
  const bool known = stat(name.c_str(), &st) == 0;
  if (in.fail() || in.bad()) {
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK);
    why = fd < 0 ? errno : ENOENT;
    if (fd >= 0) close(fd);
  } else if (known && S_ISDIR(st.st_mode)) {
    why = EISDIR;
  }
  if (why != 0) {
    std::cerr << "FILE NOT FOUND !" << std::endl;
    if (error) *error = why == ENOENT ? 1 : 3;
    if (cause) *cause = why;
    return nullptr;
  }
  const bool empty = known && S_ISREG(st.st_mode) && st.st_size == 0;
  gtFlexLexer* scanner = new gtFlexLexer(&in, &log);
  parser.scanner = scanner;
  const int code = parser.parse(log, 1);
  visugrafcet* canvas = nullptr;
  if (code != 0 || parser.result == nullptr) {
    std::cerr << "ERROR about loading file : " << name << std::endl;
    if (error) *error = empty ? 4 : 2;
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
