// The Beast WebSocket service against the tests' own peer (scripted frames and closes, another address's
// certificate) and the reference back-end (a refused upgrade). Events are read the way the app reads
// them: by polling FrameBegin, as the engine does once per frame.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "fixtures/SuiteServer.h"
#include "fixtures/TestPeer.h"
#include "platform/websocket/BeastWebSocket.h"

namespace platform {
namespace {

using testing_support::PeerScript;
using testing_support::TestPeer;

// Every callback of one connection as a line: "open", "message:TEXT", "error:TEXT", "close:NAME".
struct Recorder {
    // The callbacks hold this recorder's address, so it must stay in place while the service is
    // polled. Attaching after Connect loses nothing, since events are handed out in FrameBegin and
    // not before.
    void Attach(WebSocketConnection& connection) {
        connection.onOpen = [this] { events.push_back("open"); };
        connection.onMessage = [this](const std::string& text) { events.push_back("message:" + text); };
        connection.onError = [this](const std::string& text) { events.push_back("error:" + text); };
        connection.onClose = [this](CloseCode code) {
            events.push_back(std::string("close:") + CloseCodeName(code));
        };
    }
    // rfind with position 0 tests for a leading "close:". Looking at the last event makes this
    // false again should something arrive after the close.
    bool Closed() const { return !events.empty() && events.back().rfind("close:", 0) == 0; }
    std::vector<std::string> events;
};

// The suite's server lends its certificate files and serves as the live back-end; the peers a test
// makes use the same folder's server.pem, and Trusting() accepts both.
class BeastWebSocketTest : public testing_support::SuiteServer<> {
protected:
    static std::string Tls(const char* name) { return server_->dataDirectory() + "/tls/" + name; }
    static std::unique_ptr<TestPeer> Peer(const std::string& address = "127.0.0.1") {
        return std::make_unique<TestPeer>(Tls("server.pem"), Tls("server.key"), address);
    }
    // Without this CA file the handshake fails, as the "untrusted CA" case shows.
    static BeastWebSocketOptions Trusting() { return {.caFile = server_->caFile()}; }
    static std::string At(const TestPeer& peer, const std::string& rest = "/?id=sales1") {
        return "wss://127.0.0.1:" + std::to_string(peer.port()) + rest;
    }

    // Polls like frames do until `done` holds (at most about 10 s); whether it held.
    static bool Pump(BeastWebSocket& service, const std::function<bool()>& done) {
        for (int i = 0; i < 5000; ++i) {
            // Polled first so that `done` sees what this round brought. The callbacks run inside
            // this call on the test's thread, which is why Recorder has no lock.
            service.FrameBegin();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
};

TEST_F(BeastWebSocketTest, DeliversFramesInOrderAndThePeersCloseCodeByName) {
    auto peer = Peer();
    // The script goes in before Connect: the peer copies it when it starts to serve a connection.
    peer->SetScript({.sendOnOpen = {"one", "two"}, .closeWith = 1008});
    BeastWebSocket service(Trusting());
    Recorder recorder;
    auto connection = service.Connect(At(*peer));
    recorder.Attach(*connection);
    EXPECT_EQ(connection->state(), WebSocketState::Connecting);

    ASSERT_TRUE(Pump(service, [&] { return recorder.Closed(); }));
    // A close asked for by the peer brings no error line. 1008 arrives as PolicyViolation, after
    // both frames.
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"open", "message:one", "message:two", "close:PolicyViolation"}));
    EXPECT_EQ(connection->state(), WebSocketState::Closed);
    EXPECT_FALSE(connection->Send("late"));
    EXPECT_EQ(peer->Targets(), std::vector<std::string>{"/?id=sales1"});
}

TEST_F(BeastWebSocketTest, ClosingSendsQueuedFramesFirstThenTheCode) {
    auto peer = Peer();
    BeastWebSocket service(Trusting());
    Recorder recorder;
    auto connection = service.Connect(At(*peer));
    recorder.Attach(*connection);
    EXPECT_FALSE(connection->Send("before open")) << "nothing is queued before the connection is open";
    ASSERT_TRUE(Pump(service, [&] { return connection->state() == WebSocketState::Open; }));

    // Nothing is polled between the two sends and Close, so the frames may still be waiting when
    // the close begins; it must not overtake them.
    EXPECT_TRUE(connection->Send("a"));
    EXPECT_TRUE(connection->Send("b"));
    connection->Close(CloseCode::Away);
    EXPECT_EQ(connection->state(), WebSocketState::Closing);
    EXPECT_FALSE(connection->Send("after close"));

    ASSERT_TRUE(Pump(service, [&] { return recorder.Closed(); }));
    EXPECT_EQ(recorder.events.back(), "close:Away");
    // The peer notes the close on its own thread, possibly after the client has reported its own,
    // so this waits. Frames come before the close on one connection, so Received is complete by
    // then. Away travels as 1001.
    ASSERT_TRUE(TestPeer::WaitFor([&] { return peer->CloseCodes().size() == 1; }));
    EXPECT_EQ(peer->Received(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(peer->CloseCodes(), std::vector<uint16_t>{1001});
}

// Each address fails before opening, with an error that says why and an abnormal close.
TEST_F(BeastWebSocketTest, FailuresReportAnErrorThenAnAbnormalClose) {
    auto peer = Peer();
    auto otherAddress = Peer("127.0.0.2");  // the certificate names 127.0.0.1 and localhost only
    std::string live = server_->liveHost();
    struct Case {
        std::string name;
        std::string url;
        BeastWebSocketOptions options;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"plain ws", "ws://" + live + "/?id=sales1", Trusting(), "only wss://"},
        {"not an address", "wss://", Trusting(), "no host"},
        {"host name mismatch", "wss://127.0.0.2:" + std::to_string(otherAddress->port()) + "/", Trusting(),
         "certificate verify failed"},
        {"untrusted CA", At(*peer), {}, "certificate verify failed"},
        {"refused upgrade", "wss://" + live + "/elsewhere?id=sales1", Trusting(), "(HTTP 400)"},
        {"nobody listening", "wss://127.0.0.1:1/", Trusting(), "cannot connect"},
        {"missing CA file", At(*peer), {.caFile = "/nonexistent/ca.pem"}, "trusted certificates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeastWebSocket service(c.options);
        Recorder recorder;
        auto connection = service.Connect(c.url);
        recorder.Attach(*connection);
        ASSERT_TRUE(Pump(service, [&] { return recorder.Closed(); }));
        // Exactly two events also proves that no "open" came first.
        ASSERT_EQ(recorder.events.size(), 2u) << testing::PrintToString(recorder.events);
        EXPECT_NE(recorder.events[0].find(c.error), std::string::npos) << recorder.events[0];
        EXPECT_EQ(recorder.events[1], "close:Abnormal");
    }
    // The peer lists a target after a finished upgrade, so an empty list shows that the mismatched
    // certificate stopped the client before its request was accepted.
    EXPECT_TRUE(otherAddress->Targets().empty());
}

TEST_F(BeastWebSocketTest, AMessageOverTheLimitClosesWithTooBig) {
    auto peer = Peer();
    // closeWith is empty so that the close comes from the client's limit: "small" is 5 bytes and
    // passes, 4096 is over the 1024 set below.
    peer->SetScript({.sendOnOpen = {"small", std::string(4096, 'x')}, .closeWith = std::nullopt});
    BeastWebSocketOptions options = Trusting();
    options.maxMessageBytes = 1024;
    BeastWebSocket service(options);
    Recorder recorder;
    auto connection = service.Connect(At(*peer));
    recorder.Attach(*connection);
    ASSERT_TRUE(Pump(service, [&] { return recorder.Closed(); }));
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"open", "message:small", "error:message over the size limit",
                                        "close:TooBig"}));
}

