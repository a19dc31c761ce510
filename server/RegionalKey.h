#pragma once
// The API key of the regional-data service: 30 letters and digits, generated at the first start into a file
// readable by the owner only. It is compared in constant time and never printed or logged.

#include <string>
#include <string_view>

#include "engine/Result.h"

namespace backend {

class RegionalKey {
public:
    static constexpr size_t kLength = 30;

    // Reads the key from `path`, generating one first when the file does not exist.
    static engine::Result<RegionalKey> LoadOrCreate(const std::string& path);
    explicit RegionalKey(std::string key) : key_(std::move(key)) {}

    bool Accepts(std::string_view given) const;

private:
    std::string key_;
};

}  // namespace backend
