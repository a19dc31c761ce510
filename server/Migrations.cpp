/*
 * Brings a database's tables up to date by running numbered SQL steps in order and noting each one
 * in schema_migration. Apply() finds the highest noted step and runs those after it, so a store
 * that is up to date is left as it is. The same step texts serve SQLite and PostgreSQL, with the
 * integer type rewritten for the latter. Nothing here begins or commits a transaction; grouping a
 * step with its record is up to the caller.
 */
#include "Migrations.h"

#include <iterator>
#include <string>

namespace backend {

namespace {

// A step's number is its index plus one, so new steps go at the end: reordering or inserting would
// shift the numbers that existing stores have recorded. Editing an old step reaches only stores
// that have not run it yet.
constexpr const char* kSteps[] = {
    // 1: the tables of the first server.
    R"sql(
CREATE TABLE app_user (
  id INTEGER PRIMARY KEY,
  username TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  nama TEXT NOT NULL, alamat TEXT NOT NULL, no_telp TEXT NOT NULL, first_join TEXT NOT NULL,
  file_path_photo TEXT NOT NULL DEFAULT '', file_name_photo TEXT NOT NULL DEFAULT '',
  role_id TEXT NOT NULL, role_name TEXT NOT NULL, kode_list_depo TEXT NOT NULL DEFAULT '');
CREATE TABLE market_category (
  id INTEGER PRIMARY KEY, kode_outlet TEXT NOT NULL UNIQUE, created_at TEXT NOT NULL);
CREATE TABLE depot (
  id INTEGER PRIMARY KEY, kode TEXT NOT NULL UNIQUE, nama TEXT NOT NULL, provinsi TEXT NOT NULL,
  kota TEXT NOT NULL, kecamatan TEXT NOT NULL, kelurahan TEXT NOT NULL, nama_jalan TEXT NOT NULL,
  created_at TEXT NOT NULL);
CREATE TABLE product (kode_product TEXT PRIMARY KEY, nama_product TEXT NOT NULL);
CREATE TABLE depot_product (
  depot_id INTEGER NOT NULL REFERENCES depot(id),
  kode_product TEXT NOT NULL REFERENCES product(kode_product),
  harga INTEGER NOT NULL CHECK (harga >= 0),
  stock INTEGER NOT NULL CHECK (stock >= 0),
  PRIMARY KEY (depot_id, kode_product));
CREATE TABLE outlet (
  id INTEGER PRIMARY KEY, id_outlet TEXT NOT NULL UNIQUE,
  category_id INTEGER NOT NULL REFERENCES market_category(id),
  depot_id INTEGER NOT NULL REFERENCES depot(id),
  nama_outlet TEXT NOT NULL, no_telp TEXT NOT NULL, provinsi TEXT NOT NULL, kota TEXT NOT NULL,
  kecamatan TEXT NOT NULL, kelurahan TEXT NOT NULL, nama_jalan TEXT NOT NULL, created_at TEXT NOT NULL,
  id_user TEXT NOT NULL, file_path_photo TEXT NOT NULL DEFAULT '', file_name_photo TEXT NOT NULL DEFAULT '',
  lat TEXT NOT NULL, long TEXT NOT NULL);
CREATE TABLE sales_order (
  id INTEGER PRIMARY KEY, id_order TEXT UNIQUE, sales TEXT NOT NULL,
  outlet_id INTEGER NOT NULL REFERENCES outlet(id), created_at TEXT NOT NULL);
CREATE TABLE order_line (
  order_id INTEGER NOT NULL REFERENCES sales_order(id), line_no INTEGER NOT NULL,
  kode_product TEXT NOT NULL, nama_product TEXT NOT NULL, qty INTEGER NOT NULL CHECK (qty >= 1),
  harga_per_pcs INTEGER NOT NULL, total_harga INTEGER NOT NULL, PRIMARY KEY (order_id, line_no));
CREATE TABLE app_version (platform TEXT PRIMARY KEY, version TEXT NOT NULL);
CREATE TABLE agreement (id_warga INTEGER PRIMARY KEY, status INTEGER NOT NULL);
CREATE TABLE track_log (
  id INTEGER PRIMARY KEY, username TEXT NOT NULL, id_order TEXT NOT NULL, start_date TEXT NOT NULL,
  end_date TEXT NOT NULL, log TEXT NOT NULL);
)sql",
    // 2: the writes that the app sends once, with the answer that a repeat gets back.
    R"sql(
CREATE TABLE IF NOT EXISTS client_request (
  request_id TEXT NOT NULL PRIMARY KEY, operation TEXT NOT NULL, owner TEXT NOT NULL, answer TEXT NOT NULL,
  created_at TEXT NOT NULL);
)sql",
    // 3: an index for every look-up by a column other than a key.
    R"sql(
CREATE INDEX IF NOT EXISTS sales_order_by_sales ON sales_order (sales, created_at, id);
CREATE INDEX IF NOT EXISTS outlet_by_user ON outlet (id_user);
CREATE INDEX IF NOT EXISTS track_log_by_user ON track_log (username, start_date);
CREATE INDEX IF NOT EXISTS track_log_by_order ON track_log (id_order);
)sql",
    // 4: the sign-ins' session tokens, by their SHA-256 only.
    R"sql(
