/*
 * Turns bytes into Base64 text three at a time, through a compile-time table that maps 12 bits to
 * two digits. Feed encodes the whole groups of a piece and carries one or two leftover bytes into
 * the next call. Finish pads what is still carried, so it must come after the last Feed.
 */
#include "platform/keystore/Base64Encoder.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Two digits for every 12 bits: a group of three bytes is two lookups.
constexpr std::array<char, 2 * 4096> MakePairs() {
    std::array<char, 2 * 4096> pairs{};
    for (size_t i = 0; i < 4096; ++i) {
        // For i = 77 the halves are 1 and 13, so the pair is "BN".
        pairs[2 * i] = kDigits[i >> 6];
        pairs[2 * i + 1] = kDigits[i & 63];
    }
    return pairs;
}

constexpr std::array<char, 2 * 4096> kPairs = MakePairs();

}  // namespace

void Base64Encoder::EncodeGroups(const unsigned char* bytes, size_t groups) {
    const size_t start = out_.size();
    out_.resize(start + groups * 4);
    char* to = out_.data() + start;
    for (size_t g = 0; g < groups; ++g, bytes += 3, to += 4) {
        // The bytes 4D 61 6E make v = 0x4D616E; its halves 0x4D6 and 0x16E give "TW" and "Fu".
        const uint32_t v = uint32_t{bytes[0]} << 16 | uint32_t{bytes[1]} << 8 | bytes[2];
        std::memcpy(to, &kPairs[2 * (v >> 12)], 2);
        std::memcpy(to + 2, &kPairs[2 * (v & 0xfff)], 2);
    }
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
        EncodeGroups(group, 1);
    }
    const size_t groups = left / 3;
    EncodeGroups(p, groups);
    p += groups * 3;
    left -= groups * 3;
    // Bytes are left here only when carried_ is 0, so at most two are stored and carry_ cannot
    // overflow.
    for (; left > 0; --left) carry_[carried_++] = *p++;
}

void Base64Encoder::Finish() {
    if (carried_ == 0) return;
    // Missing bytes count as zero, and the digits made only of them become "=": the single byte 4D
    // gives "TQ==".
    const unsigned char group[3] = {carry_[0], carried_ > 1 ? carry_[1] : static_cast<unsigned char>(0), 0};
    EncodeGroups(group, 1);
    out_[out_.size() - 1] = '=';
    if (carried_ == 1) out_[out_.size() - 2] = '=';
    carried_ = 0;
}

}  // namespace platform
