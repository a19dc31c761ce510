#include "net/json/TypeName.h"

#include <cctype>

namespace net::json::detail {

// GCC writes "... [with T = a::B<a::C>; ...]", Clang "... [T = a::B<a::C>]".
std::string TypeFromSignature(std::string_view signature) {
    size_t start = signature.find("T = ");
    if (start == std::string_view::npos) return std::string(signature);
    start += 4;
    size_t end = start;
    int depth = 0;
    for (; end < signature.size(); ++end) {
        char c = signature[end];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && (c == ';' || c == ']'))
            break;
    }
    std::string name;
    size_t word = 0;  // where the current qualified name began in `name`
    for (size_t i = start; i < end; ++i) {
        char c = signature[i];
        if (c == ':' && i + 1 < end && signature[i + 1] == ':') {
            name.resize(word);
            ++i;
            continue;
        }
        name += c;
        // GCC's "{anonymous}::" is a qualifier like any other.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '{' && c != '}')
            word = name.size();
    }
    return name;
}

}  // namespace net::json::detail
