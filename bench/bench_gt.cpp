// Scan, load (parse), save and copy of large charts, and files made of one
// very long token. Rates are bytes of .gt text per second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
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

std::string read_all(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The generated chart as Save writes it; made once per size.
const std::string& saved_text(int n)
{
    static std::map<int, std::string> cache;
    std::map<int, std::string>::iterator it = cache.find(n);
    if (it != cache.end())
        return it->second;
    std::string text;
    {
        tpen_fichier chart = chart_gen::make_chart(n);
        const std::string path = scratch("text", n);
        chart.put_gt(path, "bench", chart.ens_ident_etapes(), chart.ens_ident_transitions());
        text = read_all(path);
        std::remove(path.c_str());
    }
    return cache.emplace(n, std::move(text)).first->second;
}

// Loads text as the editor does: scanner on the input and the log, the
// trace of every production in the log when debug is 1. Returns the parse
// result, and the chart's step count in *steps.
int load(const std::string& text, const std::string& log_path, int debug, int* steps)
{
    std::istringstream in(text);
    std::fstream log(log_path.c_str(), std::ios::out | std::ios::trunc);
    class_gt_parser parser;
    gtFlexLexer scanner(&in, &log);
    parser.scanner = &scanner;
    std::streambuf* err = std::cerr.rdbuf(nullptr);
    const int code = parser.parse(log, debug);
    std::cerr.rdbuf(err);
    *steps = parser.result != nullptr ? parser.result->nb_etapes : -1;
    delete parser.result;
    return code;
}

// The scanner alone: every token of the file, skipped characters to a log.
void BM_gt_scan(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string& text = saved_text(n);
    const std::string log_path = scratch("scanlog", n);
    long tokens = 0;
    for (auto _ : state) {
        std::istringstream in(text);
        std::fstream log(log_path.c_str(), std::ios::out | std::ios::trunc);
        gtFlexLexer scanner(&in, &log);
        tokens = 0;
        while (scanner.yylex() != 0)
            ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
    std::remove(log_path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_gt_load(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int debug = static_cast<int>(state.range(1));
    const std::string& text = saved_text(n);
    const std::string log_path = scratch("log", n);
    for (auto _ : state) {
        int steps = 0;
        if (load(text, log_path, debug, &steps) != 0 || steps != n)
            state.SkipWithError("the chart did not load");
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

// A file of 20 MB in one token: 0 a word alone (refused), 1 a quoted text
// alone (refused), 2 a small chart whose transition condition is 20 MB long
// (loaded). Loaded with the trace, as the editor does; the time must stay
// that of a normal file of the same size.
const long long long_token_size = 20LL * 1000 * 1000;

std::string long_token_text(int kind)
{
    const std::size_t size = static_cast<std::size_t>(long_token_size);
    if (kind == 0)
        return std::string(size, 'w');
    std::string quoted = "\"" + std::string(size - 2, 'q') + "\"";
    if (kind == 1)
        return quoted;
    return "Name: big\nInput:\n\"a\": bool\nEndInput:\nOutput:\nEndOutput:\nStep:\nIS: 1 5 2 \nNS: 2 5 6 \n"
           "EndStep:\nTransition:\n1 5 4 FR: (0) TO: (1)  : " +
           quoted + "\nEndTransition:\nLink:\nEndLinkTable:\nAssertion:\nEndAssertion:  \n";
}

void BM_gt_long_token(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const std::string text = long_token_text(kind);
    const std::string log_path = scratch("longlog", kind);
    for (auto _ : state) {
        int steps = 0;
        const int code = load(text, log_path, 1, &steps);
        if ((kind == 2) != (code == 0 && steps == 2))
            state.SkipWithError("unexpected parse result");
    }
    std::remove(log_path.c_str());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

}  // namespace

BENCHMARK(BM_gt_scan)->ArgName("steps")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_gt_load)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 0}})
    ->ArgNames({"steps", "debug"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_gt_save)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_gt_copy)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_gt_long_token)->ArgName("kind")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
