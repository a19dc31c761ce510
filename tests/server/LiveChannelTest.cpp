// The live channel over real WSS: positions relayed to every other client with the position at the top
// level, malformed frames dropped without losing the connection, bad ids refused, and a peer that dies,
// stalls or stops reading leaving the others served.

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "fixtures/ChildProcess.h"
#include "fixtures/LiveClient.h"
#include "fixtures/ServerProcess.h"

namespace server_tests {
namespace {

using Json = nlohmann::ordered_json;
using testing_support::ChildProcess;
using testing_support::ServerProcess;

// `data` is embedded as given: a string stays JSON text inside the envelope, while an object is
// nested. Both forms are used below.
std::string Envelope(const std::string& category, const std::string& sender, const Json& data) {
    return Json{{"token", ""}, {"category", category}, {"target", ""}, {"id_sender", sender}, {"data", data}}
        .dump();
}

// The username is fixed at "sales1" whoever sends the position. Relays from other senders still
// succeed, so it is the envelope's "id_sender" that has to match the connection.
Json Position(double longitude, double latitude, const std::string& nama) {
    return Json{{"longitude", longitude},        {"latitude", latitude}, {"altitude", 0.0},
                {"date", "2024-03-05 14:20:00"}, {"nama", nama},         {"username", "sales1"}};
}

// A "maps.sales" envelope as the client sends it: the position as JSON text inside `data`.
std::string PositionMessage(const std::string& sender, const std::string& nama, double longitude = 106.8) {
    return Envelope("maps.sales", sender, Position(longitude, -6.2, nama).dump());
}

class LiveChannelTest : public ::testing::Test {
protected:
    // The relay's mechanics with tokenless peers; SessionTest covers the token on the handshake.
    void SetUp() override {
        server_.AddArguments({"--allow-tokenless"});
        ASSERT_EQ(server_.Start(), "") << ServerLog();
    }

    // Uses EXPECT because gtest's ASSERT macros need a function returning void. The client is
    // returned even after a failed open. The id goes into the URL unescaped.
    std::unique_ptr<LiveClient> Connect(const std::string& id) {
        auto client = std::make_unique<LiveClient>(server_.liveHost(), server_.caFile());
        std::string error = client->Open("/?id=" + id);
        EXPECT_EQ(error, "") << id << "\n" << ServerLog();
        return client;
    }

