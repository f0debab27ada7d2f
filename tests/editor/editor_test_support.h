// Shared helpers of the editor tests: the dialog seam replaced by recorders,
// an editor object built on a command line and released afterwards, and
// small file helpers. Include after <gtest/gtest.h>.
#ifndef QOR_EDITOR_TEST_SUPPORT_H
#define QOR_EDITOR_TEST_SUPPORT_H

#include <cstdlib>
#include <fstream>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "forms_test_support.h"
#include "qor_interface.h"
#include "qor_ui.h"

namespace editor_test {

// What the editor asked or told the user, in order, and the answers the
// file chooser gives (null once they run out: a cancelled chooser).
struct ui_log {
  std::vector<std::string> said;
  std::vector<std::string> chooser_answers;
  std::size_t next_answer = 0;
  std::string last_answer;
};

inline ui_log*& current_log() {
  static ui_log* log = nullptr;
  return log;
}

// Replaces the toolkit's dialogs for its lifetime.
class fake_ui {
 public:
  ui_log log;
  fake_ui() {
    current_log() = &log;
    qor_ui::file_chooser = [](const char* m, const char* p, const char* n, int) -> const char* {
      ui_log& l = *current_log();
      l.said.push_back(std::string("chooser|") + m + "|" + p + "|" + n);
      if (l.next_answer >= l.chooser_answers.size()) return nullptr;
      l.last_answer = l.chooser_answers[l.next_answer++];
      return l.last_answer.c_str();
    };
    qor_ui::show_message = [](const char* a, const char* b, const char* c) {
      current_log()->said.push_back(std::string("message|") + a + "|" + b + "|" + c);
    };
    qor_ui::show_messages = [](const std::string& t) { current_log()->said.push_back("messages|" + t); };
    qor_ui::show_alert = [](const std::string& t) { current_log()->said.push_back("alert|" + t); };
  }
  ~fake_ui() {
    qor_ui::reset();
    current_log() = nullptr;
  }
  fake_ui(const fake_ui&) = delete;
  fake_ui& operator=(const fake_ui&) = delete;
};

// An editor built on the given arguments (the program name first); its
// window and canvas are released with it.
// The toolkit keeps the argument vector it was initialised with until the
// next window is shown, so every command line stays for the whole program.
inline std::list<std::vector<std::string>>& kept_command_lines() {
  static std::list<std::vector<std::string>> kept;
  return kept;
}

class editor_under_test {
 public:
  std::vector<std::string>& args;
  std::vector<char*> argv;
  std::unique_ptr<OFD_editeur> ed;

  explicit editor_under_test(std::vector<std::string> a)
      : args((kept_command_lines().push_back(std::move(a)), kept_command_lines().back())) {
    for (std::string& s : args) argv.push_back(&s[0]);
    argv.push_back(nullptr);
    ed.reset(new OFD_editeur(static_cast<int>(args.size()), argv.data(), "1.2.5"));
  }
  ~editor_under_test() {
    delete ed->canevas;
    ed->canevas = nullptr;
    delete ed->fenetre;
  }
  editor_under_test(const editor_under_test&) = delete;
  editor_under_test& operator=(const editor_under_test&) = delete;

  int argc() const { return static_cast<int>(args.size()); }
  void run() { ed->activation(argc(), const_cast<char**>(argv.data()), "1.2.5"); }
};

// A fresh directory under /tmp, removed with its files at the end.
class temp_dir {
 public:
  std::string path;
  temp_dir() {
    char pattern[] = "/tmp/qor-editor-XXXXXX";
    const char* p = mkdtemp(pattern);
    path = p ? p : "/tmp";
  }
  ~temp_dir() {
    const std::string cmd = "rm -rf '" + path + "'";
    const int ignored = std::system(cmd.c_str());
    (void)ignored;
  }
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;
  std::string operator/(const std::string& name) const { return path + "/" + name; }
};

inline std::string read_file(const std::string& path) {
  std::ifstream in(path.c_str(), std::ios::in | std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

inline void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path.c_str(), std::ios::out | std::ios::binary | std::ios::trunc);
  out << text;
}

inline int run(const std::string& cmd) { return std::system(cmd.c_str()); }

inline std::string example_chart() { return std::string(QOR_EXAMPLES) + "/example.gt"; }

}  // namespace editor_test

#endif
