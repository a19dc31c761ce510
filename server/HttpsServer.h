#pragma once
// The HTTPS listener on a loopback port. It owns the I/O threads; every complete request is handed to one
// handler, which may be called from several threads at once. This is the only file pair that includes the
// network library, because each source that does costs most of a minute to compile.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "HttpExchange.h"
#include "engine/Result.h"

namespace backend {

struct HttpsServerConfig {
    std::string certificateFile;  // PEM chain of the server certificate
    std::string privateKeyFile;   // PEM key of the server certificate
    uint16_t port = 0;            // 0 picks a free port
    size_t bodyLimit = 8 << 20;   // larger bodies are refused with HTTP 413
    int threads = 4;
};

class HttpsServer {
public:
    HttpsServer(HttpsServerConfig config, HttpHandler handler);
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    // Loads the certificate and binds 127.0.0.1; gives the port that is listened on.
    engine::Result<uint16_t> Listen();
    // Serves until SIGTERM or SIGINT arrives or Stop() is called, then closes the listener and returns.
    void RunUntilSignal();
    void Stop();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace backend
