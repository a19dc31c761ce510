// One small API request (POST "maintenance", empty form) on a kept-alive TLS connection to the local
// reference back-end, against a bare libcurl easy handle doing the same request, timed in the same
// iterations: the Http service driven by a FrameBegin loop without sleeping, and the app's request runner
// driven by engine frames without sleeping (the caller's callback ends the measurement). The bare handle is
// polled the same way, curl_multi_perform back to back, so that neither side sleeps in poll while the other
// spins: otherwise the ratio follows the scheduler's wake-up latency under load, not the app's code.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "fixtures/ServerProcess.h"
#include "net/Server.h"
#include "net/UWRHandler.h"
#include "platform/http/CurlHttp.h"
#include "platform/keystore/Base64.h"

namespace {

using Clock = std::chrono::steady_clock;

// Both benchmarks share one back-end, started on the first call. A failed start is remembered and
// handed to later callers too, without another try, so check error before using the returned
// server.
testing_support::ServerProcess& Server(std::string& error) {
    static testing_support::ServerProcess server;
    static const std::string startError = server.Start();
    error = startError;
    return server;
}

// libcurl may deliver a response in several pieces, hence the append. The return value has to
// equal the bytes offered, here size * count, or libcurl aborts the transfer.
size_t Collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The reference: what a hand-written client on the same connection does at the least.
class BareClient {
public:
    BareClient(const std::string& url, const std::string& caFile, const std::string& authorization)
        : multi_(curl_multi_init()),
          easy_(curl_easy_init()),
          authorization_("Authorization: " + authorization) {
        headers_ = curl_slist_append(nullptr, authorization_.c_str());
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy_, CURLOPT_CAINFO, caFile.c_str());
        curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
        curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, "");
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &body_);
    }
    ~BareClient() {
        curl_easy_cleanup(easy_);
        curl_multi_cleanup(multi_);
        curl_slist_free_all(headers_);
    }
    bool Request() {
        body_.clear();
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) return false;
        CURLcode result = CURLE_FAILED_INIT;
        for (bool done = false; !done;) {
            int running = 0;
            if (curl_multi_perform(multi_, &running) != CURLM_OK) break;
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi_, &left))
                if (message->msg == CURLMSG_DONE) {
                    result = message->data.result;
                    done = true;
                }
        }
        // The connection stays in the multi handle's cache for the next request.
        curl_multi_remove_handle(multi_, easy_);
        long status = 0;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
        return result == CURLE_OK && status == 200 && !body_.empty();
    }

private:
    CURLM* multi_;
    CURL* easy_;
    curl_slist* headers_ = nullptr;
    std::string authorization_;
    std::string body_;
};

// Sends the request and calls FrameBegin in a tight loop until the transfer is done, so the time
// holds the service's own work and the network but no wait between frames.
bool ServiceRequest(platform::CurlHttp& http, const platform::HttpRequest& request) {
    auto transfer = http.Send(request);
    while (!transfer->done()) http.FrameBegin();
    return transfer->outcome == platform::HttpOutcome::Success && !transfer->body.empty();
}

void BM_SmallRequestOnKeptConnection(benchmark::State& state) {
    std::string error;
    auto& server = Server(error);
    if (!error.empty()) {
        state.SkipWithError(("server did not start: " + error).c_str());
        return;
    }
    platform::HttpRequest request;
    request.method = "POST";
    request.url = server.baseUrl() + "/api/maintenance";
    request.headers = {{"Authorization", "Basic " + platform::EncodeBase64(server.Credential())}};
    platform::CurlHttp http({.caFile = server.caFile()});
    // Takes the header value from the service's request, so both sides send the same
    // authorization; it relies on that header being the first in the list.
    BareClient bare(request.url, server.caFile(), request.headers[0].second);
    // The first request of each opens its connection; only kept-alive ones are measured.
    if (!bare.Request() || !ServiceRequest(http, request)) {
        state.SkipWithError("warm-up request failed");
        return;
    }
    double serviceSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        bool bareOk = bare.Request();
        auto t1 = Clock::now();
        bool serviceOk = ServiceRequest(http, request);
        auto t2 = Clock::now();
        if (!bareOk || !serviceOk) {
            state.SkipWithError("a request failed");
            // Leaving here skips the counters below, so a failed run reports no averages.
            return;
        }
        bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        serviceSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    double n = static_cast<double>(state.iterations());
    state.counters["service_us"] = serviceSeconds / n * 1e6;
    state.counters["bare_curl_us"] = bareSeconds / n * 1e6;
    // A ratio of the two sums, in which the iteration count cancels out: 900 us against 600 us
    // gives 1.5.
    state.counters["service_vs_bare"] = serviceSeconds / bareSeconds;
}
// Manual time is not used here, so the library's own time covers both requests of an iteration;
// the counters hold the separate figures.
BENCHMARK(BM_SmallRequestOnKeptConnection)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

