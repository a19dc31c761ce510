/*
 * Serves tiles through one prepared SQLite statement kept for the life of the object. Open does
 * the steps that can fail and passes both handles to the private constructor, which takes
 * ownership; Fetch then rebinds the statement for each key.
 */
#include "platform/map/MBTilesSource.h"

#include <sqlite3.h>

#include "platform/map/WebMercator.h"

namespace platform {

engine::Result<std::unique_ptr<MBTilesSource>> MBTilesSource::Open(const std::string& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
        // SQLite usually returns a handle even when opening fails, so it is closed here too;
        // closing null does nothing.
        sqlite3_close(db);
        return engine::Error{"cannot open the MBTiles file " + file + ": " + reason};
    }
    sqlite3_stmt* query = nullptr;
    const char* sql = "SELECT tile_data FROM tiles WHERE zoom_level = ? AND tile_column = ? AND tile_row = ?";
    // Preparing also proves that the table and its columns exist.
    if (sqlite3_prepare_v2(db, sql, -1, &query, nullptr) != SQLITE_OK) {
        std::string reason = sqlite3_errmsg(db);
        sqlite3_close(db);
        return engine::Error{file + " is not an MBTiles file: " + reason};
    }
    return std::unique_ptr<MBTilesSource>(new MBTilesSource(file, db, query));
}

MBTilesSource::MBTilesSource(std::string file, sqlite3* db, sqlite3_stmt* query)
    : file_(std::move(file)), db_(db), query_(query) {}

MBTilesSource::~MBTilesSource() {
    // The statement goes first, because sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(query_);
    sqlite3_close(db_);
}

TileFetch MBTilesSource::Fetch(TileKey key) {
    int rows = static_cast<int>(WebMercator::TilesPerSide(key.z));
    sqlite3_reset(query_);
    sqlite3_bind_int(query_, 1, key.z);
    sqlite3_bind_int(query_, 2, key.x);
    // Keys count rows from the north: with 8 rows, y 2 reads row 5.
    sqlite3_bind_int(query_, 3, rows - 1 - key.y);
    TileFetch fetch;
    if (sqlite3_step(query_) == SQLITE_ROW) {
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(query_, 0));
        int size = sqlite3_column_bytes(query_, 0);
        if (data && size > 0) {
            fetch.state = TileFetch::State::Ready;
            // The blob is valid only until the statement is stepped or reset, so it is copied
            // first.
            fetch.bytes.assign(data, data + size);
        }
    }
    sqlite3_reset(query_);
    return fetch;
}

}  // namespace platform
