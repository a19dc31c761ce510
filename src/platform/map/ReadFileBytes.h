#pragma once
// Whole-file reads for the tile sources.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

// nullopt when the file is missing or unreadable.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path);

}  // namespace platform