// `framePeriod` zero: frames back to back; else paced as the window runs them, one per period, the request
// sent `phase` into the current frame.
bool RunnerRequest(engine::Engine& engine, korvane::main::UWRHandler& runner, const std::string& url,
                   Clock::duration framePeriod = {}, Clock::duration phase = {}) {
    bool answered = false, success = false;
    runner.Upload(url, korvane::main::HttpMethod::POST, korvane::main::HttpForm{},
                  korvane::main::TextCallback([&](bool ok, const std::string& text) {
                      answered = true;
                      success = ok && !text.empty();
                  }),
                  nullptr, false, true);
    // Frames as the window host runs them, only without the wait for the display: each one advances the
    // app's clocks by the real time it took.
    auto last = Clock::now() - phase;
    while (!answered) {
        if (framePeriod.count() > 0) std::this_thread::sleep_until(last + framePeriod);
        auto now = Clock::now();
        engine.Tick(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    return success;
}

struct RunnerTimes {
    double runnerSeconds = 0;  // per request, averaged over the iterations
    double bareSeconds = 0;
    double worstDelaySeconds = 0;  // the longest runner request less the bare one beside it
};

// The bare request and the runner's, alternating in the same iterations; nothing when a request failed.
std::optional<RunnerTimes> TimeRunner(benchmark::State& state, Clock::duration framePeriod) {
    std::string error;
    auto& server = Server(error);
    if (!error.empty()) {
        state.SkipWithError(("server did not start: " + error).c_str());
        return std::nullopt;
    }
    engine::Engine engine;
    engine.AddSystem<platform::CurlHttp>(platform::CurlHttpOptions{.caFile = server.caFile()});
    korvane::main::Server::Configure({server.baseUrl(), server.Credential()});
    auto& services = engine::GameObject::Create("Services");
    auto& runner = services.AddComponent<korvane::main::UWRHandler>();
    engine.Tick(1.0 / 60);
    std::string url = server.baseUrl() + "/api/maintenance";
    BareClient bare(url, server.caFile(), korvane::main::Server::tokenAuthBasic());
    if (!bare.Request() || !RunnerRequest(engine, runner, url, framePeriod)) {
        state.SkipWithError("warm-up request failed");
        return std::nullopt;
    }
    RunnerTimes times;
    double worstDelay = 0;
    int i = 0;
    for (auto _ : state) {
        // Spread over the frame, as requests are sent at any moment of one.
        auto phase =
            std::chrono::duration_cast<Clock::duration>(framePeriod * std::fmod(0.618034 * ++i, 1.0));
        auto t0 = Clock::now();
        bool bareOk = bare.Request();
        auto t1 = Clock::now();
        bool runnerOk = RunnerRequest(engine, runner, url, framePeriod, phase);
        auto t2 = Clock::now();
        if (!bareOk || !runnerOk) {
            state.SkipWithError("a request failed");
            return std::nullopt;
        }
        times.bareSeconds += std::chrono::duration<double>(t1 - t0).count();
        times.runnerSeconds += std::chrono::duration<double>(t2 - t1).count();
        worstDelay = std::max(worstDelay, std::chrono::duration<double>((t2 - t1) - (t1 - t0)).count());
    }
    double n = static_cast<double>(state.iterations());
    times.bareSeconds /= n;
    times.runnerSeconds /= n;
    times.worstDelaySeconds = worstDelay;
    return times;
}

void BM_RunnerRequestOnKeptConnection(benchmark::State& state) {
    auto times = TimeRunner(state, {});
    if (!times) return;
    state.counters["runner_us"] = times->runnerSeconds * 1e6;
    state.counters["bare_curl_us"] = times->bareSeconds * 1e6;
    state.counters["runner_vs_bare"] = times->runnerSeconds / times->bareSeconds;
}
BENCHMARK(BM_RunnerRequestOnKeptConnection)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

// The same request with frames paced at 60 a second, as the window runs them, sent at moments spread over
// the frame: how many frames after the bare transfer's time the answer reaches its callback, on average and
// at worst.
void BM_RunnerAnswerAtFrameRate(benchmark::State& state) {
    auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    auto times = TimeRunner(state, frame);
    if (!times) return;
    state.counters["paced_ms"] = times->runnerSeconds * 1e3;
    state.counters["bare_curl_ms"] = times->bareSeconds * 1e3;
    state.counters["frames_after_transfer"] = (times->runnerSeconds - times->bareSeconds) * 60;
    state.counters["worst_frames_after_transfer"] = times->worstDelaySeconds * 60;
}
BENCHMARK(BM_RunnerAnswerAtFrameRate)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
