/*
 * Sleeps, reads the process's user time and reads the working directory through POSIX calls.
 */
#include "platform.h"

#include <cerrno>
#include <ctime>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

void platform_sleep_ms(int ms)
{
  if (ms < 0)
    ms = 0;
  struct timespec req;
  req.tv_sec = ms / 1000;
  req.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
  struct timespec rem;
  // A signal interrupts nanosleep; retrying with rem keeps the total wait.
  while (nanosleep(&req, &rem) != 0 && errno == EINTR)
    req = rem;
}

long long platform_user_time_ms()
{
  struct rusage ru;
  if (getrusage(RUSAGE_SELF, &ru) != 0)
    return 0;
  return static_cast<long long>(ru.ru_utime.tv_sec) * 1000LL +
         static_cast<long long>(ru.ru_utime.tv_usec) / 1000LL;
}

std::string platform_current_directory()
{
  std::vector<char> buf(256);
  for (;;) {
    if (getcwd(buf.data(), buf.size()) != nullptr)
      return std::string(buf.data());
    // The buffer doubles from 256 bytes and stops growing once past 1 << 24 bytes.
    if (errno != ERANGE || buf.size() > (std::size_t(1) << 24))
      return std::string();
    buf.resize(buf.size() * 2);
  }
}
