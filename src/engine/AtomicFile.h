#pragma once
// Whole-file replacement that never leaves a half-written file: a temporary file in the same directory is
// written, flushed to disk and renamed over the old one; on any error the old file stays as it was.

#include <string>
#include <string_view>

#include "engine/Result.h"

namespace engine {

Result<void> WriteFileAtomically(const std::string& path, std::string_view contents, unsigned mode = 0600);
Result<std::string> ReadWholeFile(const std::string& path);

}  // namespace engine
