#pragma once
// A plain-HTTP stand-in for the reference back-end on a free 127.0.0.1 port that forwards each request to the
// real back-end (HTTPS, verified against its CA) and then does with the real answer what its plan says: pass
// it on, cut it off halfway through the body, hold it back until released (past any client's limit), or put
// a 500, a login page or garbage in its place. A captive portal answers its login page without forwarding.
// The proxy can go down (connections refused) and come back up on the same port, and it can strip
// client_request_id from the forms it forwards to play a back-end that ignores the field. It records what
// arrived and what went on to the back-end, with the back-end's answer. Bodies go on byte for byte with the
// client's headers (Content-Type and Authorization among them); an answer goes back with its status,
// Content-Type and body, without the back-end's other headers.
//
// It is a FaultServer whose plan forwards: the sockets, the thread per connection, going down and the
// cut-off answers are FaultServer's; this adds the forwarding and the faults on top of real answers.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "fixtures/FaultServer.h"

namespace robustness_test {

struct ProxyFault {
    enum class Kind { Pass, CutMidBody, Hold, Error500, LoginPage, Garbage };

    Kind kind = Kind::Pass;
    bool forward = true;  // false: the back-end never sees the request

    static ProxyFault Pass() { return {}; }
    // The back-end processes the request; the client gets `kind` instead of its answer.
    static ProxyFault After(Kind kind) { return {kind, true}; }
    // A login page in place of the back-end, which never sees the request.
    static ProxyFault Portal() { return {Kind::LoginPage, false}; }
};

struct ForwardedRequest {
    ReceivedRequest request;  // as the back-end got it
    long status = 0;          // the back-end's answer; 0 when it could not be reached
    std::string contentType;
    std::string body;
};

class FaultProxy {
public:
    using Plan = std::function<ProxyFault(const ReceivedRequest&)>;

    // `backEndUrl` is "https://127.0.0.1:PORT" without a trailing "/". Every request passes until SetPlan.
    FaultProxy(std::string backEndUrl, std::string caFile);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    bool ok() const { return server_ && server_->ok(); }
    uint16_t port() const { return port_; }
    // "http://127.0.0.1:PORT", without a trailing "/".
    std::string baseUrl() const;

    void SetPlan(Plan plan);
    // `fault` for the first `times` requests whose target is `target`; every other request passes.
    static Plan At(std::string target, ProxyFault fault, int times = 1);
    // From now on, forwarded forms go without their client_request_id field.
    void StripRequestId(bool strip);

    std::vector<ReceivedRequest> Received() const;  // every request that arrived, as it arrived
    std::vector<ForwardedRequest> Forwarded() const;
    // The forwarded requests whose target starts with `prefix`.
    std::vector<ForwardedRequest> ForwardedAt(const std::string& prefix) const;
    // How many answers are being held back right now.
    size_t Held() const;
    // Sends every held answer on (to a client that may be long gone).
    void ReleaseHeld();

    // Refuses connections from the return on; held answers are dropped.
    void GoDown();
    // Listens again on the same port; false when that failed.
    bool ComeUp();

private:
    FaultReply Respond(const ReceivedRequest& request);
    ForwardedRequest Forward(ReceivedRequest request) const;

    const std::string backEndUrl_;
    const std::string caFile_;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    Plan plan_;
    bool strip_ = false;
    bool stopping_ = false;
    size_t held_ = 0;
    uint64_t releases_ = 0;
    std::vector<ReceivedRequest> received_;
    std::vector<ForwardedRequest> forwarded_;
    uint16_t port_ = 0;
    std::unique_ptr<FaultServer> server_;  // last: its threads call Respond
};

}  // namespace robustness_test
