#pragma once
// The server's SQLite database in WAL mode: one writer connection, used by one request at a time, and a
// pool of read-only connections that serve reads side by side, even while a write runs. Lock() hands out
// the writer together with its lock and Read() a reader for as long as the session lives, so no code can
// reach a connection unguarded. A single writer keeps every check-then-write (stock against quantity)
// atomic; reads see every write committed before they began.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Statement.h"
#include "engine/Result.h"

struct sqlite3;

namespace backend {

class Database {
public:
    static engine::Result<std::unique_ptr<Database>> Open(const std::string& path);
    ~Database();

    class Session {
    public:
        Session(Session&& other) noexcept;
        Session& operator=(Session&&) = delete;
        ~Session();

        Statement Prepare(std::string_view sql) const { return Statement(db_, sql); }
        // Runs SQL text without parameters (schema, transactions).
        void Execute(std::string_view sql) const;
        int64_t LastInsertId() const;

    private:
        friend class Database;
        Session(sqlite3* db, std::mutex& mutex) : lock_(mutex), db_(db) {}
        Session(sqlite3* db, Database& owner) : db_(db), readerOwner_(&owner) {}
        std::unique_lock<std::mutex> lock_;
        sqlite3* db_;
        Database* readerOwner_ = nullptr;  // set for a reader, which goes back to the pool
    };

    // The writer: for every request that writes, and for reads that must see its own uncommitted rows.
    Session Lock() { return Session(writer_, writerMutex_); }
    // A reader; waits while every reader is in use.
    Session Read();

private:
    Database(sqlite3* writer, std::vector<sqlite3*> readers);
    void Return(sqlite3* reader);

    sqlite3* writer_;
    std::mutex writerMutex_;
    std::vector<sqlite3*> readers_;  // all of them, for closing
    std::vector<sqlite3*> idle_;
    std::mutex poolMutex_;
    std::condition_variable readerFree_;
};

// Commits on Commit(), rolls back when left without it (an early return or an exception).
class Transaction {
public:
    explicit Transaction(const Database::Session& session) : session_(session) {
        session_.Execute("BEGIN IMMEDIATE");
    }
    ~Transaction();
    void Commit();

private:
    const Database::Session& session_;
    bool done_ = false;
};

}  // namespace backend
