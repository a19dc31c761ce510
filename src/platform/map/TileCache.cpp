/*
 * Keeps tile bytes in SQLite behind kept prepared statements, with the total size and the use
 * counter mirrored in memory. Connect sets up the schema, prepares the statements and loads both
 * values; Get, Put and Drop do nothing once the connection is gone. Put replaces and evicts inside
 * one transaction, and restores the in-memory total when it rolls back. SQLite errors in these
 * three go through Failed, which either rebuilds the file or logs once.
 */
#include "platform/map/TileCache.h"

#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace platform {
namespace {

// auto_vacuum only takes on a file without tables, so it comes first; it lets a lowered bound give the
// space back (incremental_vacuum after the eviction at opening).
constexpr const char* kSetup = R"sql(
PRAGMA auto_vacuum=INCREMENTAL;
PRAGMA journal_mode=WAL;
PRAGMA synchronous=NORMAL;
CREATE TABLE IF NOT EXISTS tiles(
  source TEXT NOT NULL,
  z INTEGER NOT NULL,
  x INTEGER NOT NULL,
  y INTEGER NOT NULL,
  size INTEGER NOT NULL,
  fetched_at INTEGER NOT NULL,
  last_used INTEGER NOT NULL,
  data BLOB NOT NULL,
  UNIQUE(source, z, x, y));
CREATE INDEX IF NOT EXISTS tiles_by_use ON tiles(last_used);
)sql";

// Numbered parameters let BindKey fill ?1 to ?4 alike for these conditions and for the insert,
// whose first four columns match.
constexpr const char* kKey = "source = ?1 AND z = ?2 AND x = ?3 AND y = ?4";

// Compares primary result codes, which works because Connect turns the extended ones off.
bool IsDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

// Resets a kept statement on every way out, so that it holds no lock between calls. It refers to the member,
// which is null once the connection was closed under it.
class Using {
public:
    explicit Using(sqlite3_stmt*& statement) : statement_(statement) {}
    ~Using() {
        // Failed may have reopened the connection during this object's life; the reference then
        // reaches the newly prepared statement instead of the finalized one.
        if (statement_) {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
        }
    }
    Using(const Using&) = delete;
    Using& operator=(const Using&) = delete;

private:
    sqlite3_stmt*& statement_;
};

void BindKey(sqlite3_stmt* statement, std::string_view source, TileKey key) {
    // SQLITE_TRANSIENT makes SQLite copy the text, and the explicit length means the view needs no
    // terminating zero.
    sqlite3_bind_text(statement, 1, source.data(), static_cast<int>(source.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 2, key.z);
    sqlite3_bind_int(statement, 3, key.x);
    sqlite3_bind_int(statement, 4, key.y);
}

// Setting up an existing file fails in many ways when it is no usable tile cache: tables of another shape
// (another program or version), a damaged schema that runs out of memory or holds a record too big, header
// bytes that make it read-only. All but a busy file and the disk's own failures count as damage; starting
// again removes the file, and one that cannot be removed fails again.
int SetupFailure(sqlite3* db) {
    switch (int code = sqlite3_errcode(db)) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return code;
        default:
            return SQLITE_NOTADB;
    }
}

// Needs the connection closed first. The write-ahead log and shared-memory files belong to the old
// database, so they must not stay beside a new file of the same name.
void RemoveDatabaseFiles(const std::filesystem::path& file) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix, ec);
}

}  // namespace

engine::Result<std::unique_ptr<TileCache>> TileCache::Open(const std::filesystem::path& file,
                                                           uint64_t maxBytes) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::unique_ptr<TileCache> cache(new TileCache(file, maxBytes));
    int code = cache->Connect();
    if (IsDamage(code)) {
        cache->Disconnect();
        RemoveDatabaseFiles(file);
        engine::Log::Warning("map: the tile cache " + file.filename().string() +
                             " was damaged; it is started again empty");
        code = cache->Connect();
    }
    if (code != SQLITE_OK) {
        // SQLite usually provides a handle even when opening fails, and its message says more than
        // the code. Destroying the cache on return closes it.
        std::string reason = cache->db_ ? sqlite3_errmsg(cache->db_) : sqlite3_errstr(code);
        return engine::Error{"cannot open the tile cache " + file.string() + ": " + reason};
    }
    return cache;
}

