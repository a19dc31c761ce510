#pragma once
// The server's SQLite database. One connection, used by one request at a time: Lock() hands out the
// connection together with the lock, so no code can reach it unguarded. Requests are small, so a single
// writer costs little and keeps every check-then-write (stock against quantity) atomic.

#include <memory>
#include <mutex>
#include <string>
#include <string_view>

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
        Statement Prepare(std::string_view sql) const { return Statement(db_, sql); }
        // Runs SQL text without parameters (schema, transactions).
        void Execute(std::string_view sql) const;
        int64_t LastInsertId() const;

    private:
        friend class Database;
        Session(sqlite3* db, std::mutex& mutex) : lock_(mutex), db_(db) {}
        std::unique_lock<std::mutex> lock_;
        sqlite3* db_;
    };

    Session Lock() { return Session(db_, mutex_); }

private:
    explicit Database(sqlite3* db) : db_(db) {}
    sqlite3* db_;
    std::mutex mutex_;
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
