/*
 * Builds a millisecond stopwatch on the process's user time with 32-bit wrapping arithmetic,
 * converts between calendar dates and day numbers, and names days and months. g_nb_jours maps a
 * date to a day number; g_datecomplete inverts it, and g_numero_semaine and g_date_aujourdhui
 * build on g_datecomplete. A g_chrono needs Go before Stop, StopAndAdd or Get, since each of them
 * subtracts the reading that Go stored.
 */
#include "g_time.h"

#include <climits>
#include <cstdint>
#include <ctime>
#include <sys/time.h>

#include "platform.h"

std::string internal_g_time_jour[7] = {"Lundi", "Mardi", "Mercredi", "Jeudi",
                                       "Vendredi", "Samedi", "Dimanche"};
std::string internal_g_time_mois[12] = {"Janvier", "Fevrier", "Mars", "Avril",
                                        "Mai", "Juin", "Juillet", "Aout",
                                        "Septembre", "Octobre", "Novembre", "Decembre"};

namespace {

// Low 32 bits of v as a signed value (readings and totals wrap).
int wrap32(long long v)
{
  return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
}

// Saturates instead of wrapping, used for calendar results.
int clamp_int(long long v)
{
  if (v > INT_MAX)
    return INT_MAX;
  if (v < INT_MIN)
    return INT_MIN;
  return static_cast<int>(v);
}

int user_reading()
{
  return wrap32(platform_user_time_ms());
}

// a - b on 32-bit readings, wrapping.
int diff32(int a, int b)
{
  return wrap32(static_cast<long long>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)));
}

// Days before each month in a non-leap year; March is 31 + 28 = 59, and callers add one for leap
// years from March on.
const int days_before_month[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

}  // namespace

void usleep(int us)
{
  if (us < 0)
    us = 0;
  platform_sleep_ms(us / 1000 + 1);
}

g_chrono::g_chrono() : process(0), debut(0), cumul(0) {}

void g_chrono::Go()
{
  process = getpid();
  debut = user_reading();
}

// debut is not reset, so repeated calls all measure from the same Go; the wrapping subtraction
// stays correct across one 32-bit wrap.
int g_chrono::Stop()
{
  return diff32(user_reading(), debut);
}

// Adds the time since Go without restarting, so a second call before the next Go adds that
// interval again.
void g_chrono::StopAndAdd()
{
  cumul = wrap32(static_cast<long long>(static_cast<std::uint32_t>(cumul) +
                                        static_cast<std::uint32_t>(Stop())));
}

int g_chrono::CumulGet()
{
  return cumul;
}

int g_chrono::resolution()
{
  return 1000;
}

// Processor clock in ms since the process started, minus the start reading.
int g_chrono::Get()
{
  std::clock_t c = std::clock();
  long long ms = c == static_cast<std::clock_t>(-1)
                     ? 0
                     : static_cast<long long>(c) / (static_cast<long long>(CLOCKS_PER_SEC) / 1000);
  return diff32(wrap32(ms), debut);
}

// Gregorian rule: 1900 gives 0, 2000 gives 1.
int g_annee_bissextile(int year)
{
  return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 1 : 0;
}

int g_nb_jours_annee_courante(int day, int month, int year)
{
  long long before = 0;
  if (month >= 1 && month <= 12) {
    before = days_before_month[month - 1];
    if (month >= 3 && g_annee_bissextile(year))
      before += 1;
  }
  // Zero-based day of year: 1 March of a leap year is 59 + 1 + 1 - 1 = 60. An out-of-range month
  // only counts day - 1.
  return clamp_int(before + day - 1);
}

int g_nb_jours(int day, int month, int year)
{
  if (month < 1 || month > 12 || year <= 0 || day < 1 || day > 31)
    return -1;
  long long y = year;
  // Example: 1 Jan 2000 is 730000 + 485 - 1 + 0 - 1 = 730483.
  long long n = 365 * y + y / 4 - y / 100 + y / 400 - g_annee_bissextile(year) +
                g_nb_jours_annee_courante(day, month, year) - 1;
  if (n > INT_MAX)
    return -1;
  return static_cast<int>(n);
}

void g_datecomplete(int n, int* day, int* month, int* year)
{
  int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The estimate can fall one year short: for 730483 it gives 1999, r is 365, d is 366, so the
  // else branch moves to 1 Jan 2000.
  int y = static_cast<int>(n / 365.242191);
  long long r = static_cast<long long>(n) - g_nb_jours(1, 1, y);
  long long d = r + 1;
  if (g_annee_bissextile(y)) {
    if (d > 366) {
      d = r - 365;
      y = y + 1;
      if (g_annee_bissextile(y))
        lengths[1] = 29;
    } else {
      lengths[1] = 29;
    }
  } else if (d > 365) {
    d = r - 364;
    y = y + 1;
    if (g_annee_bissextile(y))
      lengths[1] = 29;
  }
  int m = 1;
  // m stops at 12, so anything left over stays in December's day.
  while (d > lengths[m - 1] && m <= 11) {
    d -= lengths[m - 1];
    ++m;
  }
  if (day)
    *day = clamp_int(d);
  if (month)
    *month = m;
  if (year)
    *year = y;
}

int g_numero_semaine(int n)
{
  int year = 0;
  g_datecomplete(n, nullptr, nullptr, &year);
  long long j1 = g_nb_jours(1, 1, year);
  // k is the days before the first week start; if k is at least 4, that partial week counts as
  // week 1. With w 5, k is 2 and 1 Jan is week 0.
  long long w = j1 % 7;
  long long result;
  if (w == 0) {
    result = (n - j1 + 7) / 7;
  } else {
    long long k = 7 - w;
    result = (n - j1 + 7 - k) / 7 + (k >= 4 ? 1 : 0);
  }
  return clamp_int(result);
}

void g_date_aujourdhui(int* sec, int* min, int* hour, int* day, int* month, int* year)
{
  struct timeval tv;
  if (gettimeofday(&tv, nullptr) != 0) {
    tv.tv_sec = 0;
    tv.tv_usec = 0;
  }
  long long t = static_cast<long long>(tv.tv_sec) - 82800;
  g_datecomplete(clamp_int(t / 86400 + 719527), day, month, year);
  long long s = t % 86400;
  if (sec)
    *sec = static_cast<int>(s % 60);
  if (min)
    *min = static_cast<int>((s / 60) % 60);
  if (hour)
    *hour = static_cast<int>(s / 3600);
}

std::string g_time_jour(int i)
{
  // Both name tables are zero-based; an out-of-range index gives an empty string.
  if (i < 0 || i > 6)
    return std::string();
  return internal_g_time_jour[i];
}

std::string g_time_mois(int i)
{
  if (i < 0 || i > 11)
    return std::string();
  return internal_g_time_mois[i];
}
