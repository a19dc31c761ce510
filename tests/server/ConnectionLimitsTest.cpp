// Crowds and misbehaving clients at the level of the wire: idle connections past the timeout, handshakes
// that never start, a client that trickles, and requests over the header and body limits. The server must
// stay up, close each of them in order and keep serving everyone else.

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <fstream>
#include <sstream>

#include "RawTls.h"
#include "fixtures/HttpsClient.h"
#include "fixtures/ServerProcess.h"

namespace server_tests {
namespace {

using testing_support::ServerProcess;

constexpr size_t kHalfOpen = 3000;

class ConnectionLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Before the start, so that the server inherits the room as well.
        ASSERT_TRUE(RaiseDescriptorLimit(kHalfOpen + 1024));
        server_.AddArguments({"--idle-timeout", "1", "--handshake-timeout", "2"});
        ASSERT_EQ(server_.Start(), "") << Log();
    }

    std::string Log() const {
        std::ifstream in(server_.stderrFile());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool Serves() const {
        HttpsClient client(server_.baseUrl(), server_.caFile(), server_.Credential());
        return client.Envelope("maintenance")["status"] == true;
    }

    ServerProcess server_;
};

TEST_F(ConnectionLimitsTest, HundredsOfHalfSentRequestsReachTheIdleTimeoutTogether) {
    const std::string halfHeader = "POST /api/maintenance HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-";
    const std::string halfBody =
        "POST /api/maintenance HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 40\r\n\r\n"
        "platform=and";
    std::vector<int> fds;
    for (int i = 0; i < 300; ++i) {
        RawTls connection(server_.port(), server_.caFile());
        ASSERT_TRUE(connection.ok()) << i;
        ASSERT_TRUE(connection.Write(i % 2 ? halfHeader : halfBody)) << i;
        fds.push_back(connection.Release());
    }
    EXPECT_TRUE(Serves());
    EXPECT_EQ(WaitUntilClosed(fds, std::chrono::seconds(90)), 0u);
    ASSERT_TRUE(server_.Running()) << Log();
    EXPECT_TRUE(Serves());
}

TEST_F(ConnectionLimitsTest, ThousandsOfHandshakesThatNeverFinishDoNotLockOthersOut) {
    std::vector<int> fds;
    for (size_t i = 0; i < kHalfOpen; ++i) {
        int fd = ConnectLoopback(server_.port());
        ASSERT_GE(fd, 0) << i;
        // Half of them begin a TLS record and stop.
        if (i % 2) {
            ASSERT_EQ(::send(fd, "\x16\x03\x01\x02", 4, MSG_NOSIGNAL), 4);
        }
        fds.push_back(fd);
    }
    EXPECT_TRUE(Serves());
    EXPECT_EQ(WaitUntilClosed(fds, std::chrono::seconds(120)), 0u);
    ASSERT_TRUE(server_.Running()) << Log();
    EXPECT_TRUE(Serves());
}

TEST_F(ConnectionLimitsTest, AClientThatTricklesIsCutOffAtTheIdleTimeout) {
    RawTls connection(server_.port(), server_.caFile());
    ASSERT_TRUE(connection.ok());
    ASSERT_TRUE(connection.Write("POST /api/maintenance HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Pad: "));
    // One byte at a time for far longer than the timeout, unless the server ends it first.
    bool cutOff = false;
    for (int i = 0; i < 600 && !cutOff; ++i) {
        cutOff = connection.WaitReadable(std::chrono::milliseconds(100));
        if (!cutOff) {
            ASSERT_TRUE(connection.Write("a")) << i;
        }
    }
    ASSERT_TRUE(cutOff);
    EXPECT_EQ(connection.ReadToEnd(), "");  // closed, not answered
    EXPECT_TRUE(server_.Running());
    EXPECT_TRUE(Serves());
}

TEST_F(ConnectionLimitsTest, RequestsOverTheLimitsGet413AndAnOrderlyClose) {
    const std::string start =
        "POST /api/Auth/Sign_in HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string body = "username=sales1&password=" + std::string(9 << 20, 'a');
    std::string chunked;
    for (size_t at = 0; at < body.size(); at += 1 << 16) {
        std::string chunk = body.substr(at, 1 << 16);
        std::ostringstream size;
        size << std::hex << chunk.size();
        chunked += size.str() + "\r\n" + chunk + "\r\n";
    }
    chunked += "0\r\n\r\n";
    struct Case {
        const char* name;
        std::string request;
    } cases[] = {
        {"declared length", start + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body},
        {"chunked", start + "Transfer-Encoding: chunked\r\n\r\n" + chunked},
        {"header", start + "X-Pad: " + std::string(20 << 10, 'h') + "\r\nContent-Length: 0\r\n\r\n"},
    };
    for (const auto& c : cases) {
        RawTls connection(server_.port(), server_.caFile());
        ASSERT_TRUE(connection.ok()) << c.name;
        // Sent whole, without waiting for an interim answer: the server must read it rather than reset.
        EXPECT_TRUE(connection.Write(c.request)) << c.name;
        std::string answer = connection.ReadToEnd();
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 413 ")) << c.name << ": " << answer.substr(0, 200);
        EXPECT_NE(answer.find("Connection: close"), std::string::npos) << c.name;
        EXPECT_TRUE(connection.cleanClose()) << c.name;
    }
    EXPECT_EQ(Log().find("Auth/Sign_in 200"), std::string::npos);
    EXPECT_TRUE(Serves());
}

}  // namespace
}  // namespace server_tests
