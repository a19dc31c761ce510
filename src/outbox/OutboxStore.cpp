/*
 * Keeps outbox entries and their form parts in one SQLite file, together with the back-end ids
 * already matched to a write. Open prepares the schema, or sets a damaged file aside and starts
 * afresh; after that the methods prepare short-lived statements on the single connection in db_.
 * Add, Update and Remove work inside a Transaction, so an early return undoes their steps. An
 * entry is spread over two tables that no foreign key ties together, so whatever adds or removes
 * one must handle both. Failed writes return an error with SQLite's message, while reads just
 * yield an empty result.
 */
#include "outbox/OutboxStore.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <utility>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace korvane::main {
namespace {

// AUTOINCREMENT never hands out the id of a deleted row again, so id order stays the order of
// storing. The position column restores the order of the form, and value is a BLOB because a file
// part may hold any bytes. Rows in delivered outlive their entries, and the primary key there
// makes a repeat harmless to INSERT OR IGNORE. The script runs at every opening, but IF NOT EXISTS
// leaves an existing table as it is, so a column added here does not reach older files.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS entries(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  kind INTEGER NOT NULL,
  client_request_id TEXT NOT NULL,
  username TEXT NOT NULL,
  operation TEXT NOT NULL,
  summary TEXT NOT NULL,
  state INTEGER NOT NULL,
  attempts INTEGER NOT NULL,
  last_error TEXT NOT NULL,
  created_at INTEGER NOT NULL,
  first_sent_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS entries_by_user ON entries(username, id);
CREATE TABLE IF NOT EXISTS fields(
  entry_id INTEGER NOT NULL,
  position INTEGER NOT NULL,
  name TEXT NOT NULL,
  value BLOB NOT NULL,
  file_name TEXT NOT NULL,
  content_type TEXT NOT NULL,
  PRIMARY KEY(entry_id, position));
CREATE TABLE IF NOT EXISTS delivered(
  kind INTEGER NOT NULL,
  remote_id TEXT NOT NULL,
  client_request_id TEXT NOT NULL,
  PRIMARY KEY(kind, remote_id));
)sql";

// One prepared statement, finalized on every path out.
class Statement {
public:
    // When preparing fails stmt_ stays null, the binds do nothing and Step returns SQLITE_ERROR,
    // so callers need to check only the result of Step.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    Statement& Bind(int index, int64_t value) {
        if (stmt_) sqlite3_bind_int64(stmt_, index, value);
        return *this;
    }
    // SQLITE_STATIC means SQLite keeps the pointer and makes no copy: the string must stay alive
    // and unchanged until the last Step that uses it. The same holds for BindBlob.
    Statement& Bind(int index, const std::string& text) {
        if (stmt_) sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        return *this;
    }
    Statement& BindBlob(int index, const std::string& bytes) {
        // A zero-length blob must still be a blob, not NULL.
        if (stmt_)
            sqlite3_bind_blob(stmt_, index, bytes.empty() ? "" : bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_STATIC);
        return *this;
    }
    int Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    void Reset() {
        if (stmt_) sqlite3_reset(stmt_);
    }
    // Int and Text are meaningful only after Step has returned SQLITE_ROW.
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        // Reading as a blob with its size keeps embedded zero bytes. The pointer is fetched before
        // the size, the order SQLite advises, and it is null for a zero-length value.
        const void* bytes = sqlite3_column_blob(stmt_, column);
        int size = sqlite3_column_bytes(stmt_, column);
        return bytes ? std::string(static_cast<const char*>(bytes), static_cast<size_t>(size))
                     : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The message belongs to the connection's latest call, so it has to be taken before anything else
// runs on it. In a return statement it is built before the Transaction's destructor rolls back.
engine::Error Failure(sqlite3* db, const std::string& what) {
    return engine::Error{"outbox: " + what + ": " + (db ? sqlite3_errmsg(db) : "no database")};
}

bool Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Rolls back unless committed: a failed step never leaves half a change behind.
class Transaction {
public:
    // IMMEDIATE takes the write lock at once, so a wait for another writer happens here and not
    // halfway through the change.
    explicit Transaction(sqlite3* db) : db_(db), begun_(Exec(db, "BEGIN IMMEDIATE")) {}
    ~Transaction() {
        if (begun_ && !committed_) Exec(db_, "ROLLBACK");
    }
    bool begun() const { return begun_; }
    // A failed COMMIT leaves committed_ false, so the destructor still rolls back.
    bool Commit() { return committed_ = begun_ && Exec(db_, "COMMIT"); }

private:
    sqlite3* db_;
    bool begun_;
    bool committed_ = false;
};

