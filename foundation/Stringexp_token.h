// Tokeniser of the expression checker: the tokens of next_Stringtoken with a
// blank as separator, read in place from an offset instead of copying the
// rest of the text for every token.
#ifndef QOR_STRINGEXP_TOKEN_H
#define QOR_STRINGEXP_TOKEN_H

#include <cstddef>
#include <string>

namespace qor_expr {

// The token starting at offset (leading blanks skipped); offset moves past it.
// At the end of the text the token is empty; when only blanks remain it is
// one blank. Either way offset is left at the end.
std::string next_expression_token(const std::string& s, std::size_t& offset);

}  // namespace qor_expr

#endif
