#pragma once
// Tiles as files "<root>/<z>/<x>/<y>.png" (or .jpg, .jpeg), the layout tile tools export.

#include <filesystem>

#include "platform/map/TileSource.h"

namespace platform {

class DirectoryTileSource final : public TileSource {
public:
    explicit DirectoryTileSource(std::filesystem::path root);
    TileFetch Fetch(TileKey key) override;
    std::string Describe() const override { return "tile directory " + root_.string(); }

private:
    std::filesystem::path root_;
};

}  // namespace platform
