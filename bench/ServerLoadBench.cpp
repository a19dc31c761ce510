// The reference back-end under load on loopback, through a load generator of its own: every connection is a
// kept-alive TLS connection that sends its next request as soon as the last one is answered, and every
// answer's time is kept for p50 and p99.
//   BM_SignInLoad: 50 connections sign in as fast as they can while one more asks for something cheap; the
//     sign-in rate is set against what the server's cores can hash (the generator has a core of its own),
//     and the cheap request's p99 against the same request on the idle server.
//   BM_OrderListLoad: 50 connections list sales1's 1,000 orders, then again after 500,000 orders of other
//     users have been added to the database; a static file of the same server is the transport reference.
//   BM_LiveFanOut: 500 live clients each receive every position of 10 senders sending once a second.
//   BM_LiveAcrossInstances: two instances on one throwaway PostgreSQL; 100 clients of the second receive the
//     positions 10 senders share through the first at 1 a second, then one sender's burst is counted.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sched.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "PasswordHash.h"
#include "ServerHandle.h"
#include "fixtures/HttpsClient.h"
#include "fixtures/LiveClient.h"
#include "fixtures/ServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::ServerProcess;

struct LoadResult {
    int64_t answered = 0;  // HTTP 200
    int64_t failed = 0;
    double seconds = 0;
    std::vector<double> milliseconds;  // of every answered request

    double PerSecond() const { return seconds > 0 ? answered / seconds : 0; }
    double Percentile(double p) {
        if (milliseconds.empty()) return 0;
        size_t rank = std::min(milliseconds.size() - 1, static_cast<size_t>(p * milliseconds.size()));
        std::nth_element(milliseconds.begin(), milliseconds.begin() + rank, milliseconds.end());
        return milliseconds[rank];
    }
};

// `connections` kept-alive connections that send one request after another to `path` for as long as Run
// lasts: a POST of `form`, or a GET when it is empty. Each Load belongs to one thread.
class Load {
public:
    // `token`, when given, goes with every request as the signed-in user's session.
    Load(const ServerProcess& server, int connections, const std::string& path, std::string form,
         const std::string& token = "")
        : multi_(curl_multi_init()), url_(server.baseUrl() + path), form_(std::move(form)) {
        credential_ = server.Credential();
        if (!token.empty()) headers_ = curl_slist_append(nullptr, ("X-Session-Token: " + token).c_str());
        for (int i = 0; i < connections; ++i) {
            CURL* c = bench_server::ServerHandle(server);
            curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
            if (!form_.empty()) {  // an API request; else a GET of a static file
                curl_easy_setopt(c, CURLOPT_POSTFIELDS, form_.c_str());
                curl_easy_setopt(c, CURLOPT_USERPWD, credential_.c_str());
                if (headers_) curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers_);
            }
            handles_.push_back(c);
        }
        curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, static_cast<long>(connections));
    }
    ~Load() {
        for (CURL* c : handles_) curl_easy_cleanup(c);
        curl_multi_cleanup(multi_);
        curl_slist_free_all(headers_);
    }

    // One request per connection, so that the handshakes are done before anything is timed.
    bool WarmUp() {
        LoadResult result = Run(std::chrono::seconds(0));
        return result.failed == 0 && result.answered == static_cast<int64_t>(handles_.size());
    }

    // Keeps every connection busy for `duration`, then lets the requests in flight finish.
    LoadResult Run(Clock::duration duration) {
        LoadResult result;
        auto start = Clock::now();
        auto end = start + duration;
        for (CURL* c : handles_) curl_multi_add_handle(multi_, c);
        int running = static_cast<int>(handles_.size());
        while (running > 0) {
            curl_multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
                if (message->msg != CURLMSG_DONE) continue;
                CURL* c = message->easy_handle;
                long status = 0;
                curl_off_t micros = 0;
                curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
                curl_easy_getinfo(c, CURLINFO_TOTAL_TIME_T, &micros);
                if (message->data.result == CURLE_OK && status == 200) {
                    ++result.answered;
                    result.milliseconds.push_back(static_cast<double>(micros) / 1000.0);
                } else {
                    ++result.failed;
                }
                curl_multi_remove_handle(multi_, c);
                if (Clock::now() < end) {
                    curl_multi_add_handle(multi_, c);
                    ++running;  // perform would count it only on its next call
                }
            }
            if (running > 0) curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
        }
        result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        return result;
    }

