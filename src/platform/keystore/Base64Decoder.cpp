#include "platform/keystore/Base64Decoder.h"

#include <array>

namespace platform {
namespace {

constexpr uint32_t kNotDigit = 0xff000000u;

// One table per place in a group, the digit's bits already shifted there, so that a whole group is four
// lookups and an OR; a character that is no digit sets the top byte in all of them.
struct Tables {
    std::array<uint32_t, 256> place[4];
};

constexpr Tables MakeTables() {
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    Tables tables{};
    for (auto& place : tables.place) place.fill(kNotDigit);
    for (uint32_t i = 0; i < kDigits.size(); ++i) {
        const auto c = static_cast<unsigned char>(kDigits[i]);
        for (int p = 0; p < 4; ++p) tables.place[p][c] = i << (18 - 6 * p);
    }
    return tables;
}

constexpr Tables kTables = MakeTables();

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

void Base64Decoder::Fail(std::string message) {
    if (!error_) error_ = std::move(message);
}

void Base64Decoder::EmitGroup() {
    const char bytes[3] = {static_cast<char>(group_ >> 16), static_cast<char>(group_ >> 8),
                           static_cast<char>(group_)};
    out_.append(bytes, static_cast<size_t>(3 - padding_));
    group_ = 0;
    have_ = 0;
    if (padding_ > 0) ended_ = true;
}

void Base64Decoder::Step(unsigned char c) {
    if (IsSpace(c)) return;
    const size_t at = offset_++;
    if (ended_) return Fail("not a Base64 character at offset " + std::to_string(at) + " (after the padding)");
    if (c == '=') {
        // "xy==" and "xyz=" are the only places for padding.
        if (have_ < 2) return Fail("misplaced padding at offset " + std::to_string(at));
        ++padding_;
    } else {
        const uint32_t digit = kTables.place[3][c];
        if (digit & kNotDigit || padding_ > 0)
            return Fail("not a Base64 character at offset " + std::to_string(at));
        group_ |= digit << (18 - 6 * have_);
    }
    if (++have_ == 4) EmitGroup();
}

bool Base64Decoder::Feed(std::string_view piece) {
    if (error_) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
    const auto* const end = p + piece.size();
    const auto& t = kTables.place;
    while (p < end) {
        if (have_ == 0 && !ended_) {
            // Whole groups of four digits, straight into the output; the first group that is anything else
            // goes through Step.
            const size_t groups = static_cast<size_t>(end - p) / 4;
            const size_t start = out_.size();
            out_.resize(start + groups * 3);
            char* to = out_.data() + start;
            size_t done = 0;
            for (; done < groups; ++done, p += 4, to += 3) {
                const uint32_t v = t[0][p[0]] | t[1][p[1]] | t[2][p[2]] | t[3][p[3]];
                if (v & kNotDigit) break;
                to[0] = static_cast<char>(v >> 16);
                to[1] = static_cast<char>(v >> 8);
                to[2] = static_cast<char>(v);
            }
            out_.resize(start + done * 3);
            offset_ += done * 4;
            if (p == end) break;
        }
        Step(*p++);
        if (error_) return false;
    }
    return true;
}

engine::Result<void> Base64Decoder::Finish() {
    if (!error_ && have_ != 0) Fail("length is not a multiple of 4");
    if (error_) return engine::Error{*error_};
    return {};
}

}  // namespace platform
