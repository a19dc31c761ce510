#pragma once
// The WebSocket service on Boost.Beast over OpenSSL. One I/O thread, started with the first connection,
// runs every connection; each keeps one write outstanding and its frames in order. A connection pings its
// peer when it falls quiet and gives up when the peer stays silent for the idle timeout, so a half-dead
// link is noticed. Nothing else in the app includes Beast: it is all in BeastWebSocket.cpp.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/websocket/WebSocket.h"

namespace platform {

struct BeastWebSocketOptions {
    std::string caFile;                          // empty: the system's trusted certificates
    std::chrono::seconds openTimeout{15};        // resolve, connect, TLS and upgrade together
    std::chrono::seconds idleTimeout{30};        // a ping goes out after half of it
    size_t maxMessageBytes = 16u << 20;          // a larger incoming message closes the connection (TooBig)
    std::chrono::milliseconds closeGrace{1000};  // how long the destructor lets open connections close
};

class BeastWebSocket : public WebSocket {
public:
    explicit BeastWebSocket(BeastWebSocketOptions options = {});
    // Closes what is still open (normal closure), waiting at most closeGrace, then stops the I/O thread.
    ~BeastWebSocket() override;  // NOLINT(bugprone-exception-escape): see the definition
    BeastWebSocket(const BeastWebSocket&) = delete;
    BeastWebSocket& operator=(const BeastWebSocket&) = delete;

    std::shared_ptr<WebSocketConnection> Connect(const std::string& url,
                                                 const std::string& authorization = {}) override;
    void FrameBegin() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
