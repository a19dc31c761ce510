#pragma once
// The outbox on the device: an SQLite database in the data directory (WAL, one transaction per change), so
// an entry survives a restart or a kill at any moment. It holds the entries still to be delivered and the
// back-end ids of the writes already delivered, so that looking a write up never matches one twice.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "outbox/OutboxEntry.h"

struct sqlite3;

namespace korvane::main {

class OutboxStore {
public:
    // Opens or creates the database at `path`; a damaged file is set aside (logged) and a new one started.
    static engine::Result<std::unique_ptr<OutboxStore>> Open(const std::string& path);
    ~OutboxStore();
    OutboxStore(const OutboxStore&) = delete;
    OutboxStore& operator=(const OutboxStore&) = delete;

    // Stores a new entry durably and returns its id; `entry.id` is ignored.
    engine::Result<int64_t> Add(const OutboxEntry& entry);
    // Writes back the state, attempts, last error and first-sent time of an entry.
    engine::Result<void> Update(const OutboxEntry& entry);
    // Removes a delivered or discarded entry; with a back-end id, that id is remembered as matched.
    engine::Result<void> Remove(int64_t id, const std::string& deliveredAs = "");
    // Remembers a back-end id of a write whose entry is already gone (discarded while it was on its way).
    engine::Result<void> RememberDelivered(OutboxKind kind, const std::string& remoteId);

    std::optional<OutboxEntry> Get(int64_t id) const;
    // The entries of `username`, oldest first.
    std::vector<OutboxEntry> List(const std::string& username) const;
    size_t Count(const std::string& username) const;
    // The oldest entry of `username` that may go out by itself (not Refused); nullopt when none waits.
    std::optional<int64_t> FirstWaiting(const std::string& username) const;
    // Whether a back-end id (an order, outlet or track id) was already matched to a delivered entry.
    bool WasDelivered(OutboxKind kind, const std::string& remoteId) const;

private:
    explicit OutboxStore(sqlite3* db) : db_(db) {}
    sqlite3* db_;
};

}  // namespace korvane::main
