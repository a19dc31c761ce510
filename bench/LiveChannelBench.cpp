// Live-channel round trips: a "maps.sales" position sent by the live channel (WSHandler, as order tracking
// sends it) through the reference back-end's relay to a second user's connection, against the same text
// echoed by a bare Beast WebSocket peer, timed in the same iterations. Both sides are polled as fast as
// the platform step allows, so the figures are the channel's own cost, not the app's frame rate.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "fixtures/ServerProcess.h"
#include "fixtures/TestPeer.h"
#include "net/json/CustomExtension.h"
#include "platform/websocket/BeastWebSocket.h"
#include "tracking/live/WSHandler.h"
#include "tracking/records/LiveChannelRecords.h"

namespace {

using Clock = std::chrono::steady_clock;
using korvane::main::WSHandler;
using platform::WebSocketState;

// Polls the platform step until `done` holds or about five seconds pass.
template <class Done>
bool Poll(platform::BeastWebSocket& service, Done done) {
    auto until = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < until) {
        service.FrameBegin();
        if (done()) return true;
    }
    return false;
}

void BM_LiveRoundTrip(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    testing_support::ServerProcess server;
    // A token is checked once per handshake; what is measured here is the round trip.
    server.AddArguments({"--allow-tokenless"});
    if (std::string error = server.Start(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::string tls = server.dataDirectory() + "/tls/";
    testing_support::TestPeer echo(tls + "server.pem", tls + "server.key");
    echo.SetScript({.sendOnOpen = {}, .closeWith = std::nullopt, .echo = true});

    std::string pattern = (std::filesystem::temp_directory_path() / "live-bench-XXXXXX").string();
    std::string dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
    engine::Engine engine;
    engine.application().info.persistentDataPath = dir;
    auto& service =
        engine.AddSystem<platform::BeastWebSocket>(platform::BeastWebSocketOptions{server.caFile()});
    korvane::main::Account::SetUsername("sales1");
    WSHandler::Configure(server.liveHost());
    auto& handler = engine::GameObject::Create("WSHandler").AddComponent<WSHandler>();

    auto other = service.Connect("wss://" + server.liveHost() + "?id=sales2");
    auto bare = service.Connect("wss://127.0.0.1:" + std::to_string(echo.port()) + "/?id=bench");
    size_t relayed = 0, echoed = 0;
    other->onMessage = [&](const std::string&) { ++relayed; };
    bare->onMessage = [&](const std::string&) { ++echoed; };
    handler.Connect();
    if (!Poll(service, [&] {
            return handler.IsConnected() && other->state() == WebSocketState::Open &&
                   bare->state() == WebSocketState::Open;
        })) {
        state.SkipWithError("the connections did not open");
        return;
    }
    korvane::main::DataWSMaps position{106.8, -6.2, 0, "2024-03-05 14:20:00", "Sales Satu", "sales1"};
    const std::string payload = korvane::main::CustomExtension::ToJson(position);
    const std::string envelope = korvane::main::CustomExtension::ToJson(
        korvane::main::DataWSBase{"", "maps.sales", "", "sales1", payload});

    double relaySeconds = 0, echoSeconds = 0;
    for (auto _ : state) {
        size_t wantRelay = relayed + 1, wantEcho = echoed + 1;
        auto t0 = Clock::now();
        handler.Send("maps.sales", "", payload);
        if (!Poll(service, [&] { return relayed >= wantRelay; })) state.SkipWithError("nothing relayed");
        auto t1 = Clock::now();
        bare->Send(envelope);
        if (!Poll(service, [&] { return echoed >= wantEcho; })) state.SkipWithError("nothing echoed");
        auto t2 = Clock::now();
        relaySeconds += std::chrono::duration<double>(t1 - t0).count();
        echoSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    double n = static_cast<double>(state.iterations());
    state.counters["relay_trips_per_s"] = n / relaySeconds;
    state.counters["bare_echo_trips_per_s"] = n / echoSeconds;
    state.counters["relay_vs_bare_time"] = relaySeconds / echoSeconds;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_LiveRoundTrip)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