    // Reads the file afresh on each call, so the text holds what the server has written up to that
    // moment.
    std::string ServerLog() const {
        std::ifstream in(server_.stderrFile());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // `from` sends a position named `nama` and `to` receives exactly that as its next message.
    void ExpectRelayed(LiveClient& from, const std::string& sender, LiveClient& to, const std::string& nama) {
        // Because the very next message must match, this also proves that nothing unexpected was
        // relayed to `to` before it. A failed ASSERT leaves only this helper, and the calling test
        // goes on.
        ASSERT_TRUE(from.Send(PositionMessage(sender, nama)));
        auto received = to.Receive();
        ASSERT_TRUE(received.has_value()) << ServerLog();
        EXPECT_EQ(Json::parse(*received).value("nama", ""), nama);
    }

    ServerProcess server_;
};

TEST_F(LiveChannelTest, RelaysPositionsToEveryOtherClientWithTheFieldsAtTheTopLevel) {
    auto a = Connect("sales1");
    auto b = Connect("sales2");
    auto c = Connect("sup1");
    ASSERT_TRUE(a->Send(Envelope("test", "sales1", "")));  // what every client sends on open
    std::string sent = PositionMessage("sales1", "Budi Santoso", 106.827153);
    ASSERT_TRUE(a->Send(sent));
    for (LiveClient* receiver : {b.get(), c.get()}) {
        // The position must be the first thing received, so the "test" envelope sent before it was
        // not relayed.
        auto text = receiver->Receive();
        ASSERT_TRUE(text.has_value()) << ServerLog();
        Json relayed = Json::parse(*text);
        Json original = Json::parse(sent);
        // The envelope keeps its own keys unchanged, including the `data` text. The position's
        // fields are added beside them.
        for (auto& [key, value] : original.items()) EXPECT_EQ(relayed[key], value) << key;
        EXPECT_EQ(relayed["longitude"], 106.827153);
        EXPECT_EQ(relayed["latitude"], -6.2);
        EXPECT_EQ(relayed["nama"], "Budi Santoso");
    }
    // A payload sent as an object rather than as text is read the same way.
    ASSERT_TRUE(b->Send(Envelope("maps.sales", "sales2", Position(107.6, -6.9, "Sari"))));
    for (LiveClient* receiver : {a.get(), c.get()}) {
        auto text = receiver->Receive();
        ASSERT_TRUE(text.has_value()) << ServerLog();
        EXPECT_EQ(Json::parse(*text)["nama"], "Sari");
        EXPECT_EQ(Json::parse(*text)["longitude"], 107.6);
    }
    // The first thing a received was b's position: neither its own position nor its "test" came back.
    ASSERT_TRUE(c->Send(PositionMessage("sup1", "Sup")));
    // value_or("{}") turns a missing message into an empty name, so the comparison fails instead
    // of the test throwing. For b this also shows that its own "Sari" position did not come back.
    EXPECT_EQ(Json::parse(a->Receive().value_or("{}")).value("nama", ""), "Sup");
    EXPECT_EQ(Json::parse(b->Receive().value_or("{}")).value("nama", ""), "Sup");
}

TEST_F(LiveChannelTest, DropsMalformedFramesWithOneLogLineAndKeepsTheConnection) {
    auto a = Connect("sales1");
    auto b = Connect("sales2");
    // Ten of the eleven frames below and the binary one carry this text, so a single search of the
    // log shows whether the content of a dropped frame was written there.
    const std::string marker = "frame-content-marker";
    struct Case {
        std::string frame;
        std::string reason;
    };
    // The frames fail ever deeper: not JSON, a faulty envelope, an id other than the one the
    // connection was opened with, then a bad position. A longitude of 181 is one degree past the
    // limit.
    const std::vector<Case> cases = {
        {"not json " + marker, "not JSON"},
        {"[\"" + marker + "\"]", "not a JSON object"},
        {Json{{"id_sender", "sales1"}, {"data", marker}}.dump(), "category"},
        {Envelope("", "sales1", marker), "category"},
        {Json{{"category", "maps.sales"}, {"data", marker}}.dump(), "id_sender"},
        {Json{{"category", "maps.sales"}, {"id_sender", 42}, {"data", marker}}.dump(), "id_sender"},
        {Envelope("maps.sales", "sales2", Position(1, 1, marker).dump()), "not the user"},
        {Envelope("maps.sales", "sales1", marker), "position"},
        {Envelope("maps.sales", "sales1", Json{{"latitude", 1}, {"nama", marker}}.dump()), "longitude"},
        {Envelope("maps.sales", "sales1", Position(181, 1, marker).dump()), "longitude"},
        {Envelope("maps.sales", "sales1", Json{{"longitude", 1}, {"latitude", 1}, {"nama", 7}}), "nama"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].frame);
        ASSERT_TRUE(a->Send(cases[i].frame));
        // A good frame follows each bad one on the same connection. Its arrival as b's next
        // message shows that the connection survived and that the bad frame was not passed on.
        ExpectRelayed(*a, "sales1", *b, "after " + std::to_string(i));
    }
    ASSERT_TRUE(a->SendBinary(PositionMessage("sales1", marker)));
    ExpectRelayed(*a, "sales1", *b, "after binary");

