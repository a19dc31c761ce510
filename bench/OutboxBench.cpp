// The outbox on disk. Queueing an order (the entry and its fields in one transaction, committed with a full
// sync, then the look for an older waiting entry) against a bare SQLite insert and commit of the same row in
// a database with the same settings; and reading an outbox of 1,000 entries at start-up (opening the
// database and listing every entry with its fields) against a bare read of the same rows.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "account/Account.h"
#include "engine/Engine.h"
#include "net/UWRHandler.h"
#include "outbox/Outbox.h"
#include "outbox/OutboxStore.h"
#include "platform/http/Http.h"
#include "platform/keystore/KeyFileStore.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace korvane::main;

const std::string kLines =
    R"([{"kode_product":"PRD001","id_kode_outlet":"K7","qty":1},{"kode_product":"PRD002","id_kode_outlet":"K7",)"
    R"("qty":3},{"kode_product":"PRD003","id_kode_outlet":"K7","qty":12}])";

// Entries differ by i in the request id, the outlet and the creation time. For i = 5 the id ends
// in 100000000005, so the suffix keeps twelve digits for every i used here. BareDatabase::Insert
// reads the first three fields by index, so at least three must remain.
OutboxEntry Order(int i) {
    OutboxEntry entry;
    entry.kind = OutboxKind::Order;
    entry.clientRequestId = "6f1c9a52-3b7e-4d21-9c8e-" + std::to_string(100000000000 + i);
    entry.username = "sales1";
    entry.operation = "order/send_pesanan";
    entry.fields = {{"id_outlet", "OUT-" + std::to_string(i)}, {"sales", "sales1"}, {"product", kLines}};
    entry.summary = "Toko Maju - 3 produk";
    entry.createdAt = 1767225600 + i;
    return entry;
}

