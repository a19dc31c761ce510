#include "tracking/pathlog/StoredTextWriter.h"

#include <algorithm>

namespace korvane::main {

StoredTextWriter::StoredTextWriter(std::string& stored, size_t headBytes)
    : encoder_(stored), headBytes_(headBytes) {}

void StoredTextWriter::write(const void* data, size_t size) {
    const std::string_view piece(static_cast<const char*>(data), size);
    if (head_.size() < headBytes_) head_.append(piece.substr(0, std::min(size, headBytes_ - head_.size())));
    size_ += size;
    encoder_.Feed(piece);
}

}  // namespace korvane::main
