// Random mouse input in every mode on loaded charts (fixed seeds): the
// chart keeps its invariants throughout, and saves a file that loads.
#include <gtest/gtest.h>

#include <vector>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <utility>

#include <unistd.h>

#include "canvas_test_support.h"
#include "qor_ui.h"

using namespace canvas_test;

namespace {

int forbidden = 0;
void count_message(const char*, const char*, const char*) { forbidden++; }

// Hides every window but the given one, again and again, so an edit dialog
// closes at once (a close counts as Cancel).
void close_dialogs(void* mine) {
  std::vector<Fl_Window*> open;
  for (Fl_Window* x = Fl::first_window(); x; x = Fl::next_window(x))
    if (x != mine && x->shown()) open.push_back(x);
  for (Fl_Window* x : open) x->hide();  // hiding takes a window off the list
  Fl::repeat_timeout(0.001, close_dialogs, mine);
}

std::string temp_dir() {
  char pattern[] = "/tmp/qor_canvas_XXXXXX";
  const char* d = mkdtemp(pattern);
  return d ? d : "/tmp";
}

// A copy of the file in dir, loaded there (the loader writes its log
// beside the file).
visugrafcet* load_copy(const std::string& source, const std::string& dir) {
  std::ifstream in(source.c_str(), std::ios::binary);
  const std::string copy = dir + "/chart.gt";
  std::ofstream out(copy.c_str(), std::ios::binary);
  out << in.rdbuf();
  out.close();
  return parse_visugrafcet(copy);
}

class random_mouse {
 public:
  random_mouse(shown_canvas& s, std::uint32_t seed) : s_(s), rng_(seed) {}

  // One gesture: a hover, a press, some drags and a release; now and then a
  // mode change, a zoom or a scroll in between.
  void gesture() {
    visugrafcet& v = *s_.canvas;
    const int r = pick(40);
    if (r == 0) v.change_mode(1 + pick(4));
    if (r == 1) v.change_scale(zooms[pick(9)]);
    if (r == 2) {
      v.xforms_hslide(pick(3) * 60);
      v.xforms_vslide(pick(3) * 60);
    }
    int x, y;
    if (pick(3) == 0 && link_gesture()) return;
    place(x, y);
    send(FL_MOVE, x, y);
    send(FL_PUSH, x, y);
    for (int k = pick(6); k > 0; k--) {
      if (pick(8) == 0) {
        x = -300 + pick(1500);  // the drag goes on outside the sheet
        y = -300 + pick(1200);
      } else {
        place(x, y);
      }
      send(FL_DRAG, x, y);
    }
    send(FL_RELEASE, x, y);
  }

 private:
  // From the centre of a random step to a random transition, or the
  // reverse: a link in Ins mode, a move or a deletion in the others.
  bool link_gesture() {
    const visugrafcet& v = *s_.canvas;
    const tpen_fichier& f = v.grafcet;
    if (f.nb_etapes == 0 || f.nb_transitions == 0) return false;
    const tpen_etape& e = f.table_etapes[pick(f.nb_etapes)];
    const tpen_transition& t = f.table_transitions[pick(f.nb_transitions)];
    int x1 = 10 + v.zoom * e.x - v.decalage_x, y1 = 60 + v.zoom * e.y - v.decalage_y;
    int x2 = 10 + v.zoom * t.x - v.decalage_x, y2 = 60 + v.zoom * t.y - v.decalage_y;
    if (pick(2)) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    send(FL_MOVE, x1, y1);
    send(FL_PUSH, x1, y1);
    send(FL_DRAG, (x1 + x2) / 2, (y1 + y2) / 2);
    send(FL_DRAG, x2, y2);
    send(FL_RELEASE, x2, y2);
    return true;
  }

  static constexpr int zooms[9] = {5, 8, 10, 15, 20, 25, 30, 40, 50};

  int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

