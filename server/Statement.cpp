/*
 * Carries one SQL statement from compilation to clean-up. The constructor prepares it, the BindOne
 * overloads fill its parameters, Step or Run executes it, and Text and Integer read the row that
 * Step has just reached. Column reads are meaningful only after Step has returned true.
 */
#include "Statement.h"

#include <sqlite3.h>

#include <stdexcept>

namespace backend {

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot prepare SQL: " + std::string(sqlite3_errmsg(db)));
}

Statement::~Statement() { sqlite3_finalize(statement_); }

void Statement::BindOne(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may go away before the
    // statement is stepped.
    if (sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        throw std::runtime_error("cannot bind SQL parameter: " + std::string(sqlite3_errmsg(db_)));
}

void Statement::BindOne(int index, int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK)
        throw std::runtime_error("cannot bind SQL parameter: " + std::string(sqlite3_errmsg(db_)));
}

bool Statement::Step() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error("SQL step failed: " + std::string(sqlite3_errmsg(db_)));
}

void Statement::Run() {
    while (Step()) {
    }
}

std::string Statement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(statement_, column);
    // An SQL NULL comes back as "", so a caller cannot tell it from an empty text.
    if (!text) return {};
    // The length is asked for after the text, because fetching the text may convert the column.
    // Using it also keeps embedded zero bytes.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

int64_t Statement::Integer(int column) const { return sqlite3_column_int64(statement_, column); }

}  // namespace backend
