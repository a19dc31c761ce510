#pragma once
// Whole-file reads and writes for the server's own files. Secrets (keys, the API credential) are written
// readable by the owner only, and every write replaces the file atomically so a crash never leaves half a
// key.

#include <string>

#include "engine/Result.h"

namespace backend {

class PrivateFile {
public:
    // Writes `content` to `path` with mode 0600 through a temporary file and a rename.
    static engine::Result<void> Write(const std::string& path, const std::string& content);
    static engine::Result<std::string> Read(const std::string& path);
};

}  // namespace backend