// A throw-away data directory.
class Directory {
public:
    Directory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "outbox-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside the string's own buffer, which is why the pattern is not
        // const. On failure the path stays empty, and BM_OutboxQueue checks for that.
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~Directory() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Transfers that never end, so that an order stays in flight and the next ones queue behind it.
class SilentHttp : public platform::Http {
public:
    // Drops the request and hands back a freshly made transfer that nothing here ever updates.
    std::shared_ptr<const platform::HttpTransfer> Send(platform::HttpRequest) override {
        return std::make_shared<platform::HttpTransfer>();
    }
    void Abort(const platform::HttpTransfer&) override {}
};

// The same row, inserted and committed with the outbox's settings and nothing else.
class BareDatabase {
public:
    explicit BareDatabase(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                     "CREATE TABLE t(id INTEGER PRIMARY KEY, a TEXT, b TEXT, c TEXT, d BLOB, e BLOB, f BLOB)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "INSERT INTO t(a, b, c, d, e, f) VALUES(?,?,?,?,?,?)", -1, &insert_, nullptr);
    }
    ~BareDatabase() {
        // The statement has to be finalized first, because sqlite3_close refuses to close a
        // connection that still has one.
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
    }
    void Insert(const OutboxEntry& entry) {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the entry
        // must stay alive and unchanged until the step is done. Each call binds all six parameters
        // again before stepping.
        sqlite3_bind_text(insert_, 1, entry.clientRequestId.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert_, 2, entry.operation.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert_, 3, entry.summary.c_str(), -1, SQLITE_STATIC);
        // Parameters count from 1 and the first three are taken, so fields 0, 1 and 2 go to
        // parameters 4, 5 and 6, the blob columns d, e and f.
        for (int i = 0; i < 3; ++i)
            sqlite3_bind_blob(insert_, 4 + i, entry.fields[i].value.data(),
                              static_cast<int>(entry.fields[i].value.size()), SQLITE_STATIC);
        sqlite3_step(insert_);
        // Resetting ends the statement's run before the commit and makes it ready for the next
        // entry.
        sqlite3_reset(insert_);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
};

void BM_OutboxQueue(benchmark::State& state) {
    // Declared first, so it is destroyed last: the engine and the bare database are gone before
    // their directory is deleted.
    Directory dir;
    if (dir.path().empty()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    engine::Engine engine;
    engine.application().info.persistentDataPath = dir.path();
    Account::SetKeyStore(std::make_shared<platform::KeyFileStore>(dir.path() + "/keys"));
    Account::SetUsername("sales1");
    engine.AddSystem<SilentHttp>();
    auto& services = engine::GameObject::Create("Services");
    services.AddComponent<UWRHandler>();
    Outbox& outbox = services.AddComponent<Outbox>();
    engine.Tick(1.0 / 60);
    outbox.Queue(Order(0), nullptr, false);  // in flight from now on
    BareDatabase bare(dir.path() + "/bare.db");
    double queueSeconds = 0, bareSeconds = 0;
    // Order(0) is already queued, so counting from 1 gives each measured entry a request id of its
    // own.
    int i = 1;
    for (auto _ : state) {
        OutboxEntry entry = Order(i++);
        // Queue takes the entry by move, so the bare insert needs its own copy, made before the
        // clock starts.
        OutboxEntry copy = entry;
        auto t0 = Clock::now();
        outbox.Queue(std::move(entry), nullptr, false);
        auto t1 = Clock::now();
        bare.Insert(copy);
        auto t2 = Clock::now();
        queueSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["queue_ms"] = queueSeconds / n * 1e3;
    state.counters["bare_commit_ms"] = bareSeconds / n * 1e3;
    state.counters["queue_vs_bare"] = queueSeconds / bareSeconds;
    // The key store is held by Account, not by this function, so it is taken out before the
    // directory with its keys disappears.
    Account::SetKeyStore(nullptr);
}
// Without manual time, the benchmark's own figure covers both writes and the building of the
// entries; only the counters separate the two.
BENCHMARK(BM_OutboxQueue)->Unit(benchmark::kMillisecond)->Iterations(200);

// The table and column names here must match the schema that OutboxStore creates, or the queries
// read nothing. Every column is copied into a string so that the bytes are really fetched.
size_t BareRead(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    size_t bytes = 0;
    for (const char* sql :
         {"SELECT * FROM entries ORDER BY id", "SELECT * FROM fields ORDER BY entry_id, position"}) {
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &rows, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(rows); ++c) {
                const void* blob = sqlite3_column_blob(rows, c);
                int size = sqlite3_column_bytes(rows, c);
                // SQLite returns a null pointer for NULL and for an empty blob. The size is then
                // 0, so the empty literal gives a valid empty string.
                std::string copy(static_cast<const char*>(blob ? blob : ""), static_cast<size_t>(size));
                bytes += copy.size();
                benchmark::DoNotOptimize(copy);
            }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return bytes;
}

void BM_OutboxStartupRead(benchmark::State& state) {
    Directory dir;
    const std::string path = dir.path() + "/outbox.db";
    {
        // The store lives only in this block, so it is released before the first timed Open.
        auto store = OutboxStore::Open(path);
        if (!store) {
            state.SkipWithError("the outbox cannot be created");
            return;
        }
        for (int i = 0; i < 1000; ++i)
            if (!store.value()->Add(Order(i))) {
                state.SkipWithError("an entry cannot be stored");
                return;
            }
    }
    double readSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto store = OutboxStore::Open(path);
        // Order gives every entry this username, so the list must hold all 1,000 entries.
        auto entries = store.value()->List("sales1");
        benchmark::DoNotOptimize(entries);
        if (entries.size() != 1000) state.SkipWithError("not every entry was read");
        // Releasing the store inside the timed span counts its cleanup, just as BareRead includes
        // closing its connection.
        store.value().reset();
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(BareRead(path));
        auto t2 = Clock::now();
        readSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = readSeconds / n * 1e3;
    state.counters["bare_read_ms"] = bareSeconds / n * 1e3;
    state.counters["read_vs_bare"] = readSeconds / bareSeconds;
}
BENCHMARK(BM_OutboxStartupRead)->Unit(benchmark::kMillisecond);

}  // namespace