private:
    CURLM* multi_;
    curl_slist* headers_ = nullptr;
    std::vector<CURL*> handles_;
    std::string url_, form_, credential_;
};

constexpr auto kLoadTime = std::chrono::seconds(3);
const std::string kCheapPath = "/api/app_version/getLatest";
const std::string kCheapForm = "platform=android";
const std::string kListPath = "/api/order/getAllList";

// How long one password check takes on one core, from the server's own hash code: the quickest of a few, as
// on a shared machine any one of them may have waited for its core.
double OneHashSeconds() {
    std::string stored = backend::PasswordHash::Make("demo1234");
    constexpr int kRounds = 20;
    double quickest = 0;
    for (int i = 0; i < kRounds; ++i) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(backend::PasswordHash::Verify("demo1234", stored));
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (i == 0 || seconds < quickest) quickest = seconds;
    }
    return quickest;
}

std::vector<int> AllowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (::sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}

bool PinTo(const std::vector<int>& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : cpus) CPU_SET(cpu, &set);
    return ::sched_setaffinity(0, sizeof set, &set) == 0;
}

// The sign-in load generator on a core of its own and the server on all the others, so that the generator's
// 50 TLS connections do not run on the cores the hash bound counts. The server takes the mask it is started
// with; the generator's thread pins itself. The cheap request's client stays free to run on any core, as a
// client pinned to a core that other work on the machine holds would time its own waiting: it takes a
// little of the server's cores, which only makes the sign-in figure stricter.
class CoreSplit {
public:
    CoreSplit() : all_(AllowedCpus()) {
        if (all_.size() >= 3) server_.assign(all_.begin() + 1, all_.end());
    }
    ~CoreSplit() { PinTo(all_); }
    CoreSplit(const CoreSplit&) = delete;
    CoreSplit& operator=(const CoreSplit&) = delete;

    // Starts `server` on the server's cores; this thread goes back to all of them.
    std::string Start(ServerProcess& server) {
        if (server_.empty()) return server.Start();
        if (!PinTo(server_)) return "cannot pin the server to its cores";
        std::string error = server.Start();
        if (!PinTo(all_)) return "cannot unpin the benchmark";
        return error;
    }
    // Called on the generator's thread.
    bool PinGenerator() const { return server_.empty() || PinTo({all_.front()}); }
    // What the server may run on: the bound's cores.
    size_t serverCores() const { return server_.empty() ? all_.size() : server_.size(); }

private:
    std::vector<int> all_, server_;
};

