#pragma once
// The text encoding of the local store: standard Base64 of the UTF-8 bytes. It keeps values from being read
// at a glance and nothing more; secrets are sealed with the platform key store before they get here.

#include <string>
#include <string_view>

#include "engine/Result.h"

namespace quil::data {

class DataSecure {
public:
    static std::string Encode(std::string_view plainText);
    // Fails on text that is not padded standard Base64, rather than returning some bytes.
    static engine::Result<std::string> Decode(std::string_view encodedData);
};

}  // namespace quil::data
