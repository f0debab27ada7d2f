// Helpers of the simulator panel tests. Include after forms_test_support.h.
#ifndef QOR_SIMULATOR_TEST_SUPPORT_H
#define QOR_SIMULATOR_TEST_SUPPORT_H

#include <FL/forms.H>
#include <FL/Fl_Check_Browser.H>

#include <string>
#include <vector>

namespace sim_test {

// The forms layer as the program sets it up, so that forms keep their y
// positions as given.
inline void forms_ready() {
  static bool done = false;
  if (done) return;
  done = true;
  static char name[] = "test_forms";
  static char* argv[] = {name, nullptr};
  int argc = 1;
  fl_initialize(&argc, argv, "test_forms", nullptr, 0);
}

inline std::string place(const Fl_Widget* w) {
  if (!w) return "missing";
  return std::to_string(w->x()) + " " + std::to_string(w->y()) + " " + std::to_string(w->w()) +
         " " + std::to_string(w->h());
}

inline std::vector<Fl_Check_Browser*> check_lists(Fl_Group* g) {
  std::vector<Fl_Check_Browser*> found;
  for (int i = 0; i < g->children(); i++)
    if (Fl_Check_Browser* b = dynamic_cast<Fl_Check_Browser*>(g->child(i))) found.push_back(b);
  return found;
}

}  // namespace sim_test

#endif
