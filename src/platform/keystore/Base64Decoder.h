#pragma once
// Standard Base64 ("+" and "/", "=" padding) decoded in one pass over text that may come in pieces of any
// size, as a file is read. ASCII whitespace between the characters is skipped; anything else that is not a
// digit, padding anywhere but in the last group, or a text that ends inside a group is an error.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace platform {

class Base64Decoder {
public:
    // The decoded bytes are appended to `out`, which must outlive the decoder.
    explicit Base64Decoder(std::string& out) : out_(out) {}

    // False once the text seen so far is not Base64; later pieces are then ignored.
    bool Feed(std::string_view piece);
    // The verdict on the whole text.
    engine::Result<void> Finish();

    // What to reserve in `out` for `textSize` characters: at least what they decode to.
    static size_t MaxDecodedSize(size_t textSize) { return (textSize + 3) / 4 * 3; }

private:
    // One character outside OpenSSL's runs: whitespace, padding, the pieces of a group split between two
    // calls, or an error.
    void Step(unsigned char c);
    void EmitGroup();
    void Fail(std::string message);

    std::string& out_;
    char group_[4] = {};  // the digits of the group being read
    int have_ = 0;        // how many digits and padding characters of that group were seen
    int padding_ = 0;     // "=" seen in that group
    bool ended_ = false;  // a padded group ended the text
    size_t offset_ = 0;   // characters other than whitespace seen before the current piece position
    std::optional<std::string> error_;
};

}  // namespace platform
