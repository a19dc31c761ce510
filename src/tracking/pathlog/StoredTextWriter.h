#pragma once
// An XML writer that puts the stored (Base64) form of the text into a track file as the document is
// written, a piece at a time, so that neither the XML of a long track nor its stored form is ever held
// whole and the disk works while the text is still being made. It keeps the first bytes of the XML for the
// log.

#include <cstddef>
#include <optional>
#include <pugixml.hpp>
#include <string>

#include "engine/AtomicFileWriter.h"
#include "engine/Result.h"
#include "platform/keystore/Base64Encoder.h"

namespace korvane::main {

class StoredTextWriter final : public pugi::xml_writer {
public:
    // How much stored text is gathered before it goes to the file.
    static constexpr size_t kPiece = 1 << 20;

    // `file` takes the stored text; `headBytes` of the XML are kept.
    StoredTextWriter(engine::AtomicFileWriter& file, size_t headBytes);

    void write(const void* data, size_t size) override;
    // Ends the stored text and writes what is left; the first failure to write, if any.
    engine::Result<void> Finish();

    // The start of the XML text, at most `headBytes` long.
    const std::string& head() const { return head_; }
    size_t size() const { return size_; }

private:
    void Flush();

    engine::AtomicFileWriter& file_;
    std::string stored_;
    platform::Base64Encoder encoder_;  // appends to stored_, so after it
    std::string head_;
    size_t headBytes_;
    size_t size_ = 0;
    std::optional<engine::Error> failed_;
};

}  // namespace korvane::main
