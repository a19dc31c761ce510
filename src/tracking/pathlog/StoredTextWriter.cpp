/*
 * Encodes the pieces that pugixml hands over into stored_ and passes them to the file whenever
 * kPiece has gathered; Finish must follow the last write, as it closes the encoding and flushes
 * the remainder.
 */
#include "tracking/pathlog/StoredTextWriter.h"

#include <algorithm>

namespace korvane::main {

StoredTextWriter::StoredTextWriter(engine::AtomicFileWriter& file, size_t headBytes)
    : file_(file), encoder_(stored_), headBytes_(headBytes) {
    // The extra half leaves room for the piece that carries stored_ past kPiece before write
    // flushes it.
    stored_.reserve(kPiece + kPiece / 2);
}

void StoredTextWriter::write(const void* data, size_t size) {
    const std::string_view piece(static_cast<const char*>(data), size);
    if (head_.size() < headBytes_) head_.append(piece.substr(0, std::min(size, headBytes_ - head_.size())));
    size_ += size;
    // After a failed write the rest of the document is not worth encoding.
    if (failed_) return;
    encoder_.Feed(piece);
    if (stored_.size() >= kPiece) Flush();
}

void StoredTextWriter::Flush() {
    if (auto appended = file_.Append(stored_); !appended) failed_ = engine::Error{appended.error()};
    stored_.clear();
}

engine::Result<void> StoredTextWriter::Finish() {
    if (!failed_) {
        encoder_.Finish();
        Flush();
    }
    if (failed_) return *failed_;
    return {};
}

}  // namespace korvane::main
