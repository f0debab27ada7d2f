// The canvas on a chart of 10,000 elements in a shown window: one drag
// step in Mov mode (erase, move with the routing, draw in red), one hover
// over the whole chart, and the full redraw that a release runs; and the
// full redraw of the first screen, the X server's work included, on 100 and
// on 10,000 elements, whose times should differ little.
// Needs an X display (run under xvfb-run); without one it says so and
// skips.
#include <benchmark/benchmark.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "chart_gen.h"
#include "visugrafcet.h"

namespace {

bool no_display = false;

void display_failed(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::fprintf(stderr, "bench_editor: no display (");
  std::vfprintf(stderr, format, args);
  std::fprintf(stderr, "): skipped\n");
  va_end(args);
  std::exit(0);
}

// A shown window with the canvas attached as the editor does, on a chart
// of n elements (n / 2 steps and as many transitions); null without display.
struct scene {
  std::unique_ptr<Fl_Window> window;
  std::unique_ptr<visugrafcet> canvas;
};

scene* shown_scene(int n) {
  const char* d = std::getenv("DISPLAY");
  if (!d || !*d) {
    no_display = true;
    return nullptr;
  }
  static scene s;
  static int built = 0;
  if (built == n) return &s;
  Fl::fatal = display_failed;
  fl_open_display();
  tpen_fichier chart = chart_gen::make_chart(n / 2);
  s.canvas.reset();
  s.window.reset(new Fl_Window(0, 0, 880, 670));
  s.window->end();
  s.canvas.reset(new visugrafcet(chart));
  s.canvas->fl_add_visugrafcet(s.window.get(), 10, 60, 830, 570, 50, 30);
  s.window->show();
  Fl::flush();
  for (int i = 0; i < 20; i++) Fl::check();
  built = n;
  return &s;
}

bool skip_without_display(benchmark::State& state, scene* s) {
  if (s) return false;
  state.SkipWithError("no X display: run under xvfb-run");
  return true;
}

// One drag event on the second step, which is on the sheet: it moves
// between two cells, so every event changes the chart.
void BM_editor_drag_step(benchmark::State& state) {
  scene* s = shown_scene(static_cast<int>(state.range(0)));
  if (skip_without_display(state, s)) return;
  visugrafcet& v = *s->canvas;
  v.change_mode(3);
  v.type_surligne = 1;
  v.ident_surligne = 1;
  const tpen_etape& step = v.grafcet.table_etapes[1];
  const int y = 60 + 30 * step.y;
  int k = 0;
  for (auto _ : state) {
    const int x = 10 + 30 * ((++k & 1) ? 8 : 5);
    v.drag(x, y);
    Fl::flush();
  }
  v.release(0, 0);
  v.type_surligne = 0;
}
BENCHMARK(BM_editor_drag_step)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same for a transition, whose bars are recentred as it moves.
void BM_editor_drag_transition(benchmark::State& state) {
  scene* s = shown_scene(static_cast<int>(state.range(0)));
  if (skip_without_display(state, s)) return;
  visugrafcet& v = *s->canvas;
  v.change_mode(3);
  v.type_surligne = 2;
  v.ident_surligne = 1;
  const int x = 10 + 30 * v.grafcet.table_transitions[1].x;
  const int home = v.grafcet.table_transitions[1].y;
  int k = 0;
  for (auto _ : state) {
    v.drag(x, 60 + 30 * ((++k & 1) ? home + 1 : home));
    Fl::flush();
  }
  v.release(0, 0);
  v.type_surligne = 0;
}
BENCHMARK(BM_editor_drag_transition)->Arg(10000)->Unit(benchmark::kMillisecond);

// One pointer movement: every element is tested under the pointer.
void BM_editor_hover(benchmark::State& state) {
  scene* s = shown_scene(static_cast<int>(state.range(0)));
  if (skip_without_display(state, s)) return;
  visugrafcet& v = *s->canvas;
  int k = 0;
  for (auto _ : state) {
    v.motion(10 + 30 * 5, (++k & 1) ? 60 + 30 * 6 : 60 + 30 * 7);
    Fl::flush();
  }
}
BENCHMARK(BM_editor_hover)->Arg(10000)->Unit(benchmark::kMillisecond);

// The full redraw a release runs.
void BM_editor_full_redraw(benchmark::State& state) {
  scene* s = shown_scene(static_cast<int>(state.range(0)));
  if (skip_without_display(state, s)) return;
  visugrafcet& v = *s->canvas;
  for (auto _ : state) {
    v.xforms_draw();
    Fl::flush();
  }
}
BENCHMARK(BM_editor_full_redraw)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same, waiting for the X server to have drawn it all.
void BM_editor_first_screen(benchmark::State& state) {
  scene* s = shown_scene(static_cast<int>(state.range(0)));
  if (skip_without_display(state, s)) return;
  visugrafcet& v = *s->canvas;
  XSync(fl_display, False);
  for (auto _ : state) {
    v.xforms_draw();
    XSync(fl_display, False);
  }
}
BENCHMARK(BM_editor_first_screen)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
