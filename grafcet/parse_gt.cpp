// Parser object, trace lines and the bridge from the scanner to the parse driver.
#include "parse_gt.h"

#include <iostream>
#include <vector>

#include "gt_norm.h"
#include "parse_gt.tab.hh"

class_gt_parser* pgt_parser = nullptr;

namespace {

// Token texts given back by the parser, reused for the next tokens.
std::vector<std::string*>& text_pool()
{
    static std::vector<std::string*> pool;
    return pool;
}

void empty_text_pool()
{
    std::vector<std::string*>& pool = text_pool();
    for (std::string* s : pool)
        delete s;
    pool.clear();
    pool.shrink_to_fit();
}

// Trace lines of the parse in progress, written to the log in large blocks.
struct trace_lines {
    bool buffered = false;
    std::ostream* target = nullptr;
    std::string text;
};

trace_lines& pending_trace()
{
    static trace_lines t;
    return t;
}

const std::size_t trace_block = 1 << 16;

}  // namespace

void gt_trace_flush()
{
    trace_lines& t = pending_trace();
    if (t.target != nullptr && !t.text.empty())
        t.target->write(t.text.data(), static_cast<std::streamsize>(t.text.size()));
    t.text.clear();
}

std::string* gt_text_new(const char* text, std::size_t length)
{
    std::vector<std::string*>& pool = text_pool();
    if (pool.empty())
        return new std::string(text, length);
    std::string* s = pool.back();
    pool.pop_back();
    s->assign(text, length);
    return s;
}

void gt_text_release(std::string* text)
{
    if (text == nullptr)
        return;
    std::vector<std::string*>& pool = text_pool();
    // long texts are not kept: their room would stay taken
    if (pool.size() < 64 && text->capacity() <= 64) {
        pool.push_back(text);
        return;
    }
    delete text;
}

class_gt_parser::class_gt_parser()
{
    pgt_parser = this;
}

class_gt_parser::~class_gt_parser()
{
    if (pgt_parser == this)
        pgt_parser = nullptr;
}

int class_gt_parser::parse(std::fstream& log_stream, int debug_flag)
{
    log = &log_stream;
    debug = debug_flag;
    result = nullptr;
    pgt_parser = this;
    trace_lines& t = pending_trace();
    t.buffered = true;
    t.target = &log_stream;
    const int code = gtparse();
    gt_trace_flush();
    t.buffered = false;
    t.target = nullptr;
    empty_text_pool();
    log_stream.flush();
    return code;
}

void gterror(const char* message)
{
    std::cerr << message << std::endl;
}

namespace {

// Writes the decimal text of v at p; returns the end of what it wrote.
char* put_decimal(int v, char* p)
{
    if (v >= 0 && v < 10) {
        *p++ = static_cast<char>('0' + v);
        return p;
    }
    if (v >= 10 && v < 100) {
        *p++ = static_cast<char>('0' + v / 10);
        *p++ = static_cast<char>('0' + v % 10);
        return p;
    }
    unsigned u = v < 0 ? 0U - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (v < 0)
        *p++ = '-';
    while (n > 0)
        *p++ = digits[--n];
    return p;
}

}  // namespace

void gt_debuger_law(int a, int b, const char* message, int debug, std::ostream& log)
{
    if (debug == 0)
        return;
    gt_trace_line(a, b, message, message != nullptr ? std::char_traits<char>::length(message) : 0, log);
}

// The line "a[,b] --> message" and its line end. During a parse the lines
// gather in blocks that reach the log before anything else is written to it;
// the log is flushed when the parse ends, not after every line.
void gt_trace_line(int a, int b, const char* message, std::size_t length, std::ostream& log)
{
    char head[32];
    char* p = put_decimal(a, head);
    if (b != 1) {
        *p++ = ',';
        p = put_decimal(b, p);
    }
    std::char_traits<char>::copy(p, " --> ", 5);
    p += 5;
    if (message == nullptr)
        length = 0;
    trace_lines& t = pending_trace();
    if (!t.buffered) {
        log.write(head, p - head);
        log.write(message, static_cast<std::streamsize>(length));
        log.put('\n');
        return;
    }
    if (t.target != &log) {
        gt_trace_flush();
        t.target = &log;
    }
    if (t.text.capacity() < trace_block)
        t.text.reserve(trace_block);
    t.text.append(head, static_cast<std::size_t>(p - head));
    t.text.append(message, length);
    t.text.push_back('\n');
    if (t.text.size() >= trace_block)
        gt_trace_flush();
}

std::string type_lexeme(int code)
{
    static const char* const names[] = {
        "I_S", "N_S", "M_S", "B_M_S", "E_M_S", "OTHER", "OTHER", "OTHER", "OTHER",
        "DEUX_POINTS", "VIRGULE", "O_R", "A_N_D", "N_O_T", "P_R_E",
        "PARENTHESE_OUVRANTE", "PARENTHESE_FERMANTE",
        "NAME", "INPUT", "ENDINPUT", "OUTPUT", "ENDOUTPUT", "STEP", "ENDSTEP", "ACTION",
        "ENDACTION", "TRANSITION", "ENDTRANSITION", "TO", "FROM", "LIGNE", "ENDLIGNE", "LINK",
        "ENDLINKTABLE", "BEGINLINK", "OTHER", "OTHER", "ENDLINK", "ASSERTION", "ENDASSERTION",
        "IDENTS", "IDENTT", "NUMBER", "WORD", "STRING", "BOOL", "EVENT"};
    const int first = 258;
    const int count = static_cast<int>(sizeof names / sizeof names[0]);
    if (code < first || code - first >= count)
        return "OTHER";
    return names[code - first];
}

// A NUMBER is an optional '-' and digits; it must lie between the smallest
// int and the largest 32-bit unsigned value (a step's number as its name
// holds it); the productions that take an int check the int range.
static bool number_fits(const char* text, int length)
{
    int i = 0;
    bool negative = false;
    if (i < length && text[i] == '-') {
        negative = true;
        ++i;
    }
    if (i >= length)
        return false;
    const long long limit = negative ? 2147483648LL : 4294967295LL;
    long long v = 0;
    for (; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        v = v * 10 + (text[i] - '0');
        if (v > limit)
            return false;
    }
    return true;
}

int gtlex(YYSTYPE* value)
{
    if (pgt_parser == nullptr || pgt_parser->scanner == nullptr)
        return 0;
    gtFlexLexer* scanner = pgt_parser->scanner;
    int code = scanner->yylex();
    if (code == NUMBER || code == WORD || code == STRING) {
        const char* text = scanner->YYText();
        int length = scanner->YYLeng();
        if (code == NUMBER && !number_fits(text, length))
            return GTUNDEF;
        if (value != nullptr)
            value->text = gt_text_new(text, static_cast<std::size_t>(length));
    }
    return code;
}
