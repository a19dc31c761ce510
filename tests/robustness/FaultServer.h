#pragma once
// A plain-HTTP back-end of the tests' own on a free 127.0.0.1 port, answering each request the way its plan
// says: a whole answer, part of an answer and then a closed connection, an answer trickled out byte by byte,
// no answer at all, or going down altogether (no answer, every connection closed, connections refused from
// then on). It records every request it read, so a test can also see what should never have arrived. One
// thread accepts and each connection has a thread of its own; the destructor stops and joins them all.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace robustness_test {

struct ReceivedRequest {
    std::string method;
    std::string target;  // "/api/order/send_pesanan"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // The value of the header `name` (any letter case); empty when it was not sent.
    std::string Header(const std::string& name) const;
    // The value of the form-encoded body's field `name`, decoded; empty when there is none.
    std::string FormField(const std::string& name) const;
};

// A form-encoded text decoded: "%XX" escapes and "+" for a space.
std::string FormDecoded(const std::string& text);

struct FaultReply {
    enum class Kind { Answer, CloseMidBody, Trickle, Drop, GoDown };

    Kind kind = Kind::Answer;
    std::string bytes;                    // the whole answer: status line, headers and body
    size_t cut = 0;                       // CloseMidBody: how many bytes go out before the close
    std::chrono::milliseconds perByte{};  // Trickle: the pause after each byte

    // An answer with a Content-Length for `body`.
    static FaultReply Answer(int status, const std::string& contentType, const std::string& body);
    static FaultReply Json(const std::string& body) { return Answer(200, "application/json", body); }
    // The answer to `body` cut off halfway through the body.
    static FaultReply CloseMidBody(const std::string& body);
    static FaultReply Trickle(const std::string& body, std::chrono::milliseconds perByte);
    static FaultReply Drop() { return Of(Kind::Drop); }
    static FaultReply GoDown() { return Of(Kind::GoDown); }

private:
    static FaultReply Of(Kind kind) {
        FaultReply reply;
        reply.kind = kind;
        return reply;
    }
};

class FaultServer {
public:
    using Plan = std::function<FaultReply(const ReceivedRequest&)>;

    // On `port` when given (to come back up where a server went down), else on a free one.
    explicit FaultServer(Plan plan, uint16_t port = 0);
    ~FaultServer();
    FaultServer(const FaultServer&) = delete;
    FaultServer& operator=(const FaultServer&) = delete;

    bool ok() const { return port_ != 0; }
    uint16_t port() const { return port_; }
    // "http://127.0.0.1:PORT", without a trailing "/".
    std::string baseUrl() const;

    void SetPlan(Plan plan);
    std::vector<ReceivedRequest> Received() const;
    // The requests read so far whose target starts with `prefix`.
    std::vector<ReceivedRequest> ReceivedAt(const std::string& prefix) const;
    // Stops listening and closes every open connection; returns once new connections are refused.
    void GoDown();

private:
    void AcceptLoop();
    void Serve(int connection);
    bool ReadRequest(int connection, std::string& buffer, ReceivedRequest& request);
    bool Write(int connection, const std::string& bytes, std::chrono::milliseconds perByte);
    void Track(int connection, bool open);

    mutable std::mutex mutex_;
    Plan plan_;
    std::vector<ReceivedRequest> received_;
    std::vector<int> open_;
    std::vector<std::thread> connections_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> down_{false};
    std::atomic<bool> listening_{false};
    int listener_ = -1;
    uint16_t port_ = 0;
    std::thread acceptor_;  // last: it starts once everything above is ready
};

}  // namespace robustness_test
