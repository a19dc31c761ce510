#pragma once
// What the server needs of a database: connections that run SQL text and prepare statements with "?"
// parameters, one implementation per kind of store (SqliteStore, PostgresStore). Values are always bound,
// never pasted into SQL text. A failure throws, because it means a broken database or a programming
// mistake, which the request layer turns into HTTP 500 with a log line.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace backend {

enum class Dialect { Sqlite, Postgresql };

class StoreStatement {
public:
    virtual ~StoreStatement() = default;
    // Parameters count from 1.
    virtual void Bind(int index, std::string_view value) = 0;
    virtual void Bind(int index, int64_t value) = 0;
    // Runs the statement on the first call; true while there is a row.
    virtual bool Step() = 0;
    // Columns count from 0; NULL reads as "" and 0.
    virtual std::string Text(int column) const = 0;
    virtual int64_t Integer(int column) const = 0;
};

class StoreConnection {
public:
    virtual ~StoreConnection() = default;
    virtual Dialect dialect() const = 0;
    virtual std::unique_ptr<StoreStatement> Prepare(std::string_view sql) = 0;
    // SQL text without parameters, possibly several statements (schema, transactions).
    virtual void Execute(std::string_view sql) = 0;
    // Starts a transaction that no other writer, of this process or another, runs beside, so that every
    // check-then-write in it (stock against quantity, a send-once id) is atomic.
    virtual void BeginWrite() = 0;
};

}  // namespace backend