CREATE TABLE IF NOT EXISTS user_session (
  token_sha256 TEXT PRIMARY KEY, username TEXT NOT NULL, expires_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS user_session_expiry ON user_session (expires_at);
)sql",
};

// The steps are written for both stores but for one word: SQLite's INTEGER is 64 bits wide, PostgreSQL's 32.
std::string InDialect(std::string step, Dialect dialect) {
    // Replaces each occurrence, in capitals only, so "id INTEGER PRIMARY KEY" becomes "id BIGINT
    // PRIMARY KEY". The search can resume at the same position because the new word does not
    // contain the old one. SQLite keeps INTEGER since only that exact type makes a primary key the
    // table's row id.
    if (dialect == Dialect::Postgresql)
        for (size_t at = step.find("INTEGER"); at != std::string::npos; at = step.find("INTEGER", at))
            step.replace(at, 7, "BIGINT");
    return step;
}

int64_t Number(const Database::Session& session, const char* sql) {
    auto row = session.Prepare(sql);
    // The first column of the first row, or 0 when the query gives no row.
    return row.Step() ? row.Integer(0) : 0;
}

bool HasTable(const Database::Session& session, const char* name) {
    // Each store lists its tables in a catalogue of its own; for PostgreSQL the current schema is
    // named, so that an equal table name in another schema does not count.
    auto row = session.Prepare(session.dialect() == Dialect::Sqlite
                                   ? "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"
                                   : "SELECT count(*) FROM information_schema.tables "
                                     "WHERE table_schema = current_schema() AND table_name = ?");
    row.Bind(name);
    return row.Step() && row.Integer(0) > 0;
}

void Record(const Database::Session& session, int64_t step) {
    // The step is the primary key, so the same step cannot be recorded twice.
    session.Prepare("INSERT INTO schema_migration (step) VALUES (?)").Bind(step).Run();
}

}  // namespace

// Steps are numbered from 1 without gaps, so their count is also the highest number.
int Migrations::Latest() { return static_cast<int>(std::size(kSteps)); }

bool Migrations::Apply(const Database::Session& session) {
    // Has to be read before the steps run, because step 1 creates this table.
    bool fresh = !HasTable(session, "app_user");
    // An existing SQLite file without this table gets its past steps recorded but not run: a
    // user_version of 2 records steps 1 to 3, and the loop below starts at 4. Running step 1 there
    // would fail, as its tables already exist.
    if (!HasTable(session, "schema_migration")) {
        session.Execute("CREATE TABLE schema_migration (step INTEGER PRIMARY KEY)");
        // Files of servers before this table counted the steps after the first in PRAGMA user_version.
        if (!fresh && session.dialect() == Dialect::Sqlite)
            for (int64_t step = 1; step <= 1 + Number(session, "PRAGMA user_version"); ++step)
                Record(session, step);
    }
    // An empty table counts as 0 and starts at step 1; a highest step of 2 runs 3 and 4. A store
    // whose record is already at or beyond Latest() runs nothing.
    for (int64_t step = Number(session, "SELECT coalesce(max(step), 0) FROM schema_migration") + 1;
         step <= Latest(); ++step) {
        session.Execute(InDialect(kSteps[step - 1], session.dialect()));
        // Recorded only after the step has run, so an interruption in between leaves it due again
        // instead of skipped. Steps 2 to 4 tolerate such a repeat through IF NOT EXISTS.
        Record(session, step);
    }
    // True when app_user was absent at the start, even though it exists by now.
    return fresh;
}

}  // namespace backend
