/*
 * Passes both directions of the encoding on to the platform's Base64 functions and their result
 * back unchanged.
 */
#include "account/DataSecure.h"

#include "platform/keystore/Base64.h"

namespace quil::data {

std::string DataSecure::Encode(std::string_view plainText) { return platform::EncodeBase64(plainText); }

engine::Result<std::string> DataSecure::Decode(std::string_view encodedData) {
    return platform::DecodeBase64(encodedData);
}

}  // namespace quil::data
