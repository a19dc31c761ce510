#pragma once
// 256 bits of key material. Every copy wipes itself when it goes, so keys do not linger in freed memory.

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/Result.h"

namespace platform {

class SecretKey {
public:
    static constexpr size_t kSize = 32;

    SecretKey() = default;
    // `bytes` must hold exactly kSize bytes.
    static engine::Result<SecretKey> FromBytes(std::string_view bytes);
    static engine::Result<SecretKey> Random();

    SecretKey(const SecretKey& other) = default;
    SecretKey& operator=(const SecretKey& other) = default;
    ~SecretKey();

    const unsigned char* data() const { return bytes_.data(); }
    std::string_view view() const { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

    // Constant time, so a comparison does not hint at where two keys differ.
    friend bool operator==(const SecretKey& a, const SecretKey& b);

private:
    std::array<unsigned char, kSize> bytes_{};
};

}  // namespace platform
