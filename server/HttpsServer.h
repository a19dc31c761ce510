#pragma once
// The TLS listeners on loopback ports and the I/O threads they share. Each HTTPS listener hands every
// complete request to its handler, which may be called from several threads at once (each connection runs
// on a strand of its own, so its timer and its reads never race); the live channel
// (LiveServer) runs on the same threads and certificate. Only this file pair and LiveServer.cpp include the
// network library, because each source that does costs most of a minute to compile.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "HttpExchange.h"
#include "engine/Result.h"

namespace backend {

struct NetContext;

struct HttpsServerConfig {
    std::string certificateFile;   // PEM chain of the server certificate
    std::string privateKeyFile;    // PEM key of the server certificate
    size_t bodyLimit = 8 << 20;    // larger bodies are refused with HTTP 413
    size_t headerLimit = 8 << 10;  // so are larger headers
    std::chrono::seconds handshakeTimeout{10};
    std::chrono::seconds idleTimeout{30};  // for a whole request to arrive, and between requests
    int threads = 4;
};

class HttpsServer {
public:
    explicit HttpsServer(HttpsServerConfig config);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    // Loads the certificate (once) and binds 127.0.0.1:port (0 picks a free one) for `handler`; gives the
    // port that is listened on. May be called for several listeners before RunUntilSignal().
    engine::Result<uint16_t> Listen(uint16_t port, HttpHandler handler);
    // Serves until SIGTERM or SIGINT arrives or Stop() is called, then closes the listeners and returns.
    void RunUntilSignal();
    void Stop();

    // The I/O context and TLS context, for the other listeners of the network layer.
    NetContext& context();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace backend
