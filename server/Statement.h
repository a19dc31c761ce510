#pragma once
// One prepared SQLite statement. Values are always bound, never pasted into the SQL text. A failed step
// throws, because it means a broken database or a programming mistake, which the request layer turns into
// HTTP 500 with a log line.

#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace backend {

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds the parameters in order, starting at the first.
    template <class... Values>
    Statement& Bind(const Values&... values) {
        int index = 0;
        (BindOne(++index, values), ...);
        return *this;
    }

    // Steps once; true while there is a row.
    bool Step();
    // Runs a statement that returns no rows.
    void Run();

    std::string Text(int column) const;
    int64_t Integer(int column) const;

private:
    void BindOne(int index, std::string_view value);
    void BindOne(int index, const std::string& value) { BindOne(index, std::string_view(value)); }
    void BindOne(int index, const char* value) { BindOne(index, std::string_view(value)); }
    void BindOne(int index, int64_t value);
    void BindOne(int index, int value) { BindOne(index, static_cast<int64_t>(value)); }

    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace backend
