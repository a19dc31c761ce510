#include "platform/map/DirectoryTileSource.h"

#include "platform/map/ReadFileBytes.h"

namespace platform {

DirectoryTileSource::DirectoryTileSource(std::filesystem::path root) : root_(std::move(root)) {}

TileFetch DirectoryTileSource::Fetch(TileKey key) {
    // The key is three integers the map computed, so the path cannot leave the root.
    std::filesystem::path column = root_ / std::to_string(key.z) / std::to_string(key.x);
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        if (auto bytes = ReadFileBytes(column / (std::to_string(key.y) + extension)))
            return {TileFetch::State::Ready, std::move(*bytes)};
    }
    return {};
}

}  // namespace platform
