// Editing large charts: a drag of a step or a transition with the routing
// update that follows it, deletions with renumbering, connecting and
// disconnecting. Sizes count steps and transitions together.
#include <benchmark/benchmark.h>

#include "chart_gen.h"
#include "gt_norm.h"

namespace {

// n elements: n / 2 steps and as many transitions
tpen_fichier chart_of(benchmark::State& state)
{
  return chart_gen::make_chart(static_cast<int>(state.range(0)) / 2);
}

// One drag event: the step takes a new cell and every link follows.
void BM_edit_move_step(benchmark::State& state)
{
  tpen_fichier chart = chart_of(state);
  tpen_etape& step = chart.table_etapes[chart.nb_etapes / 2];
  const int home = step.x;
  int k = 0;
  for (auto _ : state) {
    step.x = (++k & 1) ? home + 3 : home;
    benchmark::DoNotOptimize(chart.update_deplacements_liens());
  }
}
BENCHMARK(BM_edit_move_step)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A transition moved under its single upstream step: its bar is recentred.
void BM_edit_move_transition(benchmark::State& state)
{
  tpen_fichier chart = chart_of(state);
  tpen_transition& tr = chart.table_transitions[chart.nb_transitions / 2];
  const int home = tr.y;
  int k = 0;
  for (auto _ : state) {
    tr.y = (++k & 1) ? home + 2 : home;
    benchmark::DoNotOptimize(chart.update_deplacements_liens());
  }
}
BENCHMARK(BM_edit_move_transition)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_edit_delete_step(benchmark::State& state)
{
  const tpen_fichier chart = chart_of(state);
  tpen_fichier work;  // copied and released outside the timing
  for (auto _ : state) {
    state.PauseTiming();
    work = chart;
    state.ResumeTiming();
    work.sup_etape(work.nb_etapes / 2);
    benchmark::DoNotOptimize(work.nb_liens);
  }
}
BENCHMARK(BM_edit_delete_step)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_edit_delete_transition(benchmark::State& state)
{
  const tpen_fichier chart = chart_of(state);
  tpen_fichier work;  // copied and released outside the timing
  for (auto _ : state) {
    state.PauseTiming();
    work = chart;
    state.ResumeTiming();
    work.sup_transition(work.nb_transitions / 2);
    benchmark::DoNotOptimize(work.nb_liens);
  }
}
BENCHMARK(BM_edit_delete_transition)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A second step joins a convergence, then leaves it again.
void BM_edit_connect_disconnect(benchmark::State& state)
{
  tpen_fichier chart = chart_of(state);
  const int s = chart.nb_etapes / 2;
  const int t = chart.nb_transitions / 4;
  for (auto _ : state) {
    chart.add_etape_transition_link(s, t);
    chart.sup_etape_transition_link(s, t);
    benchmark::DoNotOptimize(chart.nb_liens);
  }
}
BENCHMARK(BM_edit_connect_disconnect)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
