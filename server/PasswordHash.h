#pragma once
// Salted, slow password hashes (PBKDF2-HMAC-SHA256) in one text: "pbkdf2-sha256$ITERATIONS$SALT$HASH", hex.

#include <string>
#include <string_view>

namespace backend {

class PasswordHash {
public:
    static std::string Make(std::string_view password);
    static bool Verify(std::string_view password, std::string_view stored);
};

}  // namespace backend
