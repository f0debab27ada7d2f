// Helpers for the .gt writer and reader tests: temporary files, loading a
// text through the parser with its log and error stream captured.
#ifndef QOR_TEST_GT_FILE_HELPERS_H
#define QOR_TEST_GT_FILE_HELPERS_H

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "gt_norm.h"
#include "parse_gt.h"

namespace gt_test {

inline std::string temp_path(const std::string& name)
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string test = info != nullptr ? std::string(info->test_suite_name()) + "_" + info->name() : "gt";
    for (char& c : test)
        if (c == '/')
            c = '_';
    return ::testing::TempDir() + "qor_" + test + "_" + name;
}

inline std::string read_file(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const std::string& path, const std::string& text)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << text;
}

struct loaded {
    int code = -1;
    std::unique_ptr<tpen_fichier> chart;  // what the parse left in its result
    std::string log;
    std::string err;
};

// Parses text as the editor does (scanner on the input and the log, debug flag).
inline loaded load_stream(std::istream& in, int debug = 1)
{
    loaded r;
    const std::string log_path = temp_path("parse.log");
    std::fstream log(log_path.c_str(), std::ios::out | std::ios::trunc);
    class_gt_parser parser;
    std::unique_ptr<gtFlexLexer> scanner(new gtFlexLexer(&in, &log));
    parser.scanner = scanner.get();
    ::testing::internal::CaptureStderr();
    r.code = parser.parse(log, debug);
    r.err = ::testing::internal::GetCapturedStderr();
    r.chart.reset(parser.result);
    log.close();
    r.log = read_file(log_path);
    return r;
}

inline loaded load_text(const std::string& text, int debug = 1)
{
    std::istringstream in(text);
    return load_stream(in, debug);
}

// The worked example as a fixture of its own, and the example the editor opens:
// the same chart but for the first step's row and the end of the convergence
// branch that reaches it.
struct example_file {
    const char* path;
    int first_row;
    long first_step_end;
};

inline const example_file example_files[] = {
    {QOR_TEST_DATA "/worked_example.gt", 2, 40},
    {QOR_EXAMPLES "/example.gt", 1, 20},
};

// Writes every step and transition, as Save does, and returns the bytes.
inline std::string save_text(tpen_fichier& chart, const std::string& module)
{
    const std::string path = temp_path("save.gt");
    chart.put_gt(path, module, chart.ens_ident_etapes(), chart.ens_ident_transitions());
    return read_file(path);
}

}  // namespace gt_test

#endif
