#pragma once
// Tiles from an MBTiles file: an SQLite database with a "tiles" table (zoom_level, tile_column, tile_row,
// tile_data) whose rows count from the south (TMS order). The file is opened read-only.

#include <memory>
#include <string>

#include "engine/Result.h"
#include "platform/map/TileSource.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class MBTilesSource final : public TileSource {
public:
    static engine::Result<std::unique_ptr<MBTilesSource>> Open(const std::string& file);
    ~MBTilesSource() override;

    TileFetch Fetch(TileKey key) override;
    std::string Describe() const override { return "MBTiles " + file_; }

private:
    MBTilesSource(std::string file, sqlite3* db, sqlite3_stmt* query);

    std::string file_;
    sqlite3* db_;
    sqlite3_stmt* query_;
};

}  // namespace platform
