/*
 * Opens one writing connection and a pool of readers on SQLite or PostgreSQL, as the location
 * tells, and lends the readers out as sessions. Read takes an idle reader or waits for one, and
 * the session's destructor hands it back through Return. A Transaction rolls back when it is
 * destroyed unless its Commit succeeded.
 */
#include "Database.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "PostgresStore.h"
#include "SqliteStore.h"

namespace backend {

namespace {

// As many readers as requests can usefully run at once.
size_t ReaderCount() { return std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 16); }

}  // namespace

engine::Result<std::unique_ptr<Database>> Database::Open(const std::string& location) {
    bool postgres = location.starts_with("postgresql://") || location.starts_with("postgres://");
    // "sqlite:data.db" loses its 7-character prefix and opens "data.db"; a location without a
    // known prefix is taken as a SQLite path as it stands.
    std::string path = location.starts_with("sqlite:") ? location.substr(7) : location;
    auto connect = [&](bool reader) {
        return postgres ? PostgresStore::Open(location) : SqliteStore::Open(path, reader);
    };
    auto writer = connect(false);
    if (!writer) return engine::Error{writer.error()};
    std::vector<std::unique_ptr<StoreConnection>> readers;
    for (size_t i = 0; i < ReaderCount(); ++i) {
        auto reader = connect(true);
        if (!reader) return engine::Error{reader.error()};
        readers.push_back(std::move(reader.value()));
    }
    return std::unique_ptr<Database>(new Database(std::move(writer.value()), std::move(readers)));
}

Database::Database(std::unique_ptr<StoreConnection> writer,
                   std::vector<std::unique_ptr<StoreConnection>> readers)
    : writer_(std::move(writer)), readers_(std::move(readers)) {
    for (auto& reader : readers_) idle_.push_back(reader.get());
}

Database::~Database() = default;

// Waits without a time limit, so a session should be dropped as soon as its rows are read. The
// connection stays owned by readers_; only the right to use it is lent.
Database::Session Database::Read() {
    std::unique_lock<std::mutex> lock(poolMutex_);
    readerFree_.wait(lock, [this] { return !idle_.empty(); });
    StoreConnection* reader = idle_.back();
    idle_.pop_back();
    return Session(reader, *this);
}

void Database::Return(StoreConnection* reader) {
    {
        std::lock_guard<std::mutex> lock(poolMutex_);
        idle_.push_back(reader);
    }
    readerFree_.notify_one();
}

Database::Session::Session(Session&& other) noexcept
    : lock_(std::move(other.lock_)), connection_(other.connection_), readerOwner_(other.readerOwner_) {
    // Without this both destructors would return the same reader, and two threads could then be
    // given one connection.
    other.readerOwner_ = nullptr;
}

Database::Session::~Session() {
    if (readerOwner_) readerOwner_->Return(connection_);
}

int64_t Database::Session::NextId(std::string_view table) const {
    // An empty table gives 1, a highest id of 7 gives 8. Nothing is reserved, so the call belongs
    // in the transaction that inserts the row.
    auto next = Prepare("SELECT coalesce(max(id), 0) + 1 FROM " + std::string(table));
    next.Step();
    return next.Integer(0);
}

Transaction::~Transaction() {
    if (done_) return;
    try {
        session_.Execute("ROLLBACK");
    } catch (const std::exception&) {
        // The transaction is already gone when the store rolled it back by itself.
    }
}

void Transaction::Commit() {
    // If this throws, done_ stays false and the destructor still tries a rollback.
    session_.Execute("COMMIT");
    done_ = true;
}

}  // namespace backend
