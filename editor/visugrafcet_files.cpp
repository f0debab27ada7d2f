// Saving the canvas's chart and loading a chart file into a new canvas.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <vector>

#include "Stringpp.h"
#include "gt_lisible.h"
#include "parse_gt.h"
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
    if (message)
      *message = "Not saved: the " + unreadable +
                 " holds a character that a chart file cannot keep (a double quote, - / @ ^ |, a "
                 "tab, a line end or a non-ASCII character).";
    return 0;
  }
  const std::string word = mot_gt_valide(m);

  // Written beside the target first, then renamed over it, so a failed
  // write leaves the old file as it was.
  std::string temp = extract_filename_path(file) + "/.qor-save-XXXXXX";
  std::vector<char> pattern(temp.begin(), temp.end());
  pattern.push_back('\0');
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    if (message) *message = "Cannot write " + file + ": the folder cannot be written.";
    return 0;
  }
  temp = pattern.data();
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);

  if (!grafcet.put_gt(temp, word, grafcet.ens_ident_etapes(), grafcet.ens_ident_transitions())) {
    std::remove(temp.c_str());
    if (message) *message = "Cannot write " + file + ": writing it failed.";
    return 0;
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    std::remove(temp.c_str());
    if (message) *message = "Cannot write " + file + ".";
    return 0;
  }
  grafcet.nom_module = word;
  return 1;
}

visugrafcet* parse_visugrafcet(const std::string& name, int* error) {
  class_gt_parser parser;
  std::cerr << "ouverture de " << name << std::endl;
  std::fstream in(name.c_str(), std::ios::in);
  std::fstream log((name + ".log").c_str(), std::ios::out | std::ios::trunc);
  if (in.fail() || in.bad()) {
    std::cerr << "FILE NOT FOUND !" << std::endl;
    if (error) *error = 1;
    return nullptr;
  }
  gtFlexLexer* scanner = new gtFlexLexer(&in, &log);
  parser.scanner = scanner;
  const int code = parser.parse(log, 1);
  visugrafcet* canvas = nullptr;
  if (code != 0 || parser.result == nullptr) {
    std::cerr << "ERROR about loading file : " << name << std::endl;
    if (error) *error = 2;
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
