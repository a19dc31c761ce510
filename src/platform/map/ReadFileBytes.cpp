/*
 * Copies a file's bytes into memory unchanged, in binary mode; a file that opens but is empty
 * gives an empty vector, not nullopt.
 */
#include "platform/map/ReadFileBytes.h"

#include <fstream>
#include <iterator>

namespace platform {

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace platform
