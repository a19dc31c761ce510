/*
 * Runs a small HTTP/1.1 server on the loopback address and misbehaves on request. The acceptor
 * thread gives each connection to a thread running Serve, which loops: read a request, record it,
 * ask the current plan for a reply, then send, cut, trickle or drop it. mutex_ guards the plan,
 * the recorded requests, the open descriptors and the connection threads, while the atomic down_
 * ends the loops of both kinds of thread. down_ is never reset, so a server that went down comes
 * back only as a new FaultServer.
 */
#include "robustness/FaultServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>

namespace robustness_test {
namespace {

using namespace std::chrono_literals;

// Every wait polls this often, so that stopping and going down are noticed quickly.
constexpr int kPollMilliseconds = 10;

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

}  // namespace

std::string ReceivedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (Lower(key) == Lower(name)) return value;
    return "";
}

// Walks the "&"-separated pairs; the first match wins, and only the value is decoded, not the
// name. With the body "a=1&b=2" and the name "b", the first pair ends at 3, the next starts at 4
// and gives "2".
std::string ReceivedRequest::FormField(const std::string& name) const {
    size_t at = 0;
    while (at <= body.size()) {
        size_t end = body.find('&', at);
        if (end == std::string::npos) end = body.size();
        std::string pair = body.substr(at, end - at);
        // Including the "=" keeps the name "id" from matching a field such as "id_order".
        if (pair.rfind(name + "=", 0) == 0) return FormDecoded(pair.substr(name.size() + 1));
        at = end + 1;
    }
    return "";
}

std::string FormDecoded(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // "a%2Bb" becomes "a+b": the escape yields a literal plus that is not turned into a space.
        // A "%" with fewer than two characters after it is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

FaultReply FaultReply::Answer(int status, const std::string& contentType, const std::string& body) {
    FaultReply reply;
    reply.bytes = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) +
                  "\r\nContent-Type: " + contentType + "\r\nContent-Length: " + std::to_string(body.size()) +
                  "\r\n\r\n" + body;
    return reply;
}

FaultReply FaultReply::CloseMidBody(const std::string& body) {
    FaultReply reply = Json(body);
    reply.kind = Kind::CloseMidBody;
    // Counted from the end, so the status line and headers go out whole. The half rounds down: a
    // body of 5 bytes loses 2 and sends 3, while Content-Length still promises 5.
    reply.cut = reply.bytes.size() - body.size() / 2;
    return reply;
}

FaultReply FaultReply::Trickle(const std::string& body, std::chrono::milliseconds perByte) {
    FaultReply reply = Json(body);
    reply.kind = Kind::Trickle;
    reply.perByte = perByte;
    return reply;
}

// On any failed step port_ stays 0, which ok() reports, and no acceptor thread is started.
FaultServer::FaultServer(Plan plan, uint16_t port) : plan_(std::move(plan)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return;
    // The connections of a server that went down on this port may still linger in TIME_WAIT.
    int reuse = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(listener_);
        listener_ = -1;
        return;
    }
    // Read back through getsockname, because binding to port 0 lets the kernel pick the number.
    port_ = ntohs(address.sin_port);
    // Set before the thread starts, so that AcceptLoop's final false cannot be overwritten and
    // GoDown has something to wait for.
    listening_ = true;
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

FaultServer::~FaultServer() {
    stopping_ = true;
    GoDown();
    // Once the acceptor has ended, no further connection thread can be added, so the swap below
    // takes them all.
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    // Joined without the lock, since a finishing Serve needs mutex_ in Track.
    for (auto& thread : connections) thread.join();
    if (listener_ >= 0) ::close(listener_);
}

std::string FaultServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

void FaultServer::SetPlan(Plan plan) {
    std::lock_guard lock(mutex_);
    plan_ = std::move(plan);
}

std::vector<ReceivedRequest> FaultServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<ReceivedRequest> FaultServer::ReceivedAt(const std::string& prefix) const {
    std::vector<ReceivedRequest> found;
    // Received returns a copy, so the comparison runs without holding the lock.
    for (auto& request : Received())
        if (request.target.starts_with(prefix)) found.push_back(request);
    return found;
}

void FaultServer::GoDown() {
    down_ = true;
    {
        std::lock_guard lock(mutex_);
        // Only shut down, not closed: this wakes a thread blocked on the socket, while Serve keeps
        // ownership of the descriptor and closes it.
        for (int connection : open_) ::shutdown(connection, SHUT_RDWR);
    }
    // The acceptor closes the listener; a caller may rely on refusals from the moment this returns.
    for (int i = 0; i < 500 && listening_; ++i) std::this_thread::sleep_for(1ms);
}

