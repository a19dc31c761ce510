/*
 * Runs the piecewise encoder and decoder over a whole text with one Feed and one Finish, each
 * appending to a local string.
 */
#include "platform/keystore/Base64.h"

#include "platform/keystore/Base64Decoder.h"
#include "platform/keystore/Base64Encoder.h"

namespace platform {

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    out.reserve(Base64Encoder::EncodedSize(bytes.size()));
    Base64Encoder encoder(out);
    encoder.Feed(bytes);
    encoder.Finish();
    return out;
}

engine::Result<std::string> DecodeBase64(std::string_view text) {
    std::string out;
    out.reserve(Base64Decoder::MaxDecodedSize(text.size()));
    Base64Decoder decoder(out);
    decoder.Feed(text);
    // Finish also reports an error met in Feed, so Feed's own result can be ignored.
    if (auto finished = decoder.Finish(); !finished) return engine::Error{finished.error()};
    return out;
}

}  // namespace platform