void BM_SignInLoad(benchmark::State& state) {
    CoreSplit cores;
    ServerProcess server;
    if (std::string error = cores.Start(server); !error.empty()) {
        state.SkipWithError(("server: " + error).c_str());
        return;
    }
    Load signIns(server, 50, "/api/Auth/Sign_in", "username=sales1&password=demo1234");
    Load probe(server, 1, kCheapPath, kCheapForm);
    if (!signIns.WarmUp() || !probe.WarmUp()) {
        state.SkipWithError("the warm-up requests failed");
        return;
    }
    LoadResult idle, loaded, signedIn;
    bool pinned = true;
    for (auto _ : state) {
        idle = probe.Run(kLoadTime);
        std::thread signing([&] {
            pinned = cores.PinGenerator();
            signedIn = signIns.Run(kLoadTime);
        });
        loaded = probe.Run(kLoadTime);
        signing.join();
    }
    if (!pinned) {
        state.SkipWithError("cannot pin the load generator to its core");
        return;
    }
    if (idle.failed + loaded.failed + signedIn.failed > 0) {
        state.SkipWithError("requests failed");
        return;
    }
    double hashBound = static_cast<double>(cores.serverCores()) / OneHashSeconds();
    state.counters["idle_cheap_p50_ms"] = idle.Percentile(0.5);
    state.counters["idle_cheap_p99_ms"] = idle.Percentile(0.99);
    state.counters["cheap_p50_ms"] = loaded.Percentile(0.5);
    state.counters["cheap_p99_ms"] = loaded.Percentile(0.99);
    state.counters["cheap_loaded_vs_idle"] = loaded.Percentile(0.99) / idle.Percentile(0.99);
    state.counters["sign_in_per_s"] = signedIn.PerSecond();
    state.counters["sign_in_p50_ms"] = signedIn.Percentile(0.5);
    state.counters["sign_in_p99_ms"] = signedIn.Percentile(0.99);
    state.counters["hash_bound_per_s"] = hashBound;
    state.counters["server_cores"] = static_cast<double>(cores.serverCores());
    state.counters["sign_in_vs_hash_bound"] = signedIn.PerSecond() / hashBound;
}
BENCHMARK(BM_SignInLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

// Orders of users other than sales1, added straight to the stopped server's database: the same rows the
// server writes, made by the database itself, because half a million requests would take minutes. One
// statement text for both stores; PostgreSQL's goes through psql.
std::string AddOrdersOfOthers(const ServerProcess& server, int count) {
    const std::string sql =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) +
        ") INSERT INTO sales_order (id, id_order, sales, outlet_id, created_at) "
        "SELECT 1000000 + i, 'BULK-' || i, CASE i % 4 WHEN 0 THEN 'sales2' WHEN 1 THEN 'sup1' "
        "WHEN 2 THEN 'emp1' ELSE 'drv1' END, 4 + i % 2, '2026-01-01 08:00:00' FROM n; "
        "INSERT INTO order_line (order_id, line_no, kode_product, nama_product, qty, harga_per_pcs, "
        "total_harga) SELECT id, 1, 'PRD-001', 'Beras Premium 5 kg', 1, 73500, 73500 FROM sales_order "
        "WHERE id_order LIKE 'BULK-%'; "
        "INSERT INTO order_line (order_id, line_no, kode_product, nama_product, qty, harga_per_pcs, "
        "total_harga) SELECT id, 2, 'PRD-003', 'Gula Pasir 1 kg', 2, 17000, 34000 FROM sales_order "
        "WHERE id_order LIKE 'BULK-%';";
    std::string error;
    std::string url = server.DatabaseUrl(error);
    if (!error.empty()) return error;
    if (!url.starts_with("sqlite:")) {
        // With fresh statistics, as autovacuum would have them by the time such a table has grown.
        std::string command =
            "psql -q -v ON_ERROR_STOP=1 '" + url + "' -c \"" + sql + " ANALYZE;\" >/dev/null";
        return std::system(command.c_str()) == 0 ? "" : "the bulk insert through psql failed";
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(url.substr(7).c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open " + url;
    }
    char* message = nullptr;
    std::string failure;
    if (sqlite3_exec(db, ("BEGIN; " + sql + " COMMIT;").c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        failure = message ? message : "the bulk insert failed";
    sqlite3_free(message);
    sqlite3_close(db);
    return failure;
}

// sales1's orders as the app asks for them, with the session of a sign-in.
LoadResult ListLoad(const ServerProcess& server, benchmark::State& state, const std::string& path = kListPath,
                    const std::string& form = "sales=sales1") {
    std::string token;
    if (!form.empty()) {
        token = server_tests::HttpsClient(server.baseUrl(), server.caFile(), server.Credential())
                    .SignIn("sales1");
        if (token.empty()) {
            state.SkipWithError("sales1 could not sign in");
            return {};
        }
    }
    Load lists(server, 50, path, form, token);
    if (!lists.WarmUp()) {
        state.SkipWithError("the warm-up requests failed");
        return {};
    }
    return lists.Run(kLoadTime);
}

void BM_OrderListLoad(benchmark::State& state) {
    ServerProcess server;
    server.AddArguments({"--seed-orders", "1000"});
    if (std::string error = server.Start(); !error.empty()) {
        state.SkipWithError(("server: " + error).c_str());
        return;
    }
    LoadResult alone, crowded, files;
    for (auto _ : state) {
        files = ListLoad(server, state, "/uploads/agreement/user_agreement.txt", "");
        alone = ListLoad(server, state);
        server.Terminate();
        if (std::string error = AddOrdersOfOthers(server, 500'000); !error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        if (std::string error = server.Start(); !error.empty()) {
            state.SkipWithError(("server restart: " + error).c_str());
            return;
        }
        crowded = ListLoad(server, state);
    }
    if (files.failed + alone.failed + crowded.failed > 0) {
        state.SkipWithError("requests failed");
        return;
    }
    state.counters["static_per_s"] = files.PerSecond();
    state.counters["list_per_s"] = alone.PerSecond();
    state.counters["list_vs_static"] = alone.PerSecond() / files.PerSecond();
    state.counters["list_p50_ms"] = alone.Percentile(0.5);
    state.counters["list_p99_ms"] = alone.Percentile(0.99);
    state.counters["crowded_list_per_s"] = crowded.PerSecond();
    state.counters["crowded_list_p50_ms"] = crowded.Percentile(0.5);
    state.counters["crowded_list_p99_ms"] = crowded.Percentile(0.99);
    state.counters["crowded_vs_alone"] = crowded.PerSecond() / alone.PerSecond();
}
BENCHMARK(BM_OrderListLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

int64_t Nanoseconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

std::unique_ptr<server_tests::LiveClient> LiveConnection(const ServerProcess& server, const std::string& id,
                                                         benchmark::State& state) {
    auto client = std::make_unique<server_tests::LiveClient>(server.liveHost(), server.caFile());
    if (std::string error = client->Open("/?id=" + id); !error.empty()) {
        state.SkipWithError(("live connection: " + error).c_str());
        return nullptr;
    }
    return client;
}

// Receivers "watch<n>" on one server and senders "sales<100+n>" on the same or another.
struct LiveCrowd {
    std::vector<std::unique_ptr<server_tests::LiveClient>> receivers, senders;
    std::vector<std::string> senderIds;

    // False, with the benchmark skipped, when a connection does not open.
    bool Connect(const ServerProcess& watchAt, int receiverCount, const ServerProcess& sendAt,
                 int senderCount, benchmark::State& state) {
        for (int i = 0; i < receiverCount; ++i)
            if (!receivers.emplace_back(LiveConnection(watchAt, "watch" + std::to_string(i), state)))
                return false;
        for (int i = 0; i < senderCount; ++i) {
            senderIds.push_back("sales" + std::to_string(100 + i));
            if (!senders.emplace_back(LiveConnection(sendAt, senderIds.back(), state))) return false;
        }
        return true;
    }
};

std::string PositionFrom(const std::string& sender) {
    return nlohmann::json{{"category", "maps.sales"},
                          {"id_sender", sender},
                          {"data", R"({"longitude":106.8,"latitude":-6.2,"nama":"Budi"})"},
                          {"sent_ns", Nanoseconds(Clock::now())}}
        .dump();
}

// Every receiver takes `rounds` positions of each sender, each sender sending once a second, the senders
// spread over the second as real phones would be. The delivery times in ms; empty after a lost position.
std::vector<double> FanOut(const LiveCrowd& crowd, int rounds, std::string& failure) {
    const auto& [receivers, senders, senderIds] = crowd;
    std::mutex mutex;
    std::vector<double> milliseconds;
    std::atomic<int64_t> missing = 0;
    const int expected = static_cast<int>(senders.size()) * rounds;
    std::vector<std::thread> threads;
    for (auto& receiver : receivers) {
        threads.emplace_back([&, client = receiver.get()] {
            std::vector<double> mine;
            for (int n = 0; n < expected; ++n) {
                auto text = client->Receive(std::chrono::seconds(5));
                if (!text) {
                    missing += expected - n;
                    break;
                }
                auto received = Clock::now();
                auto message = nlohmann::json::parse(*text, nullptr, false);
                int64_t sent = message.is_object() ? message.value("sent_ns", int64_t{0}) : 0;
                mine.push_back((Nanoseconds(received) - sent) / 1e6);
            }
            std::lock_guard<std::mutex> lock(mutex);
            milliseconds.insert(milliseconds.end(), mine.begin(), mine.end());
        });
    }
    auto start = Clock::now() + std::chrono::milliseconds(200);
    const auto spread = std::chrono::milliseconds(1000) / senders.size();
    for (int round = 0; round < rounds; ++round) {
        for (size_t s = 0; s < senders.size(); ++s) {
            std::this_thread::sleep_until(start + std::chrono::seconds(round) + spread * s);
            senders[s]->Send(PositionFrom(senderIds[s]));
        }
    }
    for (auto& thread : threads) thread.join();
    if (missing > 0) {
        failure = std::to_string(missing.load()) + " positions never arrived";
        return {};
    }
    return milliseconds;
}

void BM_LiveFanOut(benchmark::State& state) {
    constexpr int kReceivers = 500, kSenders = 10, kRounds = 5;
    ServerProcess server;
    // A token is checked once per handshake; what is measured here is delivery.
    server.AddArguments({"--allow-tokenless"});
    if (std::string error = server.Start(); !error.empty()) {
        state.SkipWithError(("server: " + error).c_str());
        return;
    }
    LiveCrowd crowd;
    if (!crowd.Connect(server, kReceivers, server, kSenders, state)) return;
    LoadResult delivered;
    std::string failure;
    for (auto _ : state) delivered.milliseconds = FanOut(crowd, kRounds, failure);
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    state.counters["deliveries"] = static_cast<double>(delivered.milliseconds.size());
    state.counters["delivery_p50_ms"] = delivered.Percentile(0.5);
    state.counters["delivery_p99_ms"] = delivered.Percentile(0.99);
}
BENCHMARK(BM_LiveFanOut)->Unit(benchmark::kMillisecond)->Iterations(1);

// A PostgreSQL cluster of the tests' own kind for this benchmark alone, stopped and removed at the end.
class ThrowawayPostgres {
public:
    ThrowawayPostgres() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-postgres-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern + "/cluster";
    }
    ~ThrowawayPostgres() {
        if (started_) std::system(("'" FIELDSALES_THROWAWAY_POSTGRES "' stop '" + dir_ + "'").c_str());
        if (!dir_.empty()) std::filesystem::remove_all(std::filesystem::path(dir_).parent_path());
    }
    // Empty when it runs; then FIELDSALES_TEST_POSTGRES points the servers of this process at it.
    std::string Start() {
        if (dir_.empty()) return "no temporary directory";
        started_ =
            std::system(("'" FIELDSALES_THROWAWAY_POSTGRES "' start '" + dir_ + "' >/dev/null").c_str()) == 0;
        if (!started_) return "the throwaway PostgreSQL did not start";
        std::ifstream skipped(dir_ + "/skipped");
        std::string reason;
        if (std::getline(skipped, reason)) return reason;
        ::setenv("FIELDSALES_TEST_POSTGRES", dir_.c_str(), 1);
        return {};
    }

private:
    std::string dir_;
    bool started_ = false;
};

void BM_LiveAcrossInstances(benchmark::State& state) {
    constexpr int kReceivers = 100, kSenders = 10, kRounds = 5, kBurst = 5000;
    ThrowawayPostgres postgres;
    if (std::string error = postgres.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    ServerProcess first, second;
    first.AddArguments({"--allow-tokenless"});
    std::string error = first.Start();
    std::string shared = error.empty() ? first.DatabaseUrl(error) : "";
    second.AddArguments({"--database", shared, "--allow-tokenless"});
    if (error.empty()) error = second.Start();
    if (!error.empty()) {
        state.SkipWithError(("server: " + error).c_str());
        return;
    }
    LiveCrowd crowd;
    if (!crowd.Connect(second, kReceivers, first, kSenders, state)) return;
    LoadResult delivered;
    std::string failure;
    double burstSeconds = 0;
    for (auto _ : state) {
        delivered.milliseconds = FanOut(crowd, kRounds, failure);
        if (!failure.empty()) break;
        // As fast as one sender can: how many positions a second go through NOTIFY to the other instance.
        auto start = Clock::now();
        std::thread burst([&] {
            for (int i = 0; i < kBurst; ++i) crowd.senders[0]->Send(PositionFrom(crowd.senderIds[0]));
        });
        for (int i = 0; i < kBurst && failure.empty(); ++i)
            if (!crowd.receivers[0]->Receive(std::chrono::seconds(10)))
                failure = "the burst did not arrive whole";
        burstSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        burst.join();
    }
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    state.counters["delivery_p50_ms"] = delivered.Percentile(0.5);
    state.counters["delivery_p99_ms"] = delivered.Percentile(0.99);
    state.counters["notify_positions_per_s"] = kBurst / burstSeconds;
}
BENCHMARK(BM_LiveAcrossInstances)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
