/*
 * Opens an SQLite file and returns query results as rows of strings, over one connection that
 * lives as long as the object. A failed open or prepare is recorded as a test failure without
 * throwing, and a query that cannot be prepared gives no rows.
 */
#pragma once
// The reference back-end's database read as it stands, for end-to-end tests that check what arrived.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

namespace e2e_test {

// Read-only rows, every column as text.
class BackEndRows {
public:
    explicit BackEndRows(const std::filesystem::path& file) {
        // SQLite normally sets the handle even when opening fails, so the message can be read here
        // and the destructor still closes it.
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
        sqlite3_busy_timeout(db_, 2000);  // the back-end may be writing
    }
    // The object owns the connection; a copy would close it twice.
    BackEndRows(const BackEndRows&) = delete;
    BackEndRows& operator=(const BackEndRows&) = delete;
    ~BackEndRows() { sqlite3_close(db_); }
    std::vector<std::vector<std::string>> Select(const std::string& sql, const std::string& parameter = {}) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return rows;
        }
        // Fills the first "?" only. With an empty parameter it stays NULL, and "= ?" then matches
        // no row.
        if (!parameter.empty()) sqlite3_bind_text(statement, 1, parameter.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // A NULL column comes back as a null pointer and is stored as an empty string.
                auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row.emplace_back(text ? text : "");
            }
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace e2e_test
