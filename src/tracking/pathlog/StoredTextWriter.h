#pragma once
// An XML writer that puts out the stored (Base64) form of the text as the document is written, so that a
// long track's XML never has to be held besides it, and keeps the first bytes of the text for the log.

#include <pugixml.hpp>

#include <cstddef>
#include <string>

#include "platform/keystore/Base64Encoder.h"

namespace korvane::main {

class StoredTextWriter final : public pugi::xml_writer {
public:
    // `stored` receives the Base64 text; `headBytes` of the XML are kept.
    StoredTextWriter(std::string& stored, size_t headBytes);

    void write(const void* data, size_t size) override;
    // Ends the Base64 text; call once the document is written.
    void Finish() { encoder_.Finish(); }

    // The start of the XML text, at most `headBytes` long.
    const std::string& head() const { return head_; }
    size_t size() const { return size_; }

private:
    platform::Base64Encoder encoder_;
    std::string head_;
    size_t headBytes_;
    size_t size_ = 0;
};

}  // namespace korvane::main
