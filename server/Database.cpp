/*
 * Opens the SQLite connection and runs plain SQL and transactions on it. Open reports failures as
 * a Result, while Execute throws, and that exception is what makes an unfinished Transaction roll
 * back on the way out.
 */
#include "Database.h"

#include <sqlite3.h>

#include <stdexcept>

namespace backend {

engine::Result<std::unique_ptr<Database>> Database::Open(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
        // SQLite can return a handle even when opening fails, so it has to be closed, after its
        // message has been copied. Closing null does nothing.
        sqlite3_close(db);
        return engine::Error{"cannot open the database " + path + ": " + reason};
    }
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    // SQLite applies foreign_keys per connection, so it is set on each open.
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;", nullptr, nullptr, &error) !=
        SQLITE_OK) {
        std::string reason = error ? error : "unknown error";
        sqlite3_free(error);
        sqlite3_close(db);
        return engine::Error{"cannot configure the database " + path + ": " + reason};
    }
    return std::unique_ptr<Database>(new Database(db));
}

Database::~Database() { sqlite3_close(db_); }

void Database::Session::Execute(std::string_view sql) const {
    char* error = nullptr;
    // sqlite3_exec needs a terminating zero, which a string_view doesn't promise.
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
    // Set only after COMMIT succeeds; if that throws, the destructor still tries a rollback.
    done_ = true;
}

}  // namespace backend
