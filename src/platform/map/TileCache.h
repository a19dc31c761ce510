#pragma once
// The disk cache of downloaded tiles: one SQLite file holding each tile's bytes, when it was fetched (wall
// clock seconds, to tell its age) and when it was last used. "Last used" is a counter that every read and
// write advances and that is kept in the file, so the order survives restarts and does not follow the
// clock. The bytes of all tiles stay under a bound: storing past it evicts the least recently used tiles.
// Tiles of several sources share the file, each under the name of its source.
//
// A file that is not a database or that SQLite finds damaged is removed and started again: it holds nothing
// that cannot be downloaded again. A failed write (a full disk) is logged and leaves the cache as it was.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"
#include "platform/map/TileKey.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class TileCache {
public:
    struct Entry {
        std::vector<uint8_t> bytes;
        int64_t fetchedAt = 0;  // wall-clock seconds since the epoch
    };

    // Creates the file and its directory when they are missing.
    static engine::Result<std::unique_ptr<TileCache>> Open(const std::filesystem::path& file,
                                                           uint64_t maxBytes);
    ~TileCache();
    TileCache(const TileCache&) = delete;
    TileCache& operator=(const TileCache&) = delete;

    // A hit becomes the most recently used tile.
    std::optional<Entry> Get(std::string_view source, TileKey key);
    // Stores or replaces the tile, fetched now, then evicts down to the bound. False when it is not kept: it
    // is larger than the bound, or the write failed.
    bool Put(std::string_view source, TileKey key, std::span<const uint8_t> bytes);
    void Drop(std::string_view source, TileKey key);

    uint64_t storedBytes() const { return storedBytes_; }
    size_t storedTiles();
    uint64_t maxBytes() const { return maxBytes_; }
    const std::filesystem::path& file() const { return file_; }

private:
    TileCache(std::filesystem::path file, uint64_t maxBytes);
    // Opens the file and prepares the statements; the SQLite code of the first failure.
    int Connect();
    void Disconnect();
    // After SQLite reported damage: the file is removed and a new one begun.
    void StartAgain(const char* when);
    // Deletes the least recently used tiles until the bound holds; false when a delete failed.
    bool EvictToBound();
    bool Exec(const char* sql);
    bool Failed(int code, const char* when);

    std::filesystem::path file_;
    uint64_t maxBytes_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* touch_ = nullptr;
    sqlite3_stmt* sizeOf_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* drop_ = nullptr;
    sqlite3_stmt* oldest_ = nullptr;
    sqlite3_stmt* dropRow_ = nullptr;
    uint64_t storedBytes_ = 0;
    int64_t lastUse_ = 0;
    bool reportedWrite_ = false;
};

}  // namespace platform
