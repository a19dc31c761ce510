#pragma once
// A WebSocket-over-TLS client for the live-channel tests, verified against the server's CA. Every call runs
// its own I/O until it completes or its deadline passes, so a silent server fails a test instead of hanging
// it. It can also misbehave on purpose: raw bytes under the WebSocket layer, an abrupt reset.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace server_tests {

class LiveClient {
public:
    LiveClient(std::string host, const std::string& caFile);  // host "127.0.0.1:P"
    ~LiveClient();
    LiveClient(const LiveClient&) = delete;
    LiveClient& operator=(const LiveClient&) = delete;

    // Opens `target` ("/?id=USER"), with "Authorization: Bearer TOKEN" when a token is given; empty on
    // success, else what failed. refusalStatus() then has the HTTP status of a refused upgrade.
    std::string Open(const std::string& target, const std::string& sessionToken = {});
    bool Send(const std::string& text);
    bool SendBinary(const std::string& bytes);
    // The next message; nullopt when none arrives in time or the connection is gone (closed() tells).
    std::optional<std::string> Receive(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Bytes written straight into the TLS stream, for a peer that breaks off in the middle of a frame.
    bool SendRaw(const std::string& bytes);
    // Drops the connection with a TCP reset: no close frame, no TLS close.
    void Reset();

    unsigned refusalStatus() const { return refusalStatus_; }
    bool closed() const { return closed_; }

private:
    struct State;
    std::unique_ptr<State> state_;
    unsigned refusalStatus_ = 0;
    bool closed_ = false;
};

}  // namespace server_tests
