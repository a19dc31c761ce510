// The reference back-end under 50 concurrent clients on loopback: each signs in and lists its orders, and
// the same clients fetch the agreement text (a static file of the same server) as the transport reference,
// both in every iteration. The ratio says how much the API work costs on top of TLS and HTTP.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ServerHandle.h"
#include "fixtures/HttpsClient.h"
#include "fixtures/ServerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::ServerProcess;

constexpr int kClients = 50;

// One easy handle per client, kept across requests so every client reuses its TLS connection.
class Clients {
public:
    Clients(const ServerProcess& server) : multi_(curl_multi_init()) {
        credential_ = server.Credential();
        for (int i = 0; i < kClients; ++i) {
            CURL* c = bench_server::ServerHandle(server);
            handles_.push_back(c);
        }
        curl_multi_setopt(multi_, CURLMOPT_MAXCONNECTS, static_cast<long>(kClients));
    }
    ~Clients() {
        for (CURL* c : handles_) curl_easy_cleanup(c);
        curl_multi_cleanup(multi_);
    }

    // Every client sends one request at the same time; the number of answers that were HTTP 200.
    // `headers` (none by default) go with every request of the round.
    int Round(const std::string& url, const std::string& form, curl_slist* headers = nullptr) {
        for (CURL* c : handles_) {
            curl_easy_setopt(c, CURLOPT_URL, url.c_str());
            curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
            if (form.empty()) {
                curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
                curl_easy_setopt(c, CURLOPT_USERPWD, nullptr);
            } else {
                curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, form.c_str());
                curl_easy_setopt(c, CURLOPT_USERPWD, credential_.c_str());
            }
            curl_multi_add_handle(multi_, c);
        }
        int running = 0;
        do {
            curl_multi_perform(multi_, &running);
            if (running) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        } while (running);
        int ok = 0;
        for (CURL* c : handles_) {
            long status = 0;
            curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
            ok += status == 200;
            curl_multi_remove_handle(multi_, c);
        }
        return ok;
    }

private:
    CURLM* multi_;
    std::vector<CURL*> handles_;
    std::string credential_;
};

void BM_SignInAndOrderList(benchmark::State& state) {
    ServerProcess server;
    if (std::string error = server.Start(); !error.empty()) {
        state.SkipWithError(("server: " + error).c_str());
        return;
    }
    Clients clients(server);
    const std::string api = server.baseUrl() + "/api/";
    const std::string agreement = server.baseUrl() + "/uploads/agreement/user_agreement.txt";
    // Connections are opened before timing, so neither side pays for handshakes.
    if (clients.Round(agreement, "") != kClients) {
        state.SkipWithError("the warm-up requests failed");
        return;
    }
    // The list is asked as the app asks it, with the session of a sign-in; without it the back-end refuses.
    const std::string token =
        server_tests::HttpsClient(server.baseUrl(), server.caFile(), server.Credential()).SignIn("sales1");
    if (token.empty()) {
        state.SkipWithError("sales1 could not sign in");
        return;
    }
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> session(
        curl_slist_append(nullptr, ("X-Session-Token: " + token).c_str()), curl_slist_free_all);
    double signInSeconds = 0, listSeconds = 0, staticSeconds = 0;
    int failures = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        failures += kClients - clients.Round(api + "Auth/Sign_in", "username=sales1&password=demo1234");
        auto tSignedIn = Clock::now();
        failures += kClients - clients.Round(api + "order/getAllList", "sales=sales1", session.get());
        auto t1 = Clock::now();
        failures += kClients - clients.Round(agreement, "");
        failures += kClients - clients.Round(agreement, "");
        auto t2 = Clock::now();
        signInSeconds += std::chrono::duration<double>(tSignedIn - t0).count();
        listSeconds += std::chrono::duration<double>(t1 - tSignedIn).count();
        staticSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    if (failures) state.SkipWithError((std::to_string(failures) + " requests failed").c_str());
    // Sign-in is expected to be far slower than the rest: it checks a deliberately slow password hash.
    double perRound = kClients * static_cast<double>(state.iterations());
    double apiSeconds = signInSeconds + listSeconds;
    state.counters["api_requests_per_s"] = 2 * perRound / apiSeconds;
    state.counters["sign_in_per_s"] = perRound / signInSeconds;
    state.counters["order_list_per_s"] = perRound / listSeconds;
    state.counters["static_requests_per_s"] = 2 * perRound / staticSeconds;
    state.counters["api_vs_static_time"] = apiSeconds / staticSeconds;
    state.counters["order_list_vs_static_time"] = listSeconds / (staticSeconds / 2);
}
BENCHMARK(BM_SignInAndOrderList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
