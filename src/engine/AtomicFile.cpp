/*
 * Whole-file helpers: the write passes one block through AtomicFileWriter, and the read returns
 * the contents as a string or an error.
 */
#include "engine/AtomicFile.h"

#include <fstream>
#include <sstream>

#include "engine/AtomicFileWriter.h"

namespace engine {

Result<void> WriteFileAtomically(const std::string& path, std::string_view contents, unsigned mode) {
    auto writer = AtomicFileWriter::Open(path, mode);
    if (!writer) return Error{writer.error()};
    // Returning early destroys the writer, which removes the temporary file and leaves the target
    // alone.
    if (auto appended = writer.value().Append(contents); !appended) return appended;
    return writer.value().Commit();
}

Result<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error{"Cannot open " + path};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return Error{"Cannot read " + path};
    return buffer.str();
}

}  // namespace engine
