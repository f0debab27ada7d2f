// PDF and PostScript export of large charts. The argument is the number of
// elements (steps, transitions and links; the generated chart has four per
// step), so linear growth shows as a constant time per element.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "chart_gen.h"
#include "gt_norm.h"

namespace {

std::string scratch(const char* what)
{
    return "/tmp/qor_bench_export_" + std::string(what);
}

void BM_pdf_export(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    tpen_fichier chart = chart_gen::make_chart(elements / 4);
    const std::string base = scratch("pdf");
    for (auto _ : state)
        chart.put_pdf(base, 0);
    std::remove((base + ".pdf").c_str());
    state.SetComplexityN(elements);
    state.SetItemsProcessed(state.iterations() * elements);
}
BENCHMARK(BM_pdf_export)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_ps_export(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    tpen_fichier chart = chart_gen::make_chart(elements / 4);
    const std::string base = scratch("ps");
    for (auto _ : state)
        chart.put_postscripts("", base, 5.0f);
    std::remove((base + ".ps").c_str());
    state.SetComplexityN(elements);
    state.SetItemsProcessed(state.iterations() * elements);
}
BENCHMARK(BM_ps_export)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