// Abandoning a connection while it opens, dropping it and ending the service all close without leaks or
// callbacks into objects that let go.
TEST_F(BeastWebSocketTest, ConnectionsLetGoAreClosedNormally) {
    auto peer = Peer();
    {
        BeastWebSocket service(Trusting());
        Recorder recorder;
        auto abandoned = service.Connect(At(*peer));
        recorder.Attach(*abandoned);
        abandoned->Close();
        ASSERT_TRUE(Pump(service, [&] { return recorder.Closed(); }));
        // Close() came before the handshake was done, so there is an abnormal close with neither
        // "open" nor an error. The peer records no code for it, which lets the next count start
        // from zero.
        EXPECT_EQ(recorder.events, std::vector<std::string>{"close:Abnormal"}) << "never reported open";

        auto dropped = service.Connect(At(*peer));
        ASSERT_TRUE(Pump(service, [&] { return dropped->state() == WebSocketState::Open; }));
        // Letting go of the handle closes the connection; the peer sees 1000 without another
        // FrameBegin.
        dropped.reset();
        ASSERT_TRUE(TestPeer::WaitFor([&] { return peer->CloseCodes().size() == 1; }));

        // Locals go in reverse order: this handle first, the service last, with no polling in
        // between. The close still has to reach the peer, which is declared outside the block and
        // outlives both.
        auto open = service.Connect(At(*peer));
        ASSERT_TRUE(Pump(service, [&] { return open->state() == WebSocketState::Open; }));
    }  // the service ends with `open` still open
    ASSERT_TRUE(TestPeer::WaitFor([&] { return peer->CloseCodes().size() == 2; }));
    EXPECT_EQ(peer->CloseCodes(), (std::vector<uint16_t>{1000, 1000}));
}

// A peer may send any code from 3000 up.
TEST(CloseCodeNames, ACodeWithoutANameIsUndefined) {
    EXPECT_STREQ(CloseCodeName(CloseCode::Abnormal), "Abnormal");
    EXPECT_STREQ(CloseCodeName(CloseCode::TlsHandshakeFailure), "TlsHandshakeFailure");
    // 4000 has no enumerator here, so the cast value has to end at the fallback name.
    EXPECT_STREQ(CloseCodeName(static_cast<CloseCode>(4000)), "Undefined");
}

}  // namespace
}  // namespace platform
