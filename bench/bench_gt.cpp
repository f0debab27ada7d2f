// Load (parse), save and copy of large charts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "chart_gen.h"
#include "gt_norm.h"
#include "parse_gt.h"

namespace {

std::string scratch(const char* what, int n)
{
    return "/tmp/qor_bench_gt_" + std::string(what) + "_" + std::to_string(n) + ".gt";
}

std::string saved_text(int n)
{
    tpen_fichier chart = chart_gen::make_chart(n);
    const std::string path = scratch("text", n);
    chart.put_gt(path, "bench", chart.ens_ident_etapes(), chart.ens_ident_transitions());
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    std::remove(path.c_str());
    return s.str();
}

// As the editor loads a file: the trace of every production goes to the log
// (debug 1, each line flushed); with debug 0 only the parse itself is measured.
void BM_gt_load(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int debug = static_cast<int>(state.range(1));
    const std::string text = saved_text(n);
    const std::string log_path = scratch("log", n);
    for (auto _ : state) {
        std::istringstream in(text);
        std::fstream log(log_path.c_str(), std::ios::out | std::ios::trunc);
        class_gt_parser parser;
        gtFlexLexer scanner(&in, &log);
        parser.scanner = &scanner;
        if (parser.parse(log, debug) != 0 || parser.result == nullptr || parser.result->nb_etapes != n)
            state.SkipWithError("the chart did not load");
        delete parser.result;
    }
    std::remove(log_path.c_str());
    state.SetComplexityN(n);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_gt_save(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    tpen_fichier chart = chart_gen::make_chart(n);
    const std::string path = scratch("save", n);
    const std::set<int> steps = chart.ens_ident_etapes();
    const std::set<int> transitions = chart.ens_ident_transitions();
    for (auto _ : state)
        chart.put_gt(path, "bench", steps, transitions);
    std::remove(path.c_str());
    state.SetComplexityN(n);
}

void BM_gt_copy(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    tpen_fichier chart = chart_gen::make_chart(n);
    for (auto _ : state) {
        tpen_fichier copy(chart);
        benchmark::DoNotOptimize(copy.table_etapes);
    }
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_gt_load)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->ArgNames({"steps", "debug"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_gt_save)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_gt_copy)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
