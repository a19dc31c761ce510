/*
 * Connects to a loopback port with plain sockets and OpenSSL, so that tests control single bytes,
 * descriptors and the way a connection ends. The RawTls constructor connects and shakes hands, and
 * sets ssl_ only if both succeed; Write, WaitReadable and ReadToEnd treat a null ssl_ as not
 * connected. Release hands the descriptor to the caller, who can pass it on to WaitUntilClosed.
 */
#include "RawTls.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

namespace server_tests {

namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point deadline) {
    // A deadline in the past must give 0, because poll() takes a negative timeout as waiting
    // forever.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(left, 0));
}

}  // namespace

bool RaiseDescriptorLimit(size_t wanted) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
    if (limit.rlim_cur >= wanted) return true;
    // Only the soft limit is raised, up to the hard one: with 1024 soft and 4096 hard, 2000 works
    // and 5000 returns false.
    if (limit.rlim_max < wanted) return false;
    limit.rlim_cur = wanted;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

int ConnectLoopback(uint16_t port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Takes ownership: fds is emptied and its descriptors are closed here in either case. The result
// is how many the peer had not closed in time.
size_t WaitUntilClosed(std::vector<int>& fds, std::chrono::seconds timeout) {
    auto deadline = Clock::now() + timeout;
    std::vector<pollfd> open;
    for (int fd : fds) open.push_back(pollfd{fd, POLLIN, 0});
    fds.clear();
    char sink[4096];
    while (!open.empty() && Clock::now() < deadline) {
        if (::poll(open.data(), open.size(), std::min(MillisecondsLeft(deadline), 1000)) < 0) break;
        for (auto& entry : open) {
            if (!entry.revents) continue;
            // Incoming data is thrown away so that the end of the stream behind it can be seen; 0
            // or a real error counts as closed.
            ssize_t got = ::recv(entry.fd, sink, sizeof sink, MSG_DONTWAIT);
            if (got > 0 || (got < 0 && errno == EAGAIN)) continue;
            ::close(entry.fd);
            // Only marked here, since erasing would upset the running loop.
            entry.fd = -1;
        }
        std::erase_if(open, [](const pollfd& entry) { return entry.fd < 0; });
        for (auto& entry : open) entry.revents = 0;
    }
    for (auto& entry : open) ::close(entry.fd);
    return open.size();
}

RawTls::RawTls(uint16_t port, const std::string& caFile) {
    // A write after the server closed must fail the call, not end the test process.
    std::signal(SIGPIPE, SIG_IGN);
    fd_ = ConnectLoopback(port);
    // Early returns leave what was acquired in the members, and the destructor frees it.
    if (fd_ < 0) return;
    context_ = SSL_CTX_new(TLS_client_method());
    if (!context_ || SSL_CTX_load_verify_locations(context_, caFile.c_str(), nullptr) != 1) return;
    SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
    SSL* ssl = SSL_new(context_);
    SSL_set_fd(ssl, fd_);
    SSL_set_tlsext_host_name(ssl, "127.0.0.1");
    if (SSL_connect(ssl) != 1) {
        SSL_free(ssl);
        return;
    }
    ssl_ = ssl;
}

RawTls::~RawTls() {
    if (ssl_) SSL_free(ssl_);
    if (context_) SSL_CTX_free(context_);
    // SSL_free leaves a descriptor set with SSL_set_fd open, so it is closed here, unless Release
    // has set fd_ to -1.
    if (fd_ >= 0) ::close(fd_);
}

int RawTls::Release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

bool RawTls::Write(std::string_view bytes) {
    while (ssl_ && !bytes.empty()) {
        // Pieces of at most 65536 bytes keep the length within int: 150000 bytes go out as 65536,
        // 65536 and 18928.
        int written =
            SSL_write(ssl_, bytes.data(), static_cast<int>(std::min<size_t>(bytes.size(), 1 << 16)));
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return ssl_ != nullptr;
}

bool RawTls::WaitReadable(std::chrono::milliseconds timeout) {
    if (!ssl_) return false;
    // Bytes OpenSSL has already decrypted no longer show on the socket, so poll() alone could miss
    // them.
    if (SSL_pending(ssl_) > 0) return true;
    pollfd entry{fd_, POLLIN, 0};
    return ::poll(&entry, 1, static_cast<int>(timeout.count())) > 0;
}

std::string RawTls::ReadToEnd(std::chrono::seconds timeout) {
    std::string received;
    cleanClose_ = false;
    if (!ssl_) return received;
    auto deadline = Clock::now() + timeout;
    char buffer[16 << 10];
    for (;;) {
        if (SSL_pending(ssl_) == 0) {
            pollfd entry{fd_, POLLIN, 0};
            if (::poll(&entry, 1, MillisecondsLeft(deadline)) <= 0) return received;
        }
        int got = SSL_read(ssl_, buffer, sizeof buffer);
        if (got > 0) {
            received.append(buffer, static_cast<size_t>(got));
            continue;
        }
        int error = SSL_get_error(ssl_, got);
        unsigned long reason = ERR_peek_last_error();
        // A close_notify, or an end of stream without one; a reset is neither.
        cleanClose_ =
            error == SSL_ERROR_ZERO_RETURN ||
            (error == SSL_ERROR_SSL && ERR_GET_REASON(reason) == SSL_R_UNEXPECTED_EOF_WHILE_READING);
        // The error queue belongs to the thread, and a leftover entry could distort the result of
        // a later SSL_get_error.
        ERR_clear_error();
        return received;
    }
}

}  // namespace server_tests
