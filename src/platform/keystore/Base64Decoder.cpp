#include "platform/keystore/Base64Decoder.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {
namespace {

// The wide path writes 32 bytes where it decodes 24.
constexpr size_t kWideSlack = 8;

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

#if defined(__x86_64__)
// Eight groups at a time with AVX2: each character is classified by its two nibbles (a character that is no
// digit has a bit in common between the two lookups), turned into its 6-bit value by a per-range offset, and
// the four values of each group are packed into three bytes. Stops before the first block holding anything
// but digits and returns the number of groups written; `to` needs kWideSlack bytes past them.
__attribute__((target("avx2"))) size_t DecodeWide(const unsigned char* from, size_t groups, char* to) {
    const __m256i lutLow = _mm256_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13,
                                            0x1A, 0x1B, 0x1B, 0x1B, 0x1A, 0x15, 0x11, 0x11, 0x11, 0x11, 0x11,
                                            0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m256i lutHigh = _mm256_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10,
                                             0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x01, 0x02, 0x04, 0x08,
                                             0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    const __m256i lutRoll = _mm256_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16,
                                             19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i mask2F = _mm256_set1_epi8(0x2F);
    const __m256i pack = _mm256_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1, 2, 1, 0, 6,
                                          5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, -1, -1);
    size_t done = 0;
    for (; done + 8 <= groups; done += 8, from += 32, to += 24) {
        __m256i text = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        const __m256i highNibbles = _mm256_and_si256(_mm256_srli_epi32(text, 4), mask2F);
        const __m256i lowNibbles = _mm256_and_si256(text, mask2F);
        const __m256i high = _mm256_shuffle_epi8(lutHigh, highNibbles);
        const __m256i low = _mm256_shuffle_epi8(lutLow, lowNibbles);
        if (!_mm256_testz_si256(low, high)) break;
        const __m256i isSlash = _mm256_cmpeq_epi8(text, mask2F);
        text = _mm256_add_epi8(text, _mm256_shuffle_epi8(lutRoll, _mm256_add_epi8(isSlash, highNibbles)));
        // aaaaaabb bbbbcccc ccdddddd from the four 6-bit values, then the three bytes of each group in order.
        const __m256i pairs = _mm256_maddubs_epi16(text, _mm256_set1_epi32(0x01400140));
        __m256i bytes = _mm256_madd_epi16(pairs, _mm256_set1_epi32(0x00011000));
        bytes = _mm256_shuffle_epi8(bytes, pack);
        bytes = _mm256_permutevar8x32_epi32(bytes, lanes);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), bytes);
    }
    return done;
}

const bool kHasWide = __builtin_cpu_supports("avx2");
#else
size_t DecodeWide(const unsigned char*, size_t, char*) { return 0; }
constexpr bool kHasWide = false;
#endif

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
    if (ended_)
        return Fail("not a Base64 character at offset " + std::to_string(at) + " (after the padding)");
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
            out_.resize(start + groups * 3 + kWideSlack);
            char* to = out_.data() + start;
            size_t done = kHasWide ? DecodeWide(p, groups, to) : 0;
            p += done * 4;
            to += done * 3;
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
