/*
 * Implements the store interfaces on SQLite's C API. Open configures a handle and gives it to a
 * connection, which closes it at the end; the statements it prepares borrow that handle and own
 * only their compiled SQL. Failures inside statements and connections throw, while Open turns its
 * own into an error result.
 */
#include "SqliteStore.h"

#include <sqlite3.h>

#include <stdexcept>

namespace backend {

namespace {

class SqliteStatement : public StoreStatement {
public:
    // The length is passed along, so the text needs no terminating zero. When preparing fails
    // SQLite leaves the statement null, so throwing from here, which skips the destructor, leaks
    // nothing.
    SqliteStatement(sqlite3* db, std::string_view sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error("cannot prepare SQL: " + std::string(sqlite3_errmsg(db)));
    }
    ~SqliteStatement() override { sqlite3_finalize(statement_); }

    void Bind(int index, std::string_view value) override {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's text may be gone before
        // Step runs.
        Check(sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                                SQLITE_TRANSIENT));
    }
    void Bind(int index, int64_t value) override { Check(sqlite3_bind_int64(statement_, index, value)); }

    bool Step() override {
        int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error("SQL step failed: " + std::string(sqlite3_errmsg(db_)));
    }

    std::string Text(int column) const override {
        // The text is fetched before its size because this call may convert the value, and
        // sqlite3_column_bytes then counts the converted form. A null pointer here stands for SQL
        // NULL.
        const unsigned char* text = sqlite3_column_text(statement_, column);
        if (!text) return {};
        return std::string(reinterpret_cast<const char*>(text),
                           static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
    }
    int64_t Integer(int column) const override { return sqlite3_column_int64(statement_, column); }

private:
    void Check(int rc) const {
        if (rc != SQLITE_OK)
            throw std::runtime_error("cannot bind SQL parameter: " + std::string(sqlite3_errmsg(db_)));
    }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

class SqliteConnection : public StoreConnection {
public:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    // sqlite3_close refuses while prepared statements remain, so they must be destroyed before
    // their connection.
    ~SqliteConnection() override { sqlite3_close(db_); }

    Dialect dialect() const override { return Dialect::Sqlite; }
    std::unique_ptr<StoreStatement> Prepare(std::string_view sql) override {
        return std::make_unique<SqliteStatement>(db_, sql);
    }
    void Execute(std::string_view sql) override {
        char* error = nullptr;
        std::string text(sql);
        if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // SQLite allocated the message, so it is copied and then freed before the throw.
            std::string reason = error ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error("SQL failed: " + reason);
        }
    }
    // IMMEDIATE takes the file's write lock at once, so no other connection or process writes in between.
    void BeginWrite() override { Execute("BEGIN IMMEDIATE"); }

private:
    sqlite3* db_;
};

}  // namespace

engine::Result<std::unique_ptr<StoreConnection>> SqliteStore::Open(const std::string& path, bool readOnly) {
    // NOMUTEX leaves out SQLite's own locking, so a read-only connection must not be used by two
    // threads at once.
    int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX
                         : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the reason and has to be
        // closed.
        std::string reason = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return engine::Error{"cannot open the database " + path + ": " + reason};
    }
    sqlite3_busy_timeout(db, 5000);
    // From here the connection owns the handle, so the error return below closes it too.
    auto connection = std::make_unique<SqliteConnection>(db);
    try {
        // SQLite keeps foreign_keys per connection, not in the file, so it is set at each writable
        // open.
        connection->Execute(readOnly ? "PRAGMA query_only=ON;"
                                     : "PRAGMA journal_mode=WAL; PRAGMA foreign_keys=ON;");
    } catch (const std::exception& e) {
        return engine::Error{"cannot configure the database " + path + ": " + e.what()};
    }
    return std::unique_ptr<StoreConnection>(std::move(connection));
}

}  // namespace backend
