// Reader of the .gt chart file: parser object, scanner class and the
// functions shared by the generated parser and scanner.
#ifndef PARSE_GT_H
#define PARSE_GT_H

#include <cstddef>
#include <fstream>
#include <ostream>
#include <string>

#ifndef GT_FLEX_LEXER_DECLARED
#define GT_FLEX_LEXER_DECLARED
#undef yyFlexLexer
#define yyFlexLexer gtFlexLexer
#include <FlexLexer.h>
#undef yyFlexLexer
#endif

class tpen_fichier;

class class_gt_parser
{
public:
    int debug = 0;                   // non-zero: one trace line per production applied
    std::fstream* log = nullptr;     // parser log
    gtFlexLexer* scanner = nullptr;  // set by the caller before parse()
    tpen_fichier* result = nullptr;  // chart built by the parse (owned by the caller)

    class_gt_parser();
    ~class_gt_parser();
    class_gt_parser(const class_gt_parser&) = delete;
    class_gt_parser& operator=(const class_gt_parser&) = delete;

    // 0: the whole file was accepted, 1: syntax error, 2: parser stack exhausted
    int parse(std::fstream& log_stream, int debug_flag);
};

// The parser in use; the parse driver reaches scanner, log and result through it.
extern class_gt_parser* pgt_parser;

int gtparse();
void gterror(const char* message);
void gt_debuger_law(int a, int b, const char* message, int debug, std::ostream& log);
// One trace line with a message of the given length (not flushed).
void gt_trace_line(int a, int b, const char* message, std::size_t length, std::ostream& log);
// Writes the trace lines that a parse in progress holds back to its log.
void gt_trace_flush();
std::string type_lexeme(int code);
// A token's text for the parser, and its return once used (kept for reuse
// until the parse ends).
std::string* gt_text_new(const char* text, std::size_t length);
void gt_text_release(std::string* text);

#endif
