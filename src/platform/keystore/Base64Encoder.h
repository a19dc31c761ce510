#pragma once
// Standard Base64 ("+" and "/", "=" padding, no line breaks) of bytes given in pieces of any size, as a
// document is written out; the text is the same as that of the bytes encoded at once.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Base64Encoder {
public:
    // The text is appended to `out`, which must outlive the encoder.
    explicit Base64Encoder(std::string& out) : out_(out) {}

    void Feed(std::string_view bytes);
    // Writes the last, padded group; the encoder takes nothing more afterwards.
    void Finish();

    static size_t EncodedSize(size_t byteCount) { return (byteCount + 2) / 3 * 4; }

private:
    // `count` bytes, the last group padded.
    void Encode(const unsigned char* bytes, size_t count);

    std::string& out_;
    unsigned char carry_[2] = {};  // the bytes of a group split between two pieces
    size_t carried_ = 0;
};

}  // namespace platform