// Only these two codes let Open replace the file. A locked file or a full disk gives another code
// and leaves it in place.
bool IsDamage(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

// Opens the file and makes sure it is a database of ours; the SQLite code of the first failure otherwise.
int OpenAndPrepare(const std::string& path, sqlite3** db) {
    int code = sqlite3_open_v2(path.c_str(), db,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr);
    // SQLite usually hands out a handle even when opening fails, so the caller must close *db
    // after an error too.
    if (code != SQLITE_OK) return code;
    // Keeps the codes to the primary ones, which are what IsDamage compares with.
    sqlite3_extended_result_codes(*db, 0);
    // Waits up to 2 seconds for another connection's lock before a call gives up with SQLITE_BUSY.
    sqlite3_busy_timeout(*db, 2000);
    // WAL with a full sync: a commit is on disk when it returns, and readers never block the writer.
    const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema};
    for (const char* sql : setup)
        if (sqlite3_exec(*db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errcode(*db);
    // A damaged page may only show on reading it.
    Statement probe(*db, "SELECT count(*) FROM entries");
    if (!probe.ok()) return sqlite3_errcode(*db);
    int step = probe.Step();
    // A count yields exactly one row, so any other step result is an error code. The probe is
    // finalized on return, before Open might close the handle.
    return step == SQLITE_ROW ? SQLITE_OK : step;
}

// The numbers follow the order of kEntryColumns, so the two must change together. The form fields
// are left empty for the caller to fill.
OutboxEntry ReadEntry(const Statement& row) {
    OutboxEntry entry;
    entry.id = row.Int(0);
    entry.kind = static_cast<OutboxKind>(row.Int(1));
    entry.clientRequestId = row.Text(2);
    entry.username = row.Text(3);
    entry.operation = row.Text(4);
    entry.summary = row.Text(5);
    entry.state = static_cast<OutboxState>(row.Int(6));
    entry.attempts = static_cast<int>(row.Int(7));
    entry.lastError = row.Text(8);
    entry.createdAt = row.Int(9);
    entry.firstSentAt = row.Int(10);
    return entry;
}

constexpr const char* kEntryColumns =
    "id, kind, client_request_id, username, operation, summary, state, attempts, last_error, created_at, "
    "first_sent_at";

}  // namespace

engine::Result<std::unique_ptr<OutboxStore>> OutboxStore::Open(const std::string& path) {
    std::error_code ec;
    std::filesystem::path file(path);
    // The error code is not looked at: if the folder could not be made, opening the file fails
    // below and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    sqlite3* db = nullptr;
    int code = OpenAndPrepare(path, &db);
    if (IsDamage(code)) {
        // The damaged file is closed before it is renamed, and db is cleared so that the second
        // attempt starts with a fresh handle.
        sqlite3_close(db);
        db = nullptr;
        // Kept for a later look rather than deleted: it may still hold a write the user made.
        const auto stamp = engine::Clock::NowSeconds();
        // The time in the name keeps files set aside at different moments apart.
        std::string aside = path + ".damaged-" + std::to_string(stamp);
        std::filesystem::rename(file, aside, ec);
        // These side files belong to the database just moved away; left here, they would sit
        // beside the new file under the name of its own log.
        for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(path + suffix, ec);
        engine::Log::Error("OutboxStore: the outbox database was damaged; set aside as " +
                           std::filesystem::path(aside).filename().string() + ", a new one is started");
        // There is one new start only. If this fails as well, whatever the code, the error is
        // returned below.
        code = OpenAndPrepare(path, &db);
    }
    if (code != SQLITE_OK) {
        // Built before the close, because the message is read from the handle.
        engine::Error error = Failure(db, "cannot open " + file.filename().string());
        sqlite3_close(db);
        return error;
    }
    return std::unique_ptr<OutboxStore>(new OutboxStore(db));
}

// Statements live only inside the methods, so none is still open here to keep SQLite from closing
// the connection.
OutboxStore::~OutboxStore() { sqlite3_close(db_); }

// Ignores entry.id and returns the id SQLite assigned. The entry's row goes first because its
// fields refer to that id; a form of three fields is stored at positions 0, 1 and 2.
engine::Result<int64_t> OutboxStore::Add(const OutboxEntry& entry) {
    Transaction transaction(db_);
    if (!transaction.begun()) return Failure(db_, "cannot begin");
    Statement insert(
        db_,
        "INSERT INTO entries(kind, client_request_id, username, operation, summary, state, attempts, "
        "last_error, created_at, first_sent_at) VALUES(?,?,?,?,?,?,?,?,?,?)");
    insert.Bind(1, static_cast<int64_t>(entry.kind))
        .Bind(2, entry.clientRequestId)
        .Bind(3, entry.username)
        .Bind(4, entry.operation)
        .Bind(5, entry.summary)
        .Bind(6, static_cast<int64_t>(entry.state))
        .Bind(7, static_cast<int64_t>(entry.attempts))
        .Bind(8, entry.lastError)
        .Bind(9, entry.createdAt)
        .Bind(10, entry.firstSentAt);
    if (insert.Step() != SQLITE_DONE) return Failure(db_, "cannot store an entry");
    // Read before the fields are inserted, since each of those inserts replaces the last row id.
    int64_t id = sqlite3_last_insert_rowid(db_);
    Statement field(db_,
                    "INSERT INTO fields(entry_id, position, name, value, file_name, content_type) "
                    "VALUES(?,?,?,?,?,?)");
    for (size_t i = 0; i < entry.fields.size(); ++i) {
        const platform::HttpFormField& f = entry.fields[i];
        Statement& row = field;
        // A statement that has been stepped must be reset before it takes new values. On the first
        // round this has no effect.
        row.Reset();
        row.Bind(1, id).Bind(2, static_cast<int64_t>(i)).Bind(3, f.name).BindBlob(4, f.value);
        row.Bind(5, f.fileName).Bind(6, f.contentType);
        if (row.Step() != SQLITE_DONE) return Failure(db_, "cannot store a form field");
    }
    if (!transaction.Commit()) return Failure(db_, "cannot commit an entry");
    return id;
}

// Writes only what an attempt changes; the form and the identity of the entry stay as Add stored
// them. An id without a row changes nothing and still succeeds.
engine::Result<void> OutboxStore::Update(const OutboxEntry& entry) {
    Transaction transaction(db_);
    if (!transaction.begun()) return Failure(db_, "cannot begin");
    Statement update(db_, "UPDATE entries SET state=?, attempts=?, last_error=?, first_sent_at=? WHERE id=?");
    update.Bind(1, static_cast<int64_t>(entry.state))
        .Bind(2, static_cast<int64_t>(entry.attempts))
        .Bind(3, entry.lastError)
        .Bind(4, entry.firstSentAt)
        .Bind(5, entry.id);
    if (update.Step() != SQLITE_DONE) return Failure(db_, "cannot update entry " + std::to_string(entry.id));
    if (!transaction.Commit()) return Failure(db_, "cannot commit entry " + std::to_string(entry.id));
    return {};
}

engine::Result<void> OutboxStore::Remove(int64_t id, const std::string& deliveredAs) {
    Transaction transaction(db_);
    if (!transaction.begun()) return Failure(db_, "cannot begin");
    // An empty deliveredAs, as for a discarded entry, removes the entry without remembering any
    // id.
    if (!deliveredAs.empty()) {
        // Kind and request id are copied from the entry's row, so this must run before the row is
        // deleted. Sharing one transaction means an entry cannot vanish as delivered while its
        // back-end id goes unrecorded.
        Statement remember(db_,
                           "INSERT OR IGNORE INTO delivered(kind, remote_id, client_request_id) "
                           "SELECT kind, ?, client_request_id FROM entries WHERE id=?");
        remember.Bind(1, deliveredAs).Bind(2, id);
        if (remember.Step() != SQLITE_DONE) return Failure(db_, "cannot remember a delivered id");
    }
    Statement fields(db_, "DELETE FROM fields WHERE entry_id=?");
    fields.Bind(1, id);
    Statement entry(db_, "DELETE FROM entries WHERE id=?");
    entry.Bind(1, id);
    // If deleting the fields fails, the second delete is not tried, and the return rolls
    // everything back.
    if (fields.Step() != SQLITE_DONE || entry.Step() != SQLITE_DONE)
        return Failure(db_, "cannot remove entry " + std::to_string(id));
    if (!transaction.Commit()) return Failure(db_, "cannot commit the removal of " + std::to_string(id));
    return {};
}

// A single statement commits by itself, so no Transaction is needed. An id that is already known
// is ignored and counts as success.
engine::Result<void> OutboxStore::RememberDelivered(OutboxKind kind, const std::string& remoteId) {
    Statement remember(db_,
                       "INSERT OR IGNORE INTO delivered(kind, remote_id, client_request_id) VALUES(?,?,'')");
    remember.Bind(1, static_cast<int64_t>(kind)).Bind(2, remoteId);
    if (remember.Step() != SQLITE_DONE) return Failure(db_, "cannot remember a delivered id");
    return {};
}

// A missing row and a failed query both give nullopt.
std::optional<OutboxEntry> OutboxStore::Get(int64_t id) const {
    // The joined text lives until the end of this full expression, which is long enough because
    // preparing compiles it at once.
    Statement row(db_, (std::string("SELECT ") + kEntryColumns + " FROM entries WHERE id=?").c_str());
    row.Bind(1, id);
    if (row.Step() != SQLITE_ROW) return std::nullopt;
    OutboxEntry entry = ReadEntry(row);
    Statement fields(
        db_, "SELECT name, value, file_name, content_type FROM fields WHERE entry_id=? ORDER BY position");
    fields.Bind(1, id);
    while (fields.Step() == SQLITE_ROW)
        entry.fields.push_back({fields.Text(0), fields.Text(1), fields.Text(2), fields.Text(3)});
    return entry;
}

std::vector<OutboxEntry> OutboxStore::List(const std::string& username) const {
    std::vector<OutboxEntry> entries;
    Statement rows(
        db_, (std::string("SELECT ") + kEntryColumns + " FROM entries WHERE username=? ORDER BY id").c_str());
    rows.Bind(1, username);
    while (rows.Step() == SQLITE_ROW) entries.push_back(ReadEntry(rows));
    if (entries.empty()) return entries;
    // One pass over the fields of all of them, in the same order as the entries.
    Statement fields(
        db_,
        "SELECT f.entry_id, f.name, f.value, f.file_name, f.content_type FROM fields f "
        "JOIN entries e ON e.id = f.entry_id WHERE e.username=? ORDER BY f.entry_id, f.position");
    fields.Bind(1, username);
    // Both results are sorted by entry id, so this index only moves forward. With entries 3, 4 and
    // 5 and field rows for 3, 3 and 5, it stays at 0 twice, then steps over 4, which has no
    // fields, to 2.
    size_t at = 0;
    while (fields.Step() == SQLITE_ROW) {
        int64_t owner = fields.Int(0);
        while (at < entries.size() && entries[at].id < owner) ++at;
        // The two queries are separate reads, so a field row may belong to an entry stored in
        // between; such rows are dropped.
        if (at == entries.size()) break;
        if (entries[at].id == owner)
            entries[at].fields.push_back({fields.Text(1), fields.Text(2), fields.Text(3), fields.Text(4)});
    }
    return entries;
}

// Refused entries are counted too. A failed query gives 0.
size_t OutboxStore::Count(const std::string& username) const {
    Statement count(db_, "SELECT count(*) FROM entries WHERE username=?");
    count.Bind(1, username);
    return count.Step() == SQLITE_ROW ? static_cast<size_t>(count.Int(0)) : 0;
}

// Pending and Uncertain both count as waiting, and a refused entry does not hold up those behind
// it: with 4 Refused, 5 Uncertain and 6 Pending the result is 5. The backoff plays no part here.
std::optional<int64_t> OutboxStore::FirstWaiting(const std::string& username) const {
    Statement first(db_, "SELECT id FROM entries WHERE username=? AND state<>? ORDER BY id LIMIT 1");
    first.Bind(1, username).Bind(2, static_cast<int64_t>(OutboxState::Refused));
    if (first.Step() != SQLITE_ROW) return std::nullopt;
    return first.Int(0);
}

// Ids are compared per kind, so an order 12 and an outlet 12 do not hide each other.
bool OutboxStore::WasDelivered(OutboxKind kind, const std::string& remoteId) const {
    Statement found(db_, "SELECT 1 FROM delivered WHERE kind=? AND remote_id=?");
    found.Bind(1, static_cast<int64_t>(kind)).Bind(2, remoteId);
    return found.Step() == SQLITE_ROW;
}

}  // namespace korvane::main
