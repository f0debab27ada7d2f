// Helpers of the canvas tests: a shown window holding a canvas as the
// editor attaches it, small charts, recorded drawing split into shapes and
// texts, and the consistency check of a chart's connections.
// Include after <gtest/gtest.h>.
#ifndef QOR_CANVAS_TEST_SUPPORT_H
#define QOR_CANVAS_TEST_SUPPORT_H

#include <cstdio>
#include <initializer_list>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include "forms_test_support.h"
#include "visugrafcet.h"

namespace canvas_test {

using calls = std::vector<std::string>;

// A window of the editor's size, shown, with the canvas attached at the
// editor's place (10, 60, 830, 570) and zoom 30.
struct shown_canvas {
  std::unique_ptr<Fl_Window> window;
  visugrafcet* canvas;  // owned

  explicit shown_canvas(visugrafcet* c = new visugrafcet()) : window(new Fl_Window(0, 0, 880, 670)), canvas(c) {
    window->end();
    canvas->fl_add_visugrafcet(window.get(), 10, 60, 830, 570, 50, 30);
    window->show();
    settle();
  }
  ~shown_canvas() {
    delete canvas;
    window->hide();
    settle();
  }
  shown_canvas(const shown_canvas&) = delete;
  shown_canvas& operator=(const shown_canvas&) = delete;

  void replace(visugrafcet* c) {
    delete canvas;
    canvas = c;
    canvas->fl_add_visugrafcet(window.get(), 10, 60, 830, 570, 50, 30);
  }

