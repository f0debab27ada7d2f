// Peak memory of a process that loads a chart file as the editor does (the
// file opened from disk, the trace in its log). Not a Google Benchmark:
//   bench_gt_peak make N FILE   writes the benchmark chart of N steps to FILE
//   bench_gt_peak load FILE     loads FILE and prints the peak resident size
// Run "load" in its own process, e.g. under /usr/bin/time -v.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "chart_gen.h"
#include "gt_norm.h"
#include "parse_gt.h"

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "make" && argc == 4) {
        tpen_fichier chart = chart_gen::make_chart(std::atoi(argv[2]));
        chart.put_gt(argv[3], "bench", chart.ens_ident_etapes(), chart.ens_ident_transitions());
        return 0;
    }
    if (what != "load" || argc != 3) {
        std::cerr << "usage: bench_gt_peak make N FILE | load FILE" << std::endl;
        return 2;
    }
    const std::string path = argv[2];
    long long size = 0;
    {
        std::ifstream probe(path.c_str(), std::ios::binary | std::ios::ate);
        size = probe ? static_cast<long long>(probe.tellg()) : 0;
    }
    int code = -1;
    int steps = 0;
    {
        std::ifstream in(path.c_str());
        std::fstream log((path + ".log").c_str(), std::ios::out | std::ios::trunc);
        class_gt_parser parser;
        gtFlexLexer* scanner = new gtFlexLexer(&in, &log);
        parser.scanner = scanner;
        code = parser.parse(log, 1);
        delete scanner;
        if (parser.result != nullptr)
            steps = parser.result->nb_etapes;
        delete parser.result;
    }
    std::remove((path + ".log").c_str());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    const double file_mb = static_cast<double>(size) / (1024.0 * 1024.0);
    std::printf("result %d, %d steps, file %.1f MB, peak resident %.1f MB, %.2f x the file\n", code, steps,
                file_mb, peak_mb, file_mb > 0 ? peak_mb / file_mb : 0.0);
    return code;
}