    // Read only after the last good frame has been relayed, so that the bad frames sent before it
    // have already been dealt with.
    std::string log = ServerLog();
    EXPECT_EQ(log.find(marker), std::string::npos) << "a frame's content reached the log";
    size_t dropLines = 0;
    for (size_t at = log.find("dropped a frame"); at != std::string::npos;
         at = log.find("dropped a frame", at + 1))
        ++dropLines;
    // Eleven cases and the binary frame make twelve lines. Several cases share a reason text, so
    // the search for reasons below could not show that each frame was logged once; this count
    // does.
    EXPECT_EQ(dropLines, cases.size() + 1);
    for (const Case& c : cases) EXPECT_NE(log.find(c.reason), std::string::npos) << c.reason;
    EXPECT_NE(log.find("not a text frame"), std::string::npos);
}

TEST_F(LiveChannelTest, RefusesAnUpgradeWithoutAValidId) {
    // No id, an empty one, another parameter name, 65 characters, an escaped space, a repeated id,
    // a different path and a broken escape.
    const std::string targets[] = {"/",
                                   "/?id=",
                                   "/?user=sales1",
                                   "/?id=" + std::string(65, 'u'),
                                   "/?id=two%20words",
                                   "/?id=a&id=b",
                                   "/other?id=sales1",
                                   "/?id=%zz"};
    for (const std::string& target : targets) {
        LiveClient client(server_.liveHost(), server_.caFile());
        EXPECT_NE(client.Open(target), "") << target;
        EXPECT_EQ(client.refusalStatus(), 400u) << target;
    }
    // Together with the refused 65 characters above, this pins the limit at exactly 64.
    LiveClient longest(server_.liveHost(), server_.caFile());
    EXPECT_EQ(longest.Open("/?id=" + std::string(64, 'u')), "");
    EXPECT_TRUE(server_.Running());
}

// A masked text frame header announcing 1000 bytes, followed by only a few of them.
std::string HalfFrame() {
    // Eleven payload bytes follow the eight-byte header, so the receiver is left waiting for
    // another 989 and the message never completes.
    std::string frame = {'\x81', '\xfe', '\x03', '\xe8', '\x11', '\x22', '\x33', '\x44'};
    return frame + "{\"category\"";
}

// Tries the PATH directories in order and returns the first executable match, or an empty string
// when there is none or PATH is not set.
std::string FindOnPath(const std::string& program) {
    std::stringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string dir; std::getline(path, dir, ':');)
        if (::access((dir + "/" + program).c_str(), X_OK) == 0) return dir + "/" + program;
    return {};
}

TEST_F(LiveChannelTest, OthersKeepReceivingWhenAPeerVanishesMidMessage) {
    auto a = Connect("sales1");
    auto b = Connect("sales2");
    std::string openssl = FindOnPath("openssl");
    ASSERT_NE(openssl, "") << "the openssl command is needed (scripts/setup installs it)";

    struct Case {
        std::string name;
        std::function<void()> vanish;
    };
    // Declared outside the lambdas so that the stalled client outlives the one that opens it. As a
    // local there it would be destroyed on return, and nobody would be left stalling.
    std::unique_ptr<LiveClient> stalled;
    const std::vector<Case> cases = {
        {"a separate process killed with SIGKILL half-way through a frame",
         [&] {
             // A separate process is needed because SIGKILL would take the test down with it. The
             // killed peer gets no chance to send a WebSocket close frame or end its TLS session.
             ChildProcess peer(
                 openssl, {"s_client", "-connect", server_.liveHost(), "-quiet", "-CAfile", server_.caFile()},
                 ChildProcess::CurrentEnvironment({}), server_.dataDirectory() + "/../peer.stderr");
             ASSERT_TRUE(peer.started());
             // The carriage returns are written out because HTTP header lines end in CR LF. The
             // last, otherwise empty, line finishes the request.
             for (const char* line :
                  {"GET /?id=ghost HTTP/1.1\r", "Host: 127.0.0.1\r", "Upgrade: websocket\r",
                   "Connection: Upgrade\r", "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r",
                   "Sec-WebSocket-Version: 13\r", "\r"})
                 ASSERT_TRUE(peer.WriteLine(line));
             // Waits for the upgrade to be accepted, so that the half frame reaches the server as
             // WebSocket data and not as part of the request.
             auto status = peer.ReadLine(std::chrono::seconds(10));
             ASSERT_TRUE(status.has_value());
             ASSERT_EQ(status->rfind("HTTP/1.1 101", 0), 0u) << *status;
             ASSERT_TRUE(peer.WriteLine(HalfFrame()));
             peer.Signal(SIGKILL);
             EXPECT_EQ(peer.WaitForExit(std::chrono::seconds(5)), std::nullopt);  // died of the signal
         }},
        {"a client that resets the connection half-way through a frame",
         [&] {
             auto peer = Connect("ghost");
             ASSERT_TRUE(peer->SendRaw(HalfFrame()));
             peer->Reset();
         }},
        {"a client that stalls half-way through a frame and stays connected",
         [&] {
             stalled = Connect("ghost");
             ASSERT_TRUE(stalled->SendRaw(HalfFrame()));
         }},
        {"a client that sends a message over the size limit",
         [&] {
             auto peer = Connect("ghost");
             // 70 << 10 is 71,680 bytes. The next test sends names of a little over 60 << 10, or
             // 61,440 bytes, which are relayed, so the limit lies between the two.
             ASSERT_TRUE(peer->Send(PositionMessage("ghost", std::string(70 << 10, 'x'))));
             EXPECT_FALSE(peer->Receive().has_value());
             // A missing message alone could be a timeout; this shows that the connection was
             // ended.
             EXPECT_TRUE(peer->closed());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.vanish();
        // Both directions are tried after each failure, so each of the two remaining clients must
        // still be able to send and to receive.
        ExpectRelayed(*a, "sales1", *b, c.name);
        ExpectRelayed(*b, "sales2", *a, c.name);
    }
    EXPECT_TRUE(server_.Running());
}

TEST_F(LiveChannelTest, AClientThatStopsReadingIsDroppedWhileTheOthersGetEverything) {
    auto sender = Connect("sales1");
    auto reader = Connect("sales2");
    auto deaf = Connect("sup1");  // never reads
    // More than the kernel buffers and the server's queue for one connection hold together.
    const int count = 48;
    const std::string filler(60 << 10, 'x');
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(sender->Send(PositionMessage("sales1", std::to_string(i) + filler)));
        // The reader takes each message before the next is sent, so its own queue stays short and
        // only the silent client falls behind. The number in front of the filler exposes a lost or
        // swapped message.
        auto received = reader->Receive();
        ASSERT_TRUE(received.has_value()) << i << "\n" << ServerLog();
        ASSERT_EQ(Json::parse(*received).value("nama", ""), std::to_string(i) + filler);
    }
    // Without this line the test could pass merely because the buffers never filled up.
    EXPECT_NE(ServerLog().find("sup1 is not reading; dropping the connection"), std::string::npos);
}

}  // namespace
}  // namespace server_tests
