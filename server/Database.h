#pragma once
// The server's database, on whichever store `--database` names: one writer connection, used by one request
// at a time, and a pool of reader connections that serve reads side by side, even while a write runs.
// Lock() hands out the writer together with its lock and Read() a reader for as long as the session lives,
// so no code can reach a connection unguarded. Reads see every write committed before they began.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "Statement.h"
#include "Store.h"
#include "engine/Result.h"

namespace backend {

class Database {
public:
    // "sqlite:PATH", a plain PATH (SQLite too), or "postgresql://..." (a libpq connection URI).
    static engine::Result<std::unique_ptr<Database>> Open(const std::string& location);
    ~Database();

    class Session {
    public:
        Session(Session&& other) noexcept;
        Session& operator=(Session&&) = delete;
        ~Session();

        Statement Prepare(std::string_view sql) const { return Statement(connection_->Prepare(sql)); }
        // Runs SQL text without parameters (schema, transactions).
        void Execute(std::string_view sql) const { connection_->Execute(sql); }
        void BeginWrite() const { connection_->BeginWrite(); }
        Dialect dialect() const { return connection_->dialect(); }
        // The next free id of `table`, a name from the code. Only inside a write transaction, which no
        // other writer runs beside, so no two writes can take one id.
        int64_t NextId(std::string_view table) const;

    private:
        friend class Database;
        Session(StoreConnection* connection, std::mutex& mutex) : lock_(mutex), connection_(connection) {}
        Session(StoreConnection* connection, Database& owner)
            : connection_(connection), readerOwner_(&owner) {}
        std::unique_lock<std::mutex> lock_;
        StoreConnection* connection_;
        Database* readerOwner_ = nullptr;  // set for a reader, which goes back to the pool
    };

    // The writer: for every request that writes.
    Session Lock() { return Session(writer_.get(), writerMutex_); }
    // A reader; waits while every reader is in use.
    Session Read();

private:
    Database(std::unique_ptr<StoreConnection> writer, std::vector<std::unique_ptr<StoreConnection>> readers);
    void Return(StoreConnection* reader);

    std::unique_ptr<StoreConnection> writer_;
    std::mutex writerMutex_;
    std::vector<std::unique_ptr<StoreConnection>> readers_;
    std::vector<StoreConnection*> idle_;
    std::mutex poolMutex_;
    std::condition_variable readerFree_;
};

// Commits on Commit(), rolls back when left without it (an early return or an exception).
class Transaction {
public:
    explicit Transaction(const Database::Session& session) : session_(session) { session_.BeginWrite(); }
    ~Transaction();
    void Commit();

private:
    const Database::Session& session_;
    bool done_ = false;
};

}  // namespace backend
