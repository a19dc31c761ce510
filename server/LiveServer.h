#pragma once
// The live channel: WebSocket over TLS on its own loopback port, "wss://127.0.0.1:P/?id=USER" with that
// user's session token, on the I/O threads and certificate of an HttpsServer. Each text frame is judged by
// LiveEnvelope; a relayed message goes to every other open connection. A connection that dies, stalls or
// stops reading affects only itself: every connection has its own bounded write queue and idle timeout.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Result.h"

namespace backend {

class HttpsServer;
class LiveRelay;

struct LiveServerConfig {
    uint16_t port = 0;                          // 0 picks a free port
    size_t messageLimit = 64 << 10;             // a larger message closes the connection (code 1009)
    size_t queueLimit = 1 << 20;                // bytes waiting for one slow reader before it is dropped
    std::chrono::seconds idleTimeout{60};       // silence (pings unanswered) after which a peer is dropped
    std::chrono::seconds handshakeTimeout{10};  // for the TLS handshake and the upgrade request
    // The user of a valid session token; the upgrade must carry one ("Authorization: Bearer TOKEN") for
    // the `id` it opens, unless tokenless upgrades are allowed and it carries none.
    std::function<std::optional<std::string>(std::string_view)> userOfToken;
    bool allowTokenless = false;
    LiveRelay* relay = nullptr;  // to other instances; must outlive the LiveServer
};

class LiveServer {
public:
    LiveServer(HttpsServer& host, LiveServerConfig config);
    ~LiveServer();
    LiveServer(const LiveServer&) = delete;
    LiveServer& operator=(const LiveServer&) = delete;

    // Binds 127.0.0.1 and starts accepting; gives the port. The certificate must already be loaded by a
    // Listen() of the host.
    engine::Result<uint16_t> Listen();

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace backend
