// Any bytes given to the .gt reader end in a chart or a syntax error; a
// chart that was read is written, read again and written again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>

#include <unistd.h>

#include "gt_norm.h"
#include "parse_gt.h"

namespace {

class null_buffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Parses text with the log going nowhere; returns the chart or null.
tpen_fichier* read_chart(const std::string& text, int* code)
{
    std::istringstream in(text);
    std::fstream log;  // never opened: what is written to it is dropped
    class_gt_parser parser;
    gtFlexLexer scanner(&in, &log);
    parser.scanner = &scanner;
    *code = parser.parse(log, 1);
    return parser.result;
}

std::string written(tpen_fichier& chart, const std::string& path)
{
    chart.put_gt(path, chart.nom_module, chart.ens_ident_etapes(), chart.ens_ident_transitions());
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string scratch_path()
{
    return "/tmp/qor_fuzz_gt_" + std::to_string(static_cast<long>(getpid())) + ".gt";
}

void remove_scratch()
{
    std::remove(scratch_path().c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static null_buffer quiet;
    static const std::string path = scratch_path();
    static const int cleanup = std::atexit(remove_scratch);
    (void)cleanup;
    std::streambuf* err = std::cerr.rdbuf(&quiet);

    int code = 0;
    tpen_fichier* chart = read_chart(std::string(reinterpret_cast<const char*>(data), size), &code);
    if (code == 0 && chart == nullptr)
        std::abort();
    if (code == 0) {
        std::string first = written(*chart, path);
        int again = 0;
        tpen_fichier* reread = read_chart(first, &again);
        if (again != 0 || reread == nullptr || written(*reread, path) != first)
            std::abort();
        delete reread;
    }
    delete chart;

    std::cerr.rdbuf(err);
    return 0;
}