void FaultServer::AcceptLoop() {
    while (!down_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMilliseconds) <= 0) continue;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        // Called before the lock is taken, because Track locks the same non-recursive mutex.
        Track(connection, true);
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, connection] { Serve(connection); });
    }
    ::close(listener_);
    // Keeps the destructor from closing the descriptor again. listening_ is cleared last, so
    // GoDown sees it only after the socket is closed.
    listener_ = -1;
    listening_ = false;
}

void FaultServer::Track(int connection, bool open) {
    std::lock_guard lock(mutex_);
    if (open)
        open_.push_back(connection);
    else
        std::erase(open_, connection);
}

void FaultServer::Serve(int connection) {
    // Lives as long as the connection, since one read may also bring in the start of the next
    // request.
    std::string buffer;
    ReceivedRequest request;
    bool keepOpen = true;
    while (keepOpen && !down_ && ReadRequest(connection, buffer, request)) {
        Plan plan;
        {
            // The plan is copied and called outside the lock, so it may itself use SetPlan or
            // Received. A replaced plan applies from the next request read.
            std::lock_guard lock(mutex_);
            received_.push_back(request);
            plan = plan_;
        }
        FaultReply reply = plan ? plan(request) : FaultReply::Answer(404, "text/plain", "no plan");
        switch (reply.kind) {
            case FaultReply::Kind::Answer:
                keepOpen = Write(connection, reply.bytes, 0ms);
                break;
            case FaultReply::Kind::Trickle:
                keepOpen = Write(connection, reply.bytes, reply.perByte);
                break;
            case FaultReply::Kind::CloseMidBody:
                Write(connection, reply.bytes.substr(0, reply.cut), 0ms);
                keepOpen = false;
                break;
            case FaultReply::Kind::Drop:
                keepOpen = false;
                break;
            case FaultReply::Kind::GoDown:
                // Untracked before closing, so GoDown cannot shut down a reused descriptor number.
                // The return skips the common cleanup, which would close it twice.
                Track(connection, false);
                ::close(connection);
                GoDown();
                return;
        }
    }
    Track(connection, false);
    ::close(connection);
}

bool FaultServer::ReadRequest(int connection, std::string& buffer, ReceivedRequest& request) {
    // Appends one chunk to the buffer; false means the peer closed, the read failed or the server
    // is going down.
    auto fill = [&] {
        while (!down_) {
            pollfd waiting{connection, POLLIN, 0};
            int ready = ::poll(&waiting, 1, kPollMilliseconds);
            if (ready == 0) continue;
            if (ready < 0 && errno == EINTR) continue;
            char chunk[4096];
            ssize_t n = ready < 0 ? -1 : ::recv(connection, chunk, sizeof chunk, 0);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(n));
            return true;
        }
        return false;
    };
    size_t headEnd;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos)
        if (!fill()) return false;
    std::string head = buffer.substr(0, headEnd);
    buffer.erase(0, headEnd + 4);

    // Serve reuses the same object, so the previous request's headers must go.
    request = {};
    size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    size_t space = first.find(' ');
    request.method = first.substr(0, space);
    // The target lies between the first and last space: in "GET /a HTTP/1.1" these are at 3 and 6,
    // giving 2 characters from 4.
    request.target = first.substr(space + 1, first.rfind(' ') - space - 1);
    size_t contentLength = 0;
    // `at` stands on the line break before the next header; it becomes npos after the last one,
    // which has no break of its own.
    for (size_t at = lineEnd; at != std::string::npos && at < head.size();) {
        size_t start = at + 2;
        size_t end = head.find("\r\n", start);
        std::string line = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (size_t colon = line.find(':'); colon != std::string::npos) {
            std::string value = line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            request.headers.emplace_back(line.substr(0, colon), value);
            if (Lower(line.substr(0, colon)) == "content-length") contentLength = std::stoul(value);
        }
        at = end;
    }
    while (buffer.size() < contentLength)
        if (!fill()) return false;
    request.body = buffer.substr(0, contentLength);
    // Anything beyond the body stays for the next call.
    buffer.erase(0, contentLength);
    return true;
}

bool FaultServer::Write(int connection, const std::string& bytes, std::chrono::milliseconds perByte) {
    size_t step = perByte.count() > 0 ? 1 : bytes.size();
    for (size_t at = 0; at < bytes.size();) {
        if (down_) return false;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process. A partial send just advances `at`.
        ssize_t n = ::send(connection, bytes.data() + at, std::min(step, bytes.size() - at), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;  // the client went away, which is how an aborted request ends
        at += static_cast<size_t>(n);
        if (perByte.count() > 0) std::this_thread::sleep_for(perByte);
    }
    return true;
}

}  // namespace robustness_test
