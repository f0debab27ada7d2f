// Structural checks and condition syntax on large charts. The generated
// charts have no fault, so every check scans the whole chart. The plain scan
// of every pair is measured alongside the overlap check for comparison.
#include <benchmark/benchmark.h>

#include <iostream>
#include <streambuf>
#include <string>

#include "chart_gen.h"
#include "gt_norm.h"

namespace {

// Swallows the checker's token trace.
class null_buffer : public std::streambuf {
protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// Steps and transitions both count as elements: n elements, n / 2 of each.
tpen_fichier chart_of(const benchmark::State& state)
{
  return chart_gen::make_chart(static_cast<int>(state.range(0)) / 2);
}

void BM_all_checks(benchmark::State& state)
{
  tpen_fichier f = chart_of(state);
  for (auto _ : state) {
    std::string other;
    benchmark::DoNotOptimize(f.verif_syntaxe_inputs());
    benchmark::DoNotOptimize(f.verif_syntaxe_outputs());
    benchmark::DoNotOptimize(f.verif_existence_etape_initiale());
    benchmark::DoNotOptimize(f.verif_traitement_tout_type_etape_tzrw());
    benchmark::DoNotOptimize(f.verif_noms_identiques_etapes());
    benchmark::DoNotOptimize(f.verif_non_existence_receptivite_vide());
    benchmark::DoNotOptimize(f.verif_aucune_superposition_transition(other));
    benchmark::DoNotOptimize(f.verif_aucune_superposition_etape(other));
    benchmark::DoNotOptimize(f.verif_aucune_superposition_etape_transition(other));
    benchmark::DoNotOptimize(f.verif_connexion_transition());
  }
  state.SetComplexityN(state.range(0));
}

void BM_duplicate_names(benchmark::State& state)
{
  tpen_fichier f = chart_of(state);
  for (auto _ : state)
    benchmark::DoNotOptimize(f.verif_noms_identiques_etapes());
  state.SetComplexityN(state.range(0));
}

void BM_overlap_steps(benchmark::State& state)
{
  tpen_fichier f = chart_of(state);
  for (auto _ : state) {
    std::string other;
    benchmark::DoNotOptimize(f.verif_aucune_superposition_etape(other));
  }
  state.SetComplexityN(state.range(0));
}

void BM_overlap_step_transition(benchmark::State& state)
{
  tpen_fichier f = chart_of(state);
  for (auto _ : state) {
    std::string other;
    benchmark::DoNotOptimize(f.verif_aucune_superposition_etape_transition(other));
  }
  state.SetComplexityN(state.range(0));
}

// The plain reading: every pair of steps compared.
void BM_overlap_steps_pairwise(benchmark::State& state)
{
  tpen_fichier f = chart_of(state);
  for (auto _ : state) {
    int hit = -1;
    for (int i = 0; i < f.nb_etapes && hit < 0; ++i)
      for (int j = i + 1; j < f.nb_etapes; ++j)
        if (f.table_etapes[i].x == f.table_etapes[j].x && f.table_etapes[i].y == f.table_etapes[j].y) {
          hit = i;
          break;
        }
    benchmark::DoNotOptimize(hit);
  }
  state.SetComplexityN(state.range(0));
}

// One condition over the last step of the chart: the checker is rebuilt with
// three operands per step at every call.
void BM_expression_valide(benchmark::State& state)
{
  tpen_fichier f = chart_of(state);
  const std::string last = f.table_etapes[f.nb_etapes - 1].nom;
  const std::string condition = "(a + RE" + last + ") * not X" + last;
  null_buffer sink;
  std::streambuf* saved = std::cerr.rdbuf(&sink);
  for (auto _ : state)
    if (f.expression_valide(condition) != 1)
      state.SkipWithError("the condition was refused");
  std::cerr.rdbuf(saved);
  state.SetComplexityN(state.range(0));
}

}  // namespace

BENCHMARK(BM_all_checks)->Arg(1000)->Arg(10000)->Complexity();
BENCHMARK(BM_duplicate_names)->Arg(1000)->Arg(10000)->Complexity();
BENCHMARK(BM_overlap_steps)->Arg(1000)->Arg(10000)->Complexity();
BENCHMARK(BM_overlap_step_transition)->Arg(1000)->Arg(10000)->Complexity();
BENCHMARK(BM_overlap_steps_pairwise)->Arg(1000)->Arg(10000)->Complexity();
BENCHMARK(BM_expression_valide)->Arg(1000)->Arg(10000)->Complexity();