  static void settle() {
    Fl::flush();
    for (int i = 0; i < 20; i++) Fl::check();
  }
};

// The calls the drawing makes while f runs.
template <class F>
calls record(F f) {
  forms_test::recording r;
  f();
  return r.rec.calls;
}

inline bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

inline bool has(const calls& c, const std::string& s) {
  for (const std::string& x : c)
    if (x == s) return true;
  return false;
}

// The shapes only: no clip push or pop, no font, no text and no colour set
// just for a text.
inline calls shapes(const calls& c) {
  calls out;
  for (std::size_t i = 0; i < c.size(); i++) {
    const std::string& s = c[i];
    if (starts(s, "clip") || s == "pop" || starts(s, "font") || starts(s, "text")) continue;
    if (starts(s, "color") && i + 1 < c.size() && starts(c[i + 1], "font")) continue;
    out.push_back(s);
  }
  return out;
}

// The texts, each as "text 'TEXT' X Y", with the font before it.
inline calls texts(const calls& c) {
  calls out;
  for (const std::string& s : c)
    if (starts(s, "text") || starts(s, "font")) out.push_back(s);
  return out;
}

inline int add_step(tpen_fichier& f, int type, int numero, int x, int y,
                    std::list<tpen_action> actions = {}) {
  tpen_etape e(type, numero, x, y, &actions);
  f.add_fin_etape(e);
  return f.nb_etapes - 1;
}

inline int add_transition(tpen_fichier& f, int numero, int x, int y, const std::string& cond = "") {
  tpen_transition t(x, y, numero);
  t.receptivite = cond;
  f.add_fin_transition(t);
  return f.nb_transitions - 1;
}

inline lien_graphique_elem branch(int kind, int ident, std::list<long> values) {
  tpe_graphique line(&values);
  return lien_graphique_elem(kind, 0, ident, &line);
}

// Appends a link built from its branches (directions by the link's kind).
inline void add_link(tpen_fichier& f, int kind, std::list<lien_graphique_elem> branches) {
  lien_graphique l(kind, &branches);
  lien_graphique* grown = new lien_graphique[static_cast<std::size_t>(f.nb_liens) + 1];
  for (int i = 0; i < f.nb_liens; i++) grown[i] = f.table_liens[i];
  grown[f.nb_liens] = l;
  delete[] f.table_liens;
  f.table_liens = grown;
  f.nb_liens++;
}

inline void set_outputs(tpen_fichier& f, std::initializer_list<const char*> names) {
  delete[] f.table_outputs;
  f.nb_outputs = static_cast<int>(names.size());
  f.table_outputs = new gt_declaration_variables[names.size()];
  int i = 0;
  for (const char* n : names) {
    f.table_outputs[i].type_variable = "bool";
    f.table_outputs[i].nom_variable = n;
    i++;
  }
}

// The index sets of steps and transitions agree, every index designates an
// element, and each link has a transition branch first, then step branches
// that name exactly the steps its transition's set holds (with
// links_match); with on_grid, no element sits on a negative cell.
inline ::testing::AssertionResult consistent(const tpen_fichier& f, bool on_grid = true,
                                             bool links_match = true) {
  const int ns = f.nb_etapes, nt = f.nb_transitions;
  for (int s = 0; s < ns; ++s) {
    const tpen_etape& e = f.table_etapes[s];
    if (on_grid && (e.x < 0 || e.y < 0)) return ::testing::AssertionFailure() << "step " << s << " off the grid";
    for (int t : e.ens_post)
      if (t < 0 || t >= nt || !f.table_transitions[t].ens_pre.count(s))
        return ::testing::AssertionFailure() << "step " << s << " post " << t;
    for (int t : e.ens_pre)
      if (t < 0 || t >= nt || !f.table_transitions[t].ens_post.count(s))
        return ::testing::AssertionFailure() << "step " << s << " pre " << t;
  }
  for (int t = 0; t < nt; ++t) {
    const tpen_transition& tr = f.table_transitions[t];
    if (on_grid && (tr.x < 0 || tr.y < 0)) return ::testing::AssertionFailure() << "transition " << t << " off the grid";
    for (int s : tr.ens_pre)
      if (s < 0 || s >= ns || !f.table_etapes[s].ens_post.count(t))
        return ::testing::AssertionFailure() << "transition " << t << " pre " << s;
    for (int s : tr.ens_post)
      if (s < 0 || s >= ns || !f.table_etapes[s].ens_pre.count(t))
        return ::testing::AssertionFailure() << "transition " << t << " post " << s;
  }
  for (int l = 0; l < f.nb_liens; ++l) {
    const lien_graphique& k = f.table_liens[l];
    if (k.nombre_sousliens() < 2)
      return ::testing::AssertionFailure() << "link " << l << " has fewer than 2 branches";
    const lien_graphique_elem& first = k.liste_liens_elem.front();
    if (first.type_souslien != 1 || first.ident < 0 || first.ident >= nt)
      return ::testing::AssertionFailure() << "link " << l << " does not start at a transition";
    std::set<int> seen;
    bool head = true;
    for (const lien_graphique_elem& e : k.liste_liens_elem) {
      if (head) {
        head = false;
        continue;
      }
      if (e.type_souslien != 0 || e.ident < 0 || e.ident >= ns)
        return ::testing::AssertionFailure() << "link " << l << " bad step branch " << e.ident;
      seen.insert(e.ident);
    }
    const std::set<int>& expected = k.type_lien == 1 ? f.table_transitions[first.ident].ens_pre
                                                     : f.table_transitions[first.ident].ens_post;
    if (links_match && seen != expected) return ::testing::AssertionFailure() << "link " << l << " steps differ";
  }
  return ::testing::AssertionSuccess();
}

// A small chart with every kind of element, linked, with actions and
// conditions.
inline visugrafcet* small_chart() {
  visugrafcet* v = new visugrafcet();
  tpen_fichier& f = v->grafcet;
  set_outputs(f, {"motor", "alarm", "a_name_of_twenty_chr"});
  add_step(f, 1, 1, 3, 1, {tpen_action(0, 1, "1"), tpen_action(1, 4, "start")});
  add_transition(f, 1, 3, 3, "start");
  add_step(f, 2, 2, 1, 5);
  add_step(f, 3, 3, 5, 5, {tpen_action(2, 3, "stop"), tpen_action(-1, 1, "1")});
  add_transition(f, 2, 3, 7, "stop:motor");
  add_step(f, 9, 4, 4, 10);
  add_step(f, 7, 5, 8, 10);
  add_transition(f, 3, 6, 12, "1");
  f.add_etape_transition_link(0, 0);
  f.add_transition_etape_link(0, 1);
  f.add_transition_etape_link(0, 2);
  f.add_etape_transition_link(1, 1);
  f.add_etape_transition_link(2, 1);
  f.add_transition_etape_link(1, 3);
  f.add_transition_etape_link(1, 4);
  f.add_etape_transition_link(3, 2);
  f.add_etape_transition_link(4, 2);
  f.add_transition_etape_link(2, 0);  // back up to the first step
  return v;
}

struct rgb {
  int r, g, b;
  bool operator==(const rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const rgb& o) const { return !(*this == o); }
};

inline std::ostream& operator<<(std::ostream& o, const rgb& c) {
  return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}

inline rgb colour(int index) {
  unsigned char r, g, b;
  Fl::get_color(static_cast<Fl_Color>(index), r, g, b);
  return {r, g, b};
}

// The window's pixels (or those of a box of it), after the drawing reached
// the server.
struct pixels {
  int x0, y0, w, h;
  std::vector<unsigned char> data;
  explicit pixels(Fl_Window* win) : pixels(win, 0, 0, win->w(), win->h()) {}
  pixels(Fl_Window* win, int x, int y, int width, int height)
      : x0(x), y0(y), w(width), h(height), data(static_cast<std::size_t>(w * h * 3)) {
    Fl::flush();
    XSync(fl_display, False);
    win->make_current();
    fl_read_image(data.data(), x, y, w, h);
  }
  // in window coordinates
  rgb at(int x, int y) const {
    const std::size_t i = static_cast<std::size_t>(((y - y0) * w + (x - x0)) * 3);
    return {data[i], data[i + 1], data[i + 2]};
  }
  bool operator==(const pixels& o) const { return w == o.w && h == o.h && data == o.data; }
  // pixels that differ from another picture of the same box
  int differences(const pixels& o) const {
    int n = 0;
    for (std::size_t i = 0; i + 2 < data.size() && i + 2 < o.data.size(); i += 3)
      if (data[i] != o.data[i] || data[i + 1] != o.data[i + 1] || data[i + 2] != o.data[i + 2]) n++;
    return n;
  }
  // pixels of another colour than c
  int other_than(const rgb& c) const {
    int n = 0;
    for (std::size_t i = 0; i + 2 < data.size(); i += 3)
      if (data[i] != c.r || data[i + 1] != c.g || data[i + 2] != c.b) n++;
    return n;
  }
  // writes the picture as a PPM file
  void write(const std::string& file) const;
};

inline void pixels::write(const std::string& file) const {
  FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return;
  std::fprintf(f, "P6\n%d %d\n255\n", w, h);
  std::fwrite(data.data(), 1, data.size(), f);
  std::fclose(f);
}

// The sheet's pixels, where the editor attaches it.
inline pixels sheet_pixels(const shown_canvas& s) { return pixels(s.window.get(), 10, 60, 830, 570); }

}  // namespace canvas_test

#endif
