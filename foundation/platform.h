// Thin POSIX layer for the few operating-system services the library needs.
#ifndef QOR_PLATFORM_H
#define QOR_PLATFORM_H

#include <string>

// Suspends the calling thread for at least ms milliseconds (negative: 0).
void platform_sleep_ms(int ms);

// User time consumed by the process so far, in milliseconds.
long long platform_user_time_ms();

// Current working directory; "" on failure.
std::string platform_current_directory();

#endif