  // Mostly on or near an element, else anywhere on the sheet.
  void place(int& x, int& y) {
    const visugrafcet& v = *s_.canvas;
    const tpen_fichier& f = v.grafcet;
    const int z = v.zoom;
    const int jitter = z / 2 + 1;
    const int what = pick(4);
    int gx = -1, gy = -1;
    if (what == 0 && f.nb_etapes > 0) {
      const tpen_etape& e = f.table_etapes[pick(f.nb_etapes)];
      gx = e.x, gy = e.y;
    } else if (what == 1 && f.nb_transitions > 0) {
      const tpen_transition& t = f.table_transitions[pick(f.nb_transitions)];
      gx = t.x, gy = t.y;
    }
    if (what == 2 && f.nb_liens > 0) {
      const lien_graphique& l = f.table_liens[pick(f.nb_liens)];
      x = 10 + static_cast<int>(l.mon_x()) * z / 20 - v.decalage_x + pick(2 * jitter) - jitter;
      y = 60 + static_cast<int>(l.mon_y()) * z / 20 - v.decalage_y + pick(2 * jitter) - jitter;
    } else if (gx >= 0) {
      x = 10 + z * gx - v.decalage_x + pick(2 * jitter) - jitter;
      y = 60 + z * gy - v.decalage_y + pick(2 * jitter) - jitter;
    } else {
      x = 10 + pick(830);
      y = 60 + pick(570);
    }
  }

  void send(int event, int x, int y) {
    Fl_Window* w = s_.window.get();
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_x_root = w->x_root() + x;
    Fl::e_y_root = w->y_root() + y;
    Fl::e_keysym = FL_Button + 1;
    Fl::e_state = event == FL_RELEASE || event == FL_MOVE ? 0 : FL_BUTTON1;
    Fl::handle(event, w);
  }

  shown_canvas& s_;
  std::mt19937 rng_;
};

}  // namespace

TEST(CanvasRandom, GesturesKeepTheChartSound) {
  FORMS_NEED_DISPLAY();
#if defined(__SANITIZE_ADDRESS__)
  const int gestures = 1500;
#else
  const int gestures = 5000;
#endif
  const std::string dir = temp_dir();
  const char* sources[] = {QOR_EXAMPLES "/example.gt", QOR_TEST_DATA "/export_chart.gt",
                           QOR_TEST_DATA "/gt_all_kinds.gt"};
  qor_ui::show_message = count_message;
  std::uint32_t seed = 7;
  for (const char* source : sources) {
    visugrafcet* loaded = load_copy(source, dir);
    ASSERT_NE(loaded, nullptr) << source;
    // a file may hold negative cells; the mouse never makes one
    bool on_grid = true;
    for (int i = 0; i < loaded->grafcet.nb_etapes; i++)
      if (loaded->grafcet.table_etapes[i].x < 0 || loaded->grafcet.table_etapes[i].y < 0) on_grid = false;
    for (int i = 0; i < loaded->grafcet.nb_transitions; i++)
      if (loaded->grafcet.table_transitions[i].x < 0 || loaded->grafcet.table_transitions[i].y < 0)
        on_grid = false;
    // a file may also hold links that draw other connections than its sets
    const bool links_match = consistent(loaded->grafcet, false, true);
    EXPECT_TRUE(consistent(loaded->grafcet, false, false)) << source;
    shown_canvas s(loaded);
    Fl::add_timeout(0.001, close_dialogs, s.window.get());
    random_mouse r(s, seed++);
    for (int i = 0; i < gestures; i++) {
      r.gesture();
      ASSERT_TRUE(consistent(s.canvas->grafcet, on_grid, links_match)) << source << " after gesture " << i;
      if (i % 200 == 0) Fl::check();
    }
    Fl::remove_timeout(close_dialogs, s.window.get());
    const tpen_fichier& f = s.canvas->grafcet;
    std::cerr << source << ": " << f.nb_etapes << " steps, " << f.nb_transitions << " transitions, "
              << f.nb_liens << " links, " << forbidden << " refusals\n";

    const std::string saved = dir + "/after.gt";
    std::string why;
    ASSERT_EQ(s.canvas->sauve(saved, "after", &why), 1) << why;
    std::unique_ptr<visugrafcet> back(parse_visugrafcet(saved));
    ASSERT_NE(back, nullptr) << source;
    EXPECT_EQ(back->grafcet.nb_etapes, f.nb_etapes);
    EXPECT_EQ(back->grafcet.nb_transitions, f.nb_transitions);
    EXPECT_EQ(back->grafcet.nb_liens, f.nb_liens);
    for (int i = 0; i < f.nb_etapes && i < back->grafcet.nb_etapes; i++) {
      EXPECT_EQ(back->grafcet.table_etapes[i].x, f.table_etapes[i].x);
      EXPECT_EQ(back->grafcet.table_etapes[i].y, f.table_etapes[i].y);
    }
    EXPECT_TRUE(consistent(back->grafcet, on_grid, links_match));
  }
  qor_ui::reset();
  for (const char* name : {"/chart.gt", "/chart.gt.log", "/after.gt", "/after.gt.log"})
    std::remove((dir + name).c_str());
  rmdir(dir.c_str());
}
