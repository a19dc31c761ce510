#pragma once
// A WebSocket-over-TLS server of the tests' own on a loopback address: it records what clients send and
// how they close, and plays a small script to each client it accepts (frames to send at once, a close
// code to end with, or echoing). It lets tests show what the reference back-end never does: malformed
// frames, a peer that closes with a code, a certificate for another address. Beast lives only in its .cpp.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct PeerScript {
    std::vector<std::string> sendOnOpen;  // sent right after the upgrade, in order
    std::optional<uint16_t> closeWith{};  // then the peer closes with this code
    bool echo = false;                    // every received text goes back to its sender
};

class TestPeer {
public:
    // Listens on `address` (a free port) with the certificate chain and key in PEM files.
    TestPeer(const std::string& certificateFile, const std::string& keyFile,
             const std::string& address = "127.0.0.1");
    ~TestPeer();
    TestPeer(const TestPeer&) = delete;
    TestPeer& operator=(const TestPeer&) = delete;

    uint16_t port() const;
    // Applies to connections accepted from now on.
    void SetScript(PeerScript script);

    // Upgrades completed so far, and the request target ("/?id=...") of each.
    std::vector<std::string> Targets() const;
    // The Authorization header of each completed upgrade; "" where it had none.
    std::vector<std::string> Authorizations() const;
    // Every text received, from all connections, in arrival order.
    std::vector<std::string> Received() const;
    // The close code of each connection that a client closed with a close frame.
    std::vector<uint16_t> CloseCodes() const;
    // Connections that ended, whichever way.
    size_t Ended() const;

    // Polls `done` until it holds or `timeout` passes; whether it held.
    static bool WaitFor(const std::function<bool()>& done,
                        std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace testing_support