TileCache::TileCache(std::filesystem::path file, uint64_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

TileCache::~TileCache() { Disconnect(); }

// On failure, whatever was opened or prepared stays in the members, so the caller must Disconnect
// or destroy the object before connecting again.
int TileCache::Connect() {
    int code = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return code;
    sqlite3_extended_result_codes(db_, 0);
    // Another map's connection to the same file may be writing a tile.
    sqlite3_busy_timeout(db_, 1000);
    if (sqlite3_exec(db_, kSetup, nullptr, nullptr, nullptr) != SQLITE_OK) return SetupFailure(db_);
    const std::string key = kKey;
    struct Prepared {
        sqlite3_stmt** statement;
        std::string sql;
    };
    for (const Prepared& p : std::initializer_list<Prepared>{
             {&get_, "SELECT rowid, fetched_at, data FROM tiles WHERE " + key},
             {&touch_, "UPDATE tiles SET last_used = ?1 WHERE rowid = ?2"},
             {&sizeOf_, "SELECT size FROM tiles WHERE " + key},
             {&put_,
              "INSERT INTO tiles(source, z, x, y, size, fetched_at, last_used, data) "
              "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT(source, z, x, y) DO UPDATE SET "
              "size = excluded.size, fetched_at = excluded.fetched_at, last_used = excluded.last_used, "
              "data = excluded.data"},
             {&drop_, "DELETE FROM tiles WHERE " + key},
             {&oldest_, "SELECT rowid, size FROM tiles ORDER BY last_used LIMIT 1"},
             {&dropRow_, "DELETE FROM tiles WHERE rowid = ?1"}}) {
        if (sqlite3_prepare_v2(db_, p.sql.c_str(), -1, p.statement, nullptr) != SQLITE_OK)
            return SetupFailure(db_);
    }
    // Reading every row's size also finds a damaged page before the map relies on the file.
    sqlite3_stmt* totals = nullptr;
    // COALESCE turns the NULL of an empty table into 0. The highest last_used continues the
    // counter: with rows used at 7, 12 and 9, lastUse_ becomes 12 and the next use is noted as 13.
    code = sqlite3_prepare_v2(db_, "SELECT COALESCE(SUM(size), 0), COALESCE(MAX(last_used), 0) FROM tiles",
                              -1, &totals, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(totals);
    if (code == SQLITE_ROW) {
        storedBytes_ = static_cast<uint64_t>(sqlite3_column_int64(totals, 0));
        lastUse_ = sqlite3_column_int64(totals, 1);
        code = SQLITE_OK;
    } else {
        code = SetupFailure(db_);
    }
    sqlite3_finalize(totals);
    if (code != SQLITE_OK) return code;
    if (storedBytes_ > maxBytes_) {
        // The bound was lowered since the last run.
        if (!Exec("BEGIN IMMEDIATE")) return sqlite3_errcode(db_);
        if (!EvictToBound() || !Exec("COMMIT")) {
            // Read before ROLLBACK, whose own result would replace this code in the connection.
            code = sqlite3_errcode(db_);
            Exec("ROLLBACK");
            return code;
        }
        Exec("PRAGMA incremental_vacuum");
    }
    return SQLITE_OK;
}

// Statements go first because sqlite3_close refuses a connection that still has some. Finalizing
// and closing accept null, so this also works after a Connect that stopped halfway.
void TileCache::Disconnect() {
    for (sqlite3_stmt** statement : {&get_, &touch_, &sizeOf_, &put_, &drop_, &oldest_, &dropRow_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
    storedBytes_ = 0;
    lastUse_ = 0;
}

// Can run in the middle of Get, Put or Drop, through Failed. Afterwards the statements are new or
// null and the totals are reset, so callers must not go on with row ids or sizes read before.
void TileCache::StartAgain(const char* when) {
    engine::Log::Warning(std::string("map: the tile cache ") + file_.filename().string() + " is damaged (" +
                         when + "); it is started again empty");
    Disconnect();
    RemoveDatabaseFiles(file_);
    if (int code = Connect(); code != SQLITE_OK) {
        engine::Log::Warning(std::string("map: the tile cache cannot be started again: ") +
                             sqlite3_errstr(code));
        // With db_ null the cache is off: reads miss, Put returns false, and nothing here connects
        // again during this object's life.
        Disconnect();
    }
}

bool TileCache::Exec(const char* sql) {
    return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The result is false in both cases, so Put can return it directly. Damage does not use up the
// single logged failure.
bool TileCache::Failed(int code, const char* when) {
    if (IsDamage(code)) {
        StartAgain(when);
    } else if (!reportedWrite_) {
        // One line: on a full disk every tile would fail alike.
        reportedWrite_ = true;
        engine::Log::Warning(std::string("map: the tile cache failed ") + when + ": " +
                             (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)));
    }
    return false;
}

std::optional<TileCache::Entry> TileCache::Get(std::string_view source, TileKey key) {
    if (!db_) return std::nullopt;
    Entry entry;
    int64_t row = 0;
    {
        // This scope resets the read before the update below runs. The blob pointer is valid only
        // until that reset, which is why the bytes are copied inside it.
        Using use(get_);
        BindKey(get_, source, key);
        int code = sqlite3_step(get_);
        if (code != SQLITE_ROW) {
            if (code != SQLITE_DONE) Failed(code, "reading a tile");
            return std::nullopt;
        }
        row = sqlite3_column_int64(get_, 0);
        entry.fetchedAt = sqlite3_column_int64(get_, 1);
        const auto* data = static_cast<const uint8_t*>(sqlite3_column_blob(get_, 2));
        entry.bytes.assign(data, data + sqlite3_column_bytes(get_, 2));
    }
    Using use(touch_);
    sqlite3_bind_int64(touch_, 1, ++lastUse_);
    sqlite3_bind_int64(touch_, 2, row);
    // A tile whose use could not be noted is still shown; it only looks older to the eviction.
    if (int code = sqlite3_step(touch_); code != SQLITE_DONE) Failed(code, "noting a tile's use");
    return entry;
}

bool TileCache::Put(std::string_view source, TileKey key, std::span<const uint8_t> bytes) {
    // Without the size check, a tile above the bound would evict every other tile and then itself.
    if (!db_ || bytes.empty() || bytes.size() > maxBytes_) return false;
    // Takes the write lock at once, so the old size read next cannot change before the row is
    // replaced.
    if (!Exec("BEGIN IMMEDIATE")) return Failed(sqlite3_errcode(db_), "storing a tile");
    const uint64_t before = storedBytes_;
    // Reads the code before ROLLBACK overwrites it, and restores the total before calling Failed,
    // because a restart there loads a new total that must stand.
    auto fail = [&](const char* when) {
        int code = sqlite3_errcode(db_);
        Exec("ROLLBACK");
        storedBytes_ = before;
        return Failed(code, when);
    };
    {
        Using use(sizeOf_);
        BindKey(sizeOf_, source, key);
        int code = sqlite3_step(sizeOf_);
        // A replaced tile's bytes leave the total first. With a bound of 100, 90 stored and a
        // 20-byte tile replaced by 35 bytes, the total becomes 90 - 20 + 35 = 105, so EvictToBound
        // then has to delete.
        if (code == SQLITE_ROW)
            storedBytes_ -= static_cast<uint64_t>(sqlite3_column_int64(sizeOf_, 0));
        else if (code != SQLITE_DONE)
            return fail("storing a tile");
    }
    {
        Using use(put_);
        BindKey(put_, source, key);
        sqlite3_bind_int64(put_, 5, static_cast<int64_t>(bytes.size()));
        sqlite3_bind_int64(put_, 6, engine::Clock::NowSeconds());
        sqlite3_bind_int64(put_, 7, ++lastUse_);
        // SQLITE_STATIC avoids copying the blob; the caller's bytes outlive the binding, which is
        // cleared at the end of this block.
        sqlite3_bind_blob(put_, 8, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
        if (sqlite3_step(put_) != SQLITE_DONE) return fail("storing a tile");
    }
    storedBytes_ += bytes.size();
    // Runs after the insert so that the new size counts. The new row has the counter value just
    // issued, so tiles this connection used earlier go first.
    if (!EvictToBound()) return fail("evicting old tiles");
    if (!Exec("COMMIT")) return fail("storing a tile");
    return true;
}

void TileCache::Drop(std::string_view source, TileKey key) {
    if (!db_) return;
    // The size is read while the row still exists, and taken off the total only after the delete
    // succeeded.
    uint64_t size = 0;
    {
        Using use(sizeOf_);
        BindKey(sizeOf_, source, key);
        int code = sqlite3_step(sizeOf_);
        if (code == SQLITE_DONE) return;
        if (code != SQLITE_ROW) {
            Failed(code, "dropping a tile");
            return;
        }
        size = static_cast<uint64_t>(sqlite3_column_int64(sizeOf_, 0));
    }
    Using use(drop_);
    BindKey(drop_, source, key);
    if (int code = sqlite3_step(drop_); code != SQLITE_DONE) {
        Failed(code, "dropping a tile");
        return;
    }
    storedBytes_ -= size;
}

// Both callers hold a transaction and read the SQLite error themselves on false. The total may
// then be partly reduced: Put restores it, and a failed Connect ends in Disconnect.
bool TileCache::EvictToBound() {
    while (storedBytes_ > maxBytes_) {
        int64_t row = 0;
        uint64_t size = 0;
        {
            Using use(oldest_);
            int code = sqlite3_step(oldest_);
            // An empty table with a total above the bound means the count had drifted; setting it
            // to 0 ends the loop.
            if (code == SQLITE_DONE) {
                storedBytes_ = 0;
                return true;
            }
            if (code != SQLITE_ROW) return false;
            row = sqlite3_column_int64(oldest_, 0);
            size = static_cast<uint64_t>(sqlite3_column_int64(oldest_, 1));
        }
        Using use(dropRow_);
        sqlite3_bind_int64(dropRow_, 1, row);
        if (sqlite3_step(dropRow_) != SQLITE_DONE) return false;
        storedBytes_ -= size;
    }
    return true;
}

size_t TileCache::storedTiles() {
    if (!db_) return 0;
    sqlite3_stmt* count = nullptr;
    size_t tiles = 0;
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM tiles", -1, &count, nullptr) == SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
        tiles = static_cast<size_t>(sqlite3_column_int64(count, 0));
    // Finalizing null does nothing, so a failed prepare needs no path of its own.
    sqlite3_finalize(count);
    return tiles;
}

}  // namespace platform
