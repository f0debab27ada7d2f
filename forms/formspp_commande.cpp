// Runs an external program without a shell and waits for it.
#include "formspp_commande.h"

#include <cerrno>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

int formspp_lance_programme(const std::string& program, const std::vector<std::string>& arguments) {
  // An empty name, or one holding a NUL that c_str() would cut short, is reported as ENOENT
  // without spawning.
  if (program.empty() || program.find('\0') != std::string::npos) return ENOENT;
  std::vector<std::string> texts;
  texts.push_back(program);
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings in texts, so texts must stay unchanged until the spawn.
  for (std::string& t : texts) argv.push_back(&t[0]);
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (err != 0) return err;
  int status = 0;
  // The wait is retried when a signal interrupts it; the child's exit status is not returned.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) break;
  }
  return 0;
}
