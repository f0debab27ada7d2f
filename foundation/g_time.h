// Time utilities: millisecond sleep, process-time stopwatch, calendar
// arithmetic on day numbers and French day and month names.
#ifndef QOR_G_TIME_H
#define QOR_G_TIME_H

// glibc's usleep(useconds_t) must be declared before ours so that calls with
// an int argument resolve to the overload below.
#include <unistd.h>
#include <sys/types.h>

#include <string>

// Sleeps us / 1000 + 1 milliseconds; a negative us sleeps the minimum (1 ms).
void usleep(int us);

// Stopwatch over the process's user time, in milliseconds.
class g_chrono {
 public:
  g_chrono();
  void Go();
  int Stop();
  void StopAndAdd();
  int CumulGet();
  int resolution();
  int Get();

 private:
  pid_t process;
  int debut;
  int cumul;
};

int g_annee_bissextile(int year);
int g_nb_jours_annee_courante(int day, int month, int year);
int g_nb_jours(int day, int month, int year);
void g_datecomplete(int n, int* day, int* month, int* year);
int g_numero_semaine(int n);
void g_date_aujourdhui(int* sec, int* min, int* hour, int* day, int* month, int* year);
std::string g_time_jour(int i);
std::string g_time_mois(int i);

extern std::string internal_g_time_jour[7];
extern std::string internal_g_time_mois[12];

#endif
