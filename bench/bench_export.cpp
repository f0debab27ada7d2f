// PDF (page sized to the chart) and PostScript export of large charts. The
// argument is the number of steps; rates are bytes written per second, so
// that the two exports compare per byte.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "chart_gen.h"
#include "gt_norm.h"

namespace {

std::string scratch(const char* what)
{
    return "/tmp/qor_bench_export_" + std::string(what);
}

long long file_size(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary | std::ios::ate);
    return in ? static_cast<long long>(in.tellg()) : 0;
}

void BM_pdf_export(benchmark::State& state)
{
    const int steps = static_cast<int>(state.range(0));
    tpen_fichier chart = chart_gen::make_chart(steps);
    const std::string base = scratch("pdf");
    for (auto _ : state)
        chart.put_pdf(base, 2);
    const long long size = file_size(base + ".pdf");
    std::remove((base + ".pdf").c_str());
    state.SetComplexityN(steps);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_pdf_export)->ArgName("steps")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ps_export(benchmark::State& state)
{
    const int steps = static_cast<int>(state.range(0));
    tpen_fichier chart = chart_gen::make_chart(steps);
    const std::string base = scratch("ps");
    for (auto _ : state)
        chart.put_postscripts("", base, 5.0f);
    const long long size = file_size(base + ".ps");
    std::remove((base + ".ps").c_str());
    state.SetComplexityN(steps);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
}
BENCHMARK(BM_ps_export)->ArgName("steps")->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
