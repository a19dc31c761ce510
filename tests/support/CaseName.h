#pragma once
// A parameterised test's name from its case's description, which gtest only takes as letters, digits and
// underscores: "transport failure" gives "TransportFailure", "HTTP 500" gives "HTTP500".

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

inline std::string CaseName(std::string_view description) {
    std::string name;
    bool upper = true;
    for (unsigned char c : description) {
        if (!std::isalnum(c)) {
            upper = true;
            continue;
        }
        name += static_cast<char>(upper ? std::toupper(c) : c);
        upper = false;
    }
    return name.empty() ? "Case" : name;
}

}  // namespace testing_support
