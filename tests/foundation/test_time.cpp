/*
 * Tests the time and platform helpers: a millisecond usleep overload, sleeping, user time and
 * working-directory queries, a stopwatch with a running total, and calendar arithmetic on day
 * numbers. Calendar tests take dates through g_nb_jours to a day number and back through
 * g_datecomplete, compare week numbers with strftime's ISO weeks, and feed int extremes to check
 * ranges. Sleep tests assert only lower bounds, so a slow machine does not fail them. The
 * directory test builds and removes directories under /tmp and changes back to the starting
 * directory before comparing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <type_traits>

#include "g_time.h"
#include "platform.h"

namespace {

// Wall time of one call, read from the monotonic steady clock so that a change of the system clock
// cannot skew it.
long long elapsed_us(void (*f)(int), int arg)
{
  auto t0 = std::chrono::steady_clock::now();
  f(arg);
  auto t1 = std::chrono::steady_clock::now();
  return std::chrono::duration_cast<std::chrono::microseconds>(t1 - t0).count();
}

void call_usleep(int us) { usleep(us); }

}  // namespace

// An int argument must reach our overload (void), not libc's (int, microseconds).
static_assert(std::is_same<decltype(usleep(1000)), void>::value, "usleep(int) overload");

TEST(Time, UsleepSleepsWholeMilliseconds)
{
  // Each bound is us / 1000 + 1 whole milliseconds, a negative argument counting as 0: 999 still
  // needs 1000 microseconds, 1000 needs 2000.
  struct { int us; long long min_us; } cases[] = {
      {0, 1000}, {999, 1000}, {1000, 2000}, {2000, 3000},
      {-1, 1000}, {-5000, 1000}, {INT_MIN, 1000}};
  for (const auto& c : cases)
    EXPECT_GE(elapsed_us(call_usleep, c.us), c.min_us) << c.us;
}

TEST(Time, PlatformLayer)
{
  for (int ms : {0, 3, -7}) {
    long long us = elapsed_us(platform_sleep_ms, ms);
    // A zero or negative count only has to return; for 3 the bound is 3000 microseconds.
    EXPECT_GE(us, ms > 0 ? ms * 1000LL : 0) << ms;
  }
  long long a = platform_user_time_ms();
  long long b = platform_user_time_ms();
  EXPECT_GE(a, 0);
  EXPECT_GE(b, a);

  std::string cwd = platform_current_directory();
  ASSERT_FALSE(cwd.empty());
  EXPECT_EQ(cwd[0], '/');
}

TEST(Time, CurrentDirectoryLongerThanFirstBuffer)
{
  std::string start = platform_current_directory();
  char tmpl[] = "/tmp/qor_cwd_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  // Six nested 200-byte names make a path of 19 + 6 × 201 = 1225 bytes.
  std::string deep = tmpl;
  const std::string part(200, 'd');
  for (int i = 0; i < 6; ++i) {
    deep += "/" + part;
    ASSERT_EQ(mkdir(deep.c_str(), 0700), 0);
  }
  ASSERT_EQ(chdir(deep.c_str()), 0);
  std::string got = platform_current_directory();
  ASSERT_EQ(chdir(start.c_str()), 0);
  EXPECT_EQ(got, deep);
  for (int i = 0; i < 6; ++i) {
    rmdir(deep.c_str());
    // Each round drops the last "/" and 200-byte name, so after six rounds deep is the mkdtemp
    // directory again.
    deep.erase(deep.size() - part.size() - 1);
  }
  rmdir(deep.c_str());

  // a removed working directory has no name: ""
  char gone[] = "/tmp/qor_cwd_XXXXXX";
  ASSERT_NE(mkdtemp(gone), nullptr);
  ASSERT_EQ(chdir(gone), 0);
  rmdir(gone);
  got = platform_current_directory();
  ASSERT_EQ(chdir(start.c_str()), 0);
  EXPECT_EQ(got, "");
}

namespace {

// Burns user time until the stopwatch has seen at least ms milliseconds.
void spin_until(g_chrono& c, int ms)
{
  // The volatile sum keeps the busy loop from being dropped; Stop is polled once per 100000
  // additions, so the spin may run past ms.
  volatile unsigned x = 0;
  while (c.Stop() < ms)
    for (int i = 0; i < 100000; ++i)
      x = x + static_cast<unsigned>(i);
}

}  // namespace

TEST(Time, Stopwatch)
{
  g_chrono c;
  EXPECT_EQ(c.CumulGet(), 0);
  EXPECT_EQ(c.resolution(), 1000);

  long long before = platform_user_time_ms();
  c.Go();
  spin_until(c, 10);
  int s1 = c.Stop();
  int s2 = c.Stop();
  long long after = platform_user_time_ms();
  // Stop reads the time since Go without ending the interval, so a later Stop is never smaller,
  // and since the spin burns user time the interval fits inside the user time measured around it.
  EXPECT_GE(s1, 10);
  EXPECT_GE(s2, s1);
  EXPECT_LE(s2, after - before);
  EXPECT_EQ(c.CumulGet(), 0);  // Stop changes nothing

  // the start reading stays: a second add counts the whole interval again
  c.StopAndAdd();
  int c1 = c.CumulGet();
  c.StopAndAdd();
  int c2 = c.CumulGet();
  EXPECT_GE(c1, s2);
  // Each StopAndAdd adds the whole interval since Go, so the second add at least doubles the
  // total.
  EXPECT_GE(c2 - c1, c1);

  // Go restarts the interval but keeps the total
  c.Go();
  EXPECT_LE(c.Stop(), c1);
  EXPECT_EQ(c.CumulGet(), c2);
}

TEST(Time, LeapYearsAndDayOfYear)
{
  // A multiple of 4 is leap unless it is a multiple of 100 that is not a multiple of 400.
  struct { int year; int leap; } years[] = {
      {1900, 0}, {2000, 1}, {2024, 1}, {2023, 0}, {1600, 1}, {2100, 0}, {4, 1}, {1, 0}};
  for (const auto& y : years)
    EXPECT_EQ(g_annee_bissextile(y.year), y.leap) << y.year;

  // Days of the year count from 0 on 1 January; 31/2/2023 is not rejected but counts on as 31 + 30
  // = 61.
  struct { int d, m, y, n; } days[] = {
      {1, 1, 2023, 0}, {1, 3, 2023, 59}, {1, 3, 2024, 60}, {29, 2, 2024, 59},
      {31, 12, 2023, 364}, {31, 12, 2024, 365}, {31, 2, 2023, 61}};
  for (const auto& d : days)
    EXPECT_EQ(g_nb_jours_annee_courante(d.d, d.m, d.y), d.n) << d.d << "/" << d.m << "/" << d.y;

  // arguments are not tested, but nothing goes out of bounds or overflows
  g_nb_jours_annee_courante(INT_MIN, 0, INT_MIN);
  g_nb_jours_annee_courante(INT_MAX, 13, INT_MAX);
  g_nb_jours_annee_courante(1, INT_MIN, 2000);
}

TEST(Time, DayNumbers)
{
  // Day numbers run on across months and years, and n % 7 indexes weekdays from Monday as 0, so
  // 719526 for 1/1/1970 gives 3, a Thursday.
  EXPECT_EQ(g_nb_jours(1, 1, 1970), 719526);
  EXPECT_EQ(g_nb_jours(1, 1, 1970) % 7, 3);  // a Thursday
  EXPECT_EQ(g_nb_jours(1, 1, 2021) % 7, 4);  // a Friday
  EXPECT_EQ(g_nb_jours(31, 2, 2023), g_nb_jours(3, 3, 2023));
  EXPECT_EQ(g_nb_jours(31, 12, 2023) + 1, g_nb_jours(1, 1, 2024));
  EXPECT_EQ(g_nb_jours(29, 2, 2024) + 1, g_nb_jours(1, 3, 2024));

  // Months outside 1 to 12, days outside 1 to 31 and years below 1 give -1, as do dates whose
  // number would pass INT_MAX.
  struct { int d, m, y; } bad[] = {
      {1, 13, 2023}, {0, 1, 2023}, {32, 1, 2023}, {1, 0, 2023}, {1, 1, 0}, {1, 1, -5},
      {INT_MIN, 1, 2023}, {1, INT_MAX, 2023}, {1, 1, INT_MIN},
      {1, 1, INT_MAX}, {31, 12, 100000000}};  // the last two do not fit in an int
  for (const auto& b : bad)
    EXPECT_EQ(g_nb_jours(b.d, b.m, b.y), -1) << b.d << "/" << b.m << "/" << b.y;

  // the largest year whose day numbers still fit
  EXPECT_EQ(g_nb_jours(31, 12, 5879609), INT_MAX - 194);
  EXPECT_EQ(g_nb_jours(31, 12, 5879610), -1);
}

TEST(Time, DateOfDayNumberRoundTrips)
{
  const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // prev starts at the number of 2/1/1 so that 3/1/1, where the walk begins, must come exactly one
  // after it.
  int prev = g_nb_jours(2, 1, 1);
  int failures = 0;
  for (int y = 1; y <= 2999 && failures < 5; ++y)
    for (int m = 1; m <= 12; ++m) {
      // Month length with the leap rule written out here, so both functions are checked against a
      // separate count.
      int len = lengths[m - 1] + (m == 2 && y % 4 == 0 && (y % 100 != 0 || y % 400 == 0));
      for (int d = (y == 1 && m == 1) ? 3 : 1; d <= len; ++d) {
        int n = g_nb_jours(d, m, y);
        int dd = 0, mm = 0, yy = 0;
        g_datecomplete(n, &dd, &mm, &yy);
        // Every day must number exactly one more than the day before and convert back to the same
        // date; the walk gives up after five failures.
        if (n != prev + 1 || dd != d || mm != m || yy != y) {
          ADD_FAILURE() << d << "/" << m << "/" << y << " n=" << n << " gives " << dd << "/" << mm << "/" << yy;
          ++failures;
        }
        prev = n;
      }
    }

  int d = 0, m = 0, y = 0;
  g_datecomplete(719526, &d, &m, &y);
  // Packs the result as d × 10000 + m × 100 + (y − 1970), so 10100 means 1/1/1970.
  EXPECT_EQ(d * 10000 + m * 100 + (y - 1970), 10100);

  // any day number: no overflow, the month stays in range
  for (int n : {INT_MIN, -1, 0, 1, 363, INT_MAX - 1, INT_MAX}) {
    g_datecomplete(n, &d, &m, &y);
    EXPECT_GE(m, 1) << n;
    EXPECT_LE(m, 12) << n;
  }
  g_datecomplete(719526, nullptr, nullptr, nullptr);
}

TEST(Time, WeekNumbers)
{
  struct { int d, m, y, week; } cases[] = {
      {1, 1, 2021, 0}, {3, 1, 2021, 0}, {4, 1, 2021, 1}, {30, 12, 2024, 53}, {31, 12, 2024, 53},
      {29, 12, 2024, 52}, {1, 1, 2024, 1}, {1, 1, 2026, 1}, {31, 12, 2020, 53}};
  for (const auto& c : cases)
    EXPECT_EQ(g_numero_semaine(g_nb_jours(c.d, c.m, c.y)), c.week) << c.d << "/" << c.m << "/" << c.y;

  // against ISO 8601 weeks, with week 0 and 53 at the year's edges
  int failures = 0;
  // Walks day by day from about ten years before 1970 to eighty years after, in UTC.
  for (long long t = -10LL * 365 * 86400; t < 80LL * 365 * 86400 && failures < 5; t += 86400) {
    time_t tt = static_cast<time_t>(t);
    struct tm tm;
    gmtime_r(&tt, &tm);
    char iso[16];
    strftime(iso, sizeof iso, "%G %V", &tm);
    int iso_year = 0, iso_week = 0;
    sscanf(iso, "%d %d", &iso_year, &iso_week);
    int year = tm.tm_year + 1900;
    // A day that ISO gives to the previous ISO year is expected as week 0 and one given to the
    // next ISO year as week 53, as 30/12/2024 shows.
    int want = iso_year == year ? iso_week : (iso_year < year ? 0 : 53);
    int got = g_numero_semaine(g_nb_jours(tm.tm_mday, tm.tm_mon + 1, year));
    if (got != want) {
      ADD_FAILURE() << iso << " on " << tm.tm_mday << "/" << tm.tm_mon + 1 << "/" << year << ": " << got;
      ++failures;
    }
  }

  for (int n : {INT_MIN, -1, 0, INT_MAX})
    g_numero_semaine(n);  // must not overflow
}

TEST(Time, TodayIsUtcPlusOne)
{
  struct timeval before, after;
  gettimeofday(&before, nullptr);
  int sec = -1, min = -1, hour = -1, day = -1, month = -1, year = -1;
  g_date_aujourdhui(&sec, &min, &hour, &day, &month, &year);
  gettimeofday(&after, nullptr);

  ASSERT_TRUE(sec >= 0 && sec < 60 && min >= 0 && min < 60 && hour >= 0 && hour < 24);
  struct tm tm = {};
  tm.tm_sec = sec;
  tm.tm_min = min;
  tm.tm_hour = hour;
  tm.tm_mday = day;
  tm.tm_mon = month - 1;
  tm.tm_year = year - 1900;
  // The fields must be UTC plus a fixed hour, so timegm minus 3600 has to fall between the two
  // clock readings.
  long long t = static_cast<long long>(timegm(&tm)) - 3600;
  EXPECT_GE(t, static_cast<long long>(before.tv_sec));
  EXPECT_LE(t, static_cast<long long>(after.tv_sec));

  g_date_aujourdhui(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
}

TEST(Time, DayAndMonthNames)
{
  const char* days[] = {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
  const char* months[] = {"Janvier", "Fevrier", "Mars", "Avril", "Mai", "Juin", "Juillet",
                          "Aout", "Septembre", "Octobre", "Novembre", "Decembre"};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(g_time_jour(i), days[i]);
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(g_time_mois(i), months[i]);
  // Out-of-range indexes, the int extremes included, give an empty name.
  for (int i : {-1, 7, INT_MIN, INT_MAX})
    EXPECT_EQ(g_time_jour(i), "") << i;
  for (int i : {-1, 12, INT_MIN, INT_MAX})
    EXPECT_EQ(g_time_mois(i), "") << i;
  EXPECT_EQ(g_time_jour(g_nb_jours(14, 7, 1789) % 7), "Mardi");
}
