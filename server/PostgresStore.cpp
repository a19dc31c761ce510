#include "PostgresStore.h"

#include <libpq-fe.h>

#include <charconv>
#include <stdexcept>
#include <vector>

namespace backend {

namespace {

// Every instance takes this lock first in a write transaction, which serialises writes across instances
// as SQLite's file lock does for one file. The number only has to be the same everywhere.
constexpr const char* kBeginWrite = "BEGIN; SELECT pg_advisory_xact_lock(7306120313)";

std::string ErrorOf(PGconn* connection) {
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

// Runs `send` and gives its result when it worked, else frees it and throws. A connection found dropped (a
// restarted server, a failover) is opened again; when it dropped outside a transaction the statement is sent
// once more, which is safe because such a statement either only reads or writes the same row the same way.
template <class Send>
PGresult* Run(PGconn* connection, Send send) {
    if (PQstatus(connection) != CONNECTION_OK) PQreset(connection);
    bool outsideTransaction = PQtransactionStatus(connection) == PQTRANS_IDLE;
    PGresult* result = send();
    if (outsideTransaction && PQstatus(connection) == CONNECTION_BAD) {
        PQclear(result);
        PQreset(connection);
        result = send();
    }
    ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    std::string message = "SQL failed: " + ErrorOf(connection);
    PQclear(result);
    throw std::runtime_error(message);
}

class PostgresStatement : public StoreStatement {
public:
    PostgresStatement(PGconn* connection, std::string_view sql)
        : connection_(connection), sql_(PostgresStore::NumberedParameters(sql)) {}
    ~PostgresStatement() override { PQclear(result_); }

    void Bind(int index, std::string_view value) override { Slot(index) = std::string(value); }
    void Bind(int index, int64_t value) override { Slot(index) = std::to_string(value); }

    bool Step() override {
        if (!result_) {
            std::vector<const char*> values;
            for (const std::string& value : values_) values.push_back(value.c_str());
            result_ = Run(connection_, [&] {
                return PQexecParams(connection_, sql_.c_str(), static_cast<int>(values.size()), nullptr,
                                    values.data(), nullptr, nullptr, 0);
            });
            rows_ = PQntuples(result_);
        }
        return ++row_ < rows_;
    }

    std::string Text(int column) const override {
        if (PQgetisnull(result_, row_, column)) return {};
        return std::string(PQgetvalue(result_, row_, column),
                           static_cast<size_t>(PQgetlength(result_, row_, column)));
    }
    int64_t Integer(int column) const override {
        std::string text = Text(column);
        if (text == "t") return 1;  // booleans read as SQLite's
        int64_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    }

private:
    std::string& Slot(int index) {
        if (values_.size() < static_cast<size_t>(index)) values_.resize(static_cast<size_t>(index));
        return values_[static_cast<size_t>(index) - 1];
    }

    PGconn* connection_;
    std::string sql_;
    std::vector<std::string> values_;
    PGresult* result_ = nullptr;
    int rows_ = 0;
    int row_ = -1;
};

class PostgresConnection : public StoreConnection {
public:
    explicit PostgresConnection(PGconn* connection) : connection_(connection) {}
    ~PostgresConnection() override { PQfinish(connection_); }

    Dialect dialect() const override { return Dialect::Postgresql; }
    std::unique_ptr<StoreStatement> Prepare(std::string_view sql) override {
        return std::make_unique<PostgresStatement>(connection_, sql);
    }
    void Execute(std::string_view sql) override {
        std::string text(sql);
        PQclear(Run(connection_, [&] { return PQexec(connection_, text.c_str()); }));
    }
    void BeginWrite() override { Execute(kBeginWrite); }

private:
    PGconn* connection_;
};

void IgnoreNotice(void*, const char*) {}  // "already exists, skipping" and the like

}  // namespace

std::string PostgresStore::NumberedParameters(std::string_view sql) {
    std::string out;
    int number = 0;
    char quote = 0;
    for (char c : sql) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '?') {
            out += "$" + std::to_string(++number);
            continue;
        }
        out += c;
    }
    return out;
}

engine::Result<std::unique_ptr<StoreConnection>> PostgresStore::Open(const std::string& url) {
    PGconn* connection = PQconnectdb(url.c_str());
    if (!connection) return engine::Error{"cannot reach the database: out of memory"};
    if (PQstatus(connection) != CONNECTION_OK) {
        // The URL can hold a password, so only libpq's reason is shown.
        std::string reason = ErrorOf(connection);
        PQfinish(connection);
        return engine::Error{"cannot reach the database: " + reason};
    }
    PQsetNoticeProcessor(connection, IgnoreNotice, nullptr);
    return std::unique_ptr<StoreConnection>(std::make_unique<PostgresConnection>(connection));
}

}  // namespace backend
