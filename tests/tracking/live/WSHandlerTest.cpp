// The live channel over real TLS WebSockets: against the tests' own peer (which records what arrives and
// sends what the reference back-end never would) and against the reference back-end's relay between two
// users. Frames tick the engine as the app does; the platform step delivers what the network brought.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "account/Account.h"
#include "engine/Log.h"
#include "fixtures/StoreFixture.h"
#include "fixtures/SuiteServer.h"
#include "fixtures/TestPeer.h"
#include "net/json/CustomExtension.h"
#include "platform/websocket/BeastWebSocket.h"
#include "tracking/live/WSHandler.h"
#include "tracking/records/LiveChannelRecords.h"

namespace korvane::main {
namespace {

using platform::WebSocketState;
using testing_support::PeerScript;
using testing_support::TestPeer;
using Heard = std::tuple<bool, std::string, std::string, std::string>;

// Holds the engine with a real socket service, an optional peer of the test's own and one handler.
// A test points the handler at a host with UsePeer or UseHost, connects it, ticks frames, and
// reads what arrived from heard or from the peer.
class WSHandlerTest : public testing_support::SuiteServer<account_test::StoreFixture> {
protected:
    void SetUp() override {
        SuiteServer::SetUp();
        // A fatal assertion in the base SetUp returns only from there. Without this check the code
        // would go on and use a server_ that may not exist.
        if (HasFatalFailure()) return;
        service =
            &engine->AddSystem<platform::BeastWebSocket>(platform::BeastWebSocketOptions{server_->caFile()});
        Account::SetUsername("sales1");
    }

