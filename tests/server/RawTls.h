#pragma once
// Sockets below any HTTP client, for tests of how the server treats connections: many at once, half-sent
// requests, a TLS handshake that never starts, a client that trickles. Blocking OpenSSL over plain
// descriptors; every wait is bounded.

#include <openssl/ssl.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace server_tests {

// Raises this process's descriptor limit to at least `wanted`; false when the system does not allow it.
bool RaiseDescriptorLimit(size_t wanted);

// A TCP connection to 127.0.0.1:port, or -1.
int ConnectLoopback(uint16_t port);

// Waits until the server has closed every one of `fds` (reading and discarding what arrives); the number
// still open when `timeout` passed. Closes the descriptors.
size_t WaitUntilClosed(std::vector<int>& fds, std::chrono::seconds timeout);

class RawTls {
public:
    // Connects and completes the handshake against `caFile`; ok() tells whether it worked.
    RawTls(uint16_t port, const std::string& caFile);
    ~RawTls();
    RawTls(const RawTls&) = delete;
    RawTls& operator=(const RawTls&) = delete;

    bool ok() const { return ssl_ != nullptr; }
    bool Write(std::string_view bytes);
    // Whether the server sent something (or closed) within `timeout`.
    bool WaitReadable(std::chrono::milliseconds timeout);
    // Everything the server sends until it closes or `timeout` passes. cleanClose() then tells whether it
    // ended with a TLS close or a plain end of stream rather than a reset or the timeout.
    std::string ReadToEnd(std::chrono::seconds timeout = std::chrono::seconds(30));
    bool cleanClose() const { return cleanClose_; }
    // Hands the descriptor over (for WaitUntilClosed) without closing it.
    int Release();

private:
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    int fd_ = -1;
    bool cleanClose_ = false;
};

}  // namespace server_tests
