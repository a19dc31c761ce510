#include "Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace backend {

namespace {

engine::Result<sqlite3*> Connect(const std::string& path, int flags, const char* setup) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return engine::Error{"cannot open the database " + path + ": " + reason};
    }
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    if (sqlite3_exec(db, setup, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string reason = error ? error : "unknown error";
        sqlite3_free(error);
        sqlite3_close(db);
        return engine::Error{"cannot configure the database " + path + ": " + reason};
    }
    return db;
}

// As many readers as requests can usefully run at once; the I/O threads are fewer than that.
size_t ReaderCount() { return std::clamp<size_t>(std::thread::hardware_concurrency(), 2, 8); }

}  // namespace

engine::Result<std::unique_ptr<Database>> Database::Open(const std::string& path) {
    auto writer = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                          "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;");
    if (!writer) return engine::Error{writer.error()};
    std::vector<sqlite3*> readers;
    for (size_t i = 0; i < ReaderCount(); ++i) {
        auto reader = Connect(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, "PRAGMA query_only=ON;");
        if (!reader) {
            for (sqlite3* r : readers) sqlite3_close(r);
            sqlite3_close(writer.value());
            return engine::Error{reader.error()};
        }
        readers.push_back(reader.value());
    }
    return std::unique_ptr<Database>(new Database(writer.value(), std::move(readers)));
}

Database::Database(sqlite3* writer, std::vector<sqlite3*> readers)
    : writer_(writer), readers_(readers), idle_(std::move(readers)) {}

Database::~Database() {
    for (sqlite3* reader : readers_) sqlite3_close(reader);
    sqlite3_close(writer_);
}

Database::Session Database::Read() {
    std::unique_lock<std::mutex> lock(poolMutex_);
    readerFree_.wait(lock, [this] { return !idle_.empty(); });
    sqlite3* reader = idle_.back();
    idle_.pop_back();
    return Session(reader, *this);
}

void Database::Return(sqlite3* reader) {
    {
        std::lock_guard<std::mutex> lock(poolMutex_);
        idle_.push_back(reader);
    }
    readerFree_.notify_one();
}

Database::Session::Session(Session&& other) noexcept
    : lock_(std::move(other.lock_)), db_(other.db_), readerOwner_(other.readerOwner_) {
    other.readerOwner_ = nullptr;
}

Database::Session::~Session() {
    if (readerOwner_) readerOwner_->Return(db_);
}

void Database::Session::Execute(std::string_view sql) const {
    char* error = nullptr;
    std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string reason = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQL failed: " + reason);
    }
}

int64_t Database::Session::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

Transaction::~Transaction() {
    if (done_) return;
    try {
        session_.Execute("ROLLBACK");
    } catch (const std::exception&) {
        // The transaction is already gone when SQLite rolled it back by itself.
    }
}

void Transaction::Commit() {
    session_.Execute("COMMIT");
    done_ = true;
}

}  // namespace backend