    // A peer of the test's own, and a handler pointed at it.
    void UsePeer(PeerScript script = {}) {
        // The peer uses the suite server's certificate and key, so the CA file given to the socket
        // service in SetUp fits both.
        std::string tls = server_->dataDirectory() + "/tls/";
        peer = std::make_unique<TestPeer>(tls + "server.pem", tls + "server.key");
        peer->SetScript(std::move(script));
        UseHost("127.0.0.1:" + std::to_string(peer->port()));
    }
    void UseHost(const std::string& host) {
        // The handler's address carries both the host and the user name, so the host is set before
        // the component is added; a test that needs another user sets it before it calls this.
        // Connecting is left to the test.
        WSHandler::Configure(host);
        handler = &engine::GameObject::Create("WSHandler").AddComponent<WSHandler>();
        handler->AddOnMessageReceive(
            [this](bool status, const std::string& category, const std::string& sender,
                   const std::string& results) { heard.emplace_back(status, category, sender, results); });
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) {
            // The network works in real time beside the engine. The short sleep gives it room, so
            // that a count of frames is also a stretch of time: ten frames last at least 20 ms.
            engine->Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool FramesUntil(const std::function<bool()>& done) {
        // Gives up after 2500 frames of at least 2 ms each, so after no less than five seconds;
        // the last check counts what the final frame delivered.
        for (int i = 0; i < 2500; ++i) {
            if (done()) return true;
            Frames();
        }
        return done();
    }
    bool Opened() {
        return FramesUntil([&] { return handler->IsConnected(); });
    }

    static std::string Envelope(const std::string& category, const std::string& sender,
                                const std::string& data) {
        // Fields not set here keep their defaults, and the result is compared with a received
        // frame as a string, so field order and spelling count too.
        DataWSBase envelope;
        envelope.category = category;
        envelope.id_sender = sender;
        envelope.data = data;
        return CustomExtension::ToJson(envelope);
    }

    platform::BeastWebSocket* service = nullptr;
    std::unique_ptr<TestPeer> peer;
    WSHandler* handler = nullptr;
    std::vector<Heard> heard;
};

TEST_F(WSHandlerTest, TheAddressCarriesTheUserNamePercentEncoded) {
    // Letters, digits and the signs . _ ~ - stay as they are. In an address, an unescaped & would
    // start another parameter and # would end the query, so they become %26 and %23.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"sales1", "wss://live.example:8443?id=sales1"},
        {"ani.s_1~x-y", "wss://live.example:8443?id=ani.s_1~x-y"},
        {"a&b#c=d e", "wss://live.example:8443?id=a%26b%23c%3Dd%20e"},
    };
    WSHandler::Configure("live.example:8443");
    for (const auto& [user, url] : cases) {
        Account::SetUsername(user);
        auto& fresh = engine::GameObject::Create("Handler").AddComponent<WSHandler>();
        EXPECT_EQ(fresh.url(), url);
    }
}

TEST_F(WSHandlerTest, OpeningSendsOneTestEnvelopeOverOneConnection) {
    Account::SetUsername("a&b#c");
    UsePeer();
    bool connected = false;
    handler->onConnectedCallback = [&](bool open) { connected = open; };
    handler->Connect();
    handler->Connect();  // while opening: nothing new
    EXPECT_EQ(handler->State(), WebSocketState::Connecting);
    ASSERT_TRUE(Opened());
    EXPECT_TRUE(connected);
    handler->Connect();
    EXPECT_TRUE(engine::Log::Contains("Already connected"));
    EXPECT_TRUE(engine::Log::Contains("Connection open!"));

    ASSERT_TRUE(TestPeer::WaitFor([&] { return peer->Received().size() == 1; }));
    // These frames leave time for a second, unwanted message to show up before the exact
    // comparison.
    Frames(10);
    // The peer lists one target per connection, so three calls of Connect made just one. The name
    // is percent-encoded in the address but plain in the JSON below.
    EXPECT_EQ(peer->Targets(), std::vector<std::string>{"/?id=a%26b%23c"});
    EXPECT_EQ(peer->Received(),
              std::vector<std::string>{
                  R"({"token":"","category":"test","target":"","id_sender":"a&b#c","data":""})"});
}

TEST_F(WSHandlerTest, TheUpgradeCarriesTheSessionTokenOnlyWhenThereIsOne) {
    UsePeer();
    Account::SetSessionToken(std::string(64, 'a'));
    handler->Connect();
    ASSERT_TRUE(Opened());
    handler->Disconnect();
    ASSERT_TRUE(FramesUntil([&] { return !handler->IsConnected(); }));
    Account::SetSessionToken("");
    handler->Connect();
    ASSERT_TRUE(Opened());
    EXPECT_EQ(peer->Authorizations(), (std::vector<std::string>{"Bearer " + std::string(64, 'a'), ""}));
}

TEST_F(WSHandlerTest, SendingWhileClosedStartsAConnectionAndDropsTheMessage) {
    UsePeer();
    // The message sent while closed serves only to start the connection and is not queued: the
    // peer later gets the test envelope and then "second", but not "first".
    handler->Send("maps.sales", "", "first");
    EXPECT_TRUE(engine::Log::Contains("Websocket state is not open"));
    ASSERT_TRUE(Opened());
    handler->Send("", "", "no category");
    EXPECT_TRUE(engine::Log::Contains("category can't be empty"));
    handler->Send("maps.sales", "", "second");
    ASSERT_TRUE(TestPeer::WaitFor([&] { return peer->Received().size() == 2; }));
    Frames(10);
    EXPECT_EQ(peer->Received(), (std::vector<std::string>{Envelope("test", "sales1", ""),
                                                          Envelope("maps.sales", "sales1", "second")}));
    EXPECT_EQ(peer->Targets().size(), 1u);
}

TEST_F(WSHandlerTest, MalformedMessagesReachSubscribersAsFailures) {
    std::string good = R"({"token":"","category":"maps.sales","target":"","id_sender":"sales2","data":"{}",)"
                       R"("longitude":106.8,"latitude":-6.2,"nama":"Sales Dua"})";
    struct Case {
        std::string frame;
        Heard expected;
        std::string logged;
    };
    // A failure hands over only what could be read: the category is filled in once it is known, as
    // in the fourth case, and the results stay empty. On success the results are the whole frame
    // and not just its data field.
    const std::vector<Case> cases = {
        {"not json", {false, "", "", ""}, "OnMessageReceive: not json"},
        {"[1,2]", {false, "", "", ""}, "OnMessageReceive: [1,2]"},
        {R"({"category":"","id_sender":"sales2"})", {false, "", "", ""}, "category is empty"},
        {R"({"category":"maps.sales","id_sender":""})", {false, "maps.sales", "", ""}, "id_sender is empty"},
        {good, {true, "maps.sales", "sales2", good}, "OnMessageReceive: " + good},
    };
    PeerScript script;
    // Frames go out in this order on opening, which lets the loop below match heard[i] with
    // cases[i].
    for (const Case& c : cases) script.sendOnOpen.push_back(c.frame);
    UsePeer(script);
    handler->Connect();
    ASSERT_TRUE(FramesUntil([&] { return heard.size() == cases.size(); }));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].frame);
        EXPECT_EQ(heard[i], cases[i].expected);
        EXPECT_TRUE(engine::Log::Contains(cases[i].logged));
    }
}

TEST_F(WSHandlerTest, AfterDisconnectNothingIsDispatchedAndNothingReconnects) {
    UsePeer({.sendOnOpen = {}, .closeWith = std::nullopt, .echo = true});
    platform::CloseCode closedWith = platform::CloseCode::NotSet;
    handler->onDisconnectedCallback = [&](platform::CloseCode code) { closedWith = code; };
    auto& screen = engine::GameObject::Create("Screen");
    auto& owner = screen.AddComponent<WSHandler>();  // any component of a screen serves as an owner
    int ownedCalls = 0;
    handler->AddOnMessageReceive(
        [&](bool, const std::string&, const std::string&, const std::string&) { ++ownedCalls; }, &owner);
    handler->Connect();
    ASSERT_TRUE(Opened());
    ASSERT_TRUE(FramesUntil([&] { return heard.size() == 1; })) << "the echoed test envelope";
    EXPECT_EQ(ownedCalls, 1);

    engine->Destroy(screen);
    Frames();
    handler->Send("chat", "", "after the screen went");
    ASSERT_TRUE(FramesUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(ownedCalls, 1) << "a destroyed owner hears nothing";

    // The echo of this message can only be delivered while the handler is closing or closed, so
    // heard has to stay at 2.
    handler->Send("chat", "", "echoed while closing");
    handler->Disconnect();
    EXPECT_EQ(handler->State(), WebSocketState::Closing);
    ASSERT_TRUE(FramesUntil([&] { return handler->State() == WebSocketState::Closed; }));
    Frames(30);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(closedWith, platform::CloseCode::Normal);
    EXPECT_TRUE(engine::Log::Contains("Connection closed, code: Normal"));
    EXPECT_EQ(peer->Targets().size(), 1u) << "no reconnection of its own";
    // 1000 is the WebSocket code for a normal closure, the same one the handler reports as
    // CloseCode::Normal.
    EXPECT_EQ(peer->CloseCodes(), std::vector<uint16_t>{1000});
}

TEST_F(WSHandlerTest, AKeptChannelComesBackAndSendsOnlyTheNewestWaitingMessage) {
    UsePeer({.sendOnOpen = {}, .closeWith = 1011, .echo = false});
    auto& screen = engine::GameObject::Create("Screen");
    auto& owner = screen.AddComponent<WSHandler>();  // any component of a screen serves as an owner
    handler->KeepConnected(owner);
    EXPECT_TRUE(handler->IsKept());
    ASSERT_TRUE(FramesUntil([&] { return peer->Targets().size() == 1 && handler->IsReconnecting(); }))
        << "the peer hangs up at once";
    EXPECT_EQ(handler->State(), WebSocketState::Closed);
    peer->SetScript({});
    handler->SendLatest("maps.sales", "", "older");
    handler->SendLatest("maps.sales", "", "newest");
    EXPECT_EQ(handler->PendingCount(), 1u);
    ASSERT_TRUE(Opened()) << "it comes back by itself";
    ASSERT_TRUE(TestPeer::WaitFor([&] {
        auto received = peer->Received();
        return std::count(received.begin(), received.end(), Envelope("maps.sales", "sales1", "newest")) == 1;
    }));
    Frames(10);
    auto received = peer->Received();
    EXPECT_EQ(std::count(received.begin(), received.end(), Envelope("maps.sales", "sales1", "older")), 0);
    EXPECT_EQ(received.back(), Envelope("maps.sales", "sales1", "newest")) << "after the connection's test";
    EXPECT_EQ(peer->Targets().size(), 2u);
    EXPECT_EQ(handler->PendingCount(), 0u);

    // Lost while nobody keeps it any more, or after Disconnect: it stays closed.
    struct Ending {
        const char* name;
        std::function<void(engine::GameObject& keeper)> end;
    };
    const std::vector<Ending> endings = {
        {"owner destroyed", [&](engine::GameObject& keeper) { engine->Destroy(keeper); }},
        {"disconnected", [&](engine::GameObject&) { handler->Disconnect(); }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        handler->Disconnect();
        ASSERT_TRUE(FramesUntil([&] { return handler->State() == WebSocketState::Closed; }));
        peer->SetScript({.sendOnOpen = {}, .closeWith = 1011, .echo = false});
        size_t before = peer->Targets().size();
        auto& keeper = engine::GameObject::Create("Keeper");
        handler->KeepConnected(keeper.AddComponent<WSHandler>());
        ASSERT_TRUE(
            FramesUntil([&] { return peer->Targets().size() == before + 1 && handler->IsReconnecting(); }));
        handler->SendLatest("maps.sales", "", "never");
        ending.end(keeper);
        engine::Log::ClearRecent();
        Frames(200);  // past the 1 s wait, in app time
        EXPECT_EQ(peer->Targets().size(), before + 1);
        EXPECT_FALSE(handler->IsKept());
        EXPECT_FALSE(engine::Log::Contains("Reconnecting"));
    }
}

// Two users on the reference back-end: the handler as sales1, a bare connection as sales2.
TEST_F(WSHandlerTest, TheRelayCarriesPositionsBetweenTwoUsers) {
    UseHost(server_->liveHost());
    auto other = service->Connect("wss://" + server_->liveHost() + "?id=sales2");
    std::vector<std::string> otherHeard;
    other->onMessage = [&](const std::string& text) { otherHeard.push_back(text); };
    handler->Connect();
    ASSERT_TRUE(Opened());
    // Both connections have to stand before the first position goes out, or it could be relayed
    // while sales2 is not there to hear it.
    ASSERT_TRUE(FramesUntil([&] { return other->state() == WebSocketState::Open; }));

    DataWSMaps position{106.8, -6.2, 0, "2024-03-05 14:20:00", "Sales Satu", "sales1"};
    handler->Send("maps.sales", "", CustomExtension::ToJson(position));
    ASSERT_TRUE(FramesUntil([&] { return !otherHeard.empty(); }));
    // The position was sent inside data as text, yet it is read here from the top level of the
    // frame, where the relay puts its fields next to those of the envelope.
    auto relayed = CustomExtension::FromJson<DataWSMaps>(otherHeard.front());
    EXPECT_EQ(relayed.longitude, 106.8);
    EXPECT_EQ(relayed.latitude, -6.2);
    EXPECT_EQ(relayed.nama, "Sales Satu");
    EXPECT_EQ(CustomExtension::FromJson<DataWSBase>(otherHeard.front()).id_sender, "sales1");

    ASSERT_TRUE(other->Send(
        Envelope("maps.sales", "sales2", R"({"longitude":110.4,"latitude":-7.0,"nama":"Sales Dua"})")));
    ASSERT_TRUE(FramesUntil([&] { return !heard.empty(); }));
    const auto& [status, category, sender, results] = heard.front();
    EXPECT_TRUE(status);
    EXPECT_EQ(category, "maps.sales");
    EXPECT_EQ(sender, "sales2");
    auto received = CustomExtension::FromJson<DataWSMaps>(results);
    EXPECT_EQ(received.longitude, 110.4);
    EXPECT_EQ(received.latitude, -7.0);
    EXPECT_EQ(received.nama, "Sales Dua");
    EXPECT_EQ(otherHeard.size(), 1u) << "the test envelopes are not relayed";
}

}  // namespace
}  // namespace korvane::main
