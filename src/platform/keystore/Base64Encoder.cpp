/*
 * Turns bytes arriving in pieces into Base64 text by encoding whole three-byte groups at once and
 * carrying the one or two left over to the next Feed, until Finish pads them.
 */
#include "platform/keystore/Base64Encoder.h"

#include <openssl/evp.h>

namespace platform {

void Base64Encoder::Encode(const unsigned char* bytes, size_t count) {
    if (count == 0) return;
    const size_t start = out_.size();
    // OpenSSL ends the text with a NUL, which is trimmed again.
    out_.resize(start + EncodedSize(count) + 1);
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out_.data() + start), bytes,
                                        static_cast<int>(count));
    out_.resize(start + static_cast<size_t>(written));
}

void Base64Encoder::Feed(std::string_view piece) {
    const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
    size_t left = piece.size();
    while (carried_ > 0 && left > 0) {
        // Completes the group that the last piece began.
        if (carried_ < 2) {
            carry_[carried_++] = *p++;
            --left;
            continue;
        }
        const unsigned char group[3] = {carry_[0], carry_[1], *p++};
        --left;
        carried_ = 0;
        Encode(group, 3);
    }
    const size_t groups = left / 3;
    Encode(p, groups * 3);
    p += groups * 3;
    left -= groups * 3;
    // At most two bytes remain, and carry_ is empty whenever any do: pieces of 1 and 4 bytes
    // complete one group and leave 2 carried, which Finish writes as three digits and one "=".
    for (; left > 0; --left) carry_[carried_++] = *p++;
}

void Base64Encoder::Finish() {
    Encode(carry_, carried_);
    carried_ = 0;
}

}  // namespace platform
