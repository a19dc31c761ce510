#pragma once
// A TCP socket on a free 127.0.0.1 port for transport tests. Refusing: bound but not listening, so every
// connection to it is refused. Listening: the kernel completes a client's handshake and the client then
// waits for whatever the test does, which is nothing or a canned plain-HTTP answer.

#include <chrono>
#include <cstdint>
#include <string>

namespace platform_tests {

class LoopbackSocket {
public:
    enum class Mode { Refusing, Listening };

    explicit LoopbackSocket(Mode mode);
    ~LoopbackSocket();
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    bool ok() const { return port_ != 0; }
    uint16_t port() const { return port_; }
    std::string url(const std::string& scheme, const std::string& path) const;

    // Takes a waiting connection without blocking (it replaces the one before); whether one is open.
    bool TryAccept();
    // Once a whole request head has arrived on the open connection, writes `answer` and returns true.
    bool TryAnswer(const std::string& answer);
    int connectionsAccepted() const { return accepted_; }
    // Whether the client closed the open connection within `limit` (what it sent first is skipped).
    bool PeerClosedWithin(std::chrono::milliseconds limit);

private:
    int listener_ = -1;
    int connection_ = -1;
    int accepted_ = 0;
    uint16_t port_ = 0;
    std::string received_;
};

}  // namespace platform_tests
