/*
 * Plays the server side of a transport test from the test's own thread: the sockets are
 * non-blocking, so a test calls the Try methods repeatedly until they succeed. One client
 * connection is held at a time, and request bytes gather in a buffer across calls until a head is
 * complete. The constructor reports failure by leaving the port at zero.
 */
#include "http/LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace platform_tests {

LoopbackSocket::LoopbackSocket(Mode mode) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener_ < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port in the address is zero, so the kernel picks a free one and getsockname reads it
    // back.
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    if (mode == Mode::Listening && ::listen(listener_, 8) != 0) return;
    if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return;
    port_ = ntohs(address.sin_port);
}

LoopbackSocket::~LoopbackSocket() {
    if (connection_ >= 0) ::close(connection_);
    if (listener_ >= 0) ::close(listener_);
}

std::string LoopbackSocket::url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
}

bool LoopbackSocket::TryAccept() {
    int next = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (next >= 0) {
        if (connection_ >= 0) ::close(connection_);
        connection_ = next;
        // Bytes of the previous client must not count towards the new one's request head.
        received_.clear();
        ++accepted_;
    }
    return connection_ >= 0;
}

bool LoopbackSocket::TryAnswer(const std::string& answer) {
    if (!TryAccept()) return false;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(connection_, buffer, sizeof buffer, 0)) > 0;) received_.append(buffer, n);
    size_t end = received_.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    // Only the head is removed, so bytes read past it stay for the next call.
    received_.erase(0, end + 4);
    return ::send(connection_, answer.data(), answer.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(answer.size());
}

bool LoopbackSocket::PeerClosedWithin(std::chrono::milliseconds limit) {
    if (connection_ < 0) return false;
    auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[4096];
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd watch{connection_, POLLIN, 0};
        // Short waits of 10 ms let the loop look at the deadline again.
        if (::poll(&watch, 1, 10) <= 0) continue;
        ssize_t n = ::recv(connection_, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) return true;  // end of stream or reset
    }
    return false;
}

}  // namespace platform_tests
