#include "platform/keystore/Base64Decoder.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// OpenSSL decodes long runs of whole groups; a run is at most this many, so that one blank or bad character
// sends only its own run through the careful path.
constexpr size_t kRunGroups = 1024;

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsDigit(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// The bytes of `run` (whole groups) appended to `out`, or false when it holds anything but digits.
// NOTE: OpenSSL skips blanks at either end and reads "=" anywhere as a zero digit, so a run must begin and
// end with a digit and hold no "=" for its verdict to be this decoder's.
bool DecodeRun(std::string_view run, std::string& out) {
    if (!IsDigit(static_cast<unsigned char>(run.front())) ||
        !IsDigit(static_cast<unsigned char>(run.back())) || std::memchr(run.data(), '=', run.size()))
        return false;
    const size_t start = out.size();
    out.resize(start + run.size() / 4 * 3);
    const int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data() + start),
                        reinterpret_cast<const unsigned char*>(run.data()), static_cast<int>(run.size()));
    if (written < 0) out.resize(start);
    return written >= 0;
}

}  // namespace

void Base64Decoder::Fail(std::string message) {
    if (!error_) error_ = std::move(message);
}

void Base64Decoder::EmitGroup() {
    for (int i = have_ - padding_; i < 4; ++i) group_[i] = 'A';
    unsigned char bytes[3];
    EVP_DecodeBlock(bytes, reinterpret_cast<const unsigned char*>(group_), 4);
    out_.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(3 - padding_));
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
        if (!IsDigit(c) || padding_ > 0)
            return Fail("not a Base64 character at offset " + std::to_string(at));
        group_[have_] = static_cast<char>(c);
    }
    if (++have_ == 4) EmitGroup();
}

bool Base64Decoder::Feed(std::string_view piece) {
    if (error_) return false;
    while (!piece.empty()) {
        if (have_ == 0 && !ended_ && piece.size() >= 4) {
            const std::string_view run = piece.substr(0, std::min(piece.size() / 4, kRunGroups) * 4);
            if (DecodeRun(run, out_)) {
                offset_ += run.size();
                piece.remove_prefix(run.size());
                continue;
            }
            // Blanks, padding or damage somewhere in the run: it goes character by character.
            for (unsigned char c : run) {
                Step(c);
                if (error_) return false;
            }
            piece.remove_prefix(run.size());
            continue;
        }
        Step(static_cast<unsigned char>(piece.front()));
        piece.remove_prefix(1);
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
