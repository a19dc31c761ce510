/*
 * Runs a small WebSocket server over TLS on a thread of its own and plays a script to the clients
 * that connect. The constructor listens and starts the accept loop; a connection then gets a
 * coroutine that does the TLS handshake and the HTTP upgrade, sends the scripted frames, closes if
 * told to, and reads until the connection ends. What clients sent is gathered under one mutex, and
 * the accessors copy it out for the test's thread. SetScript has to come before the client
 * connects.
 */
#include "platform/websocket/TestPeer.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

namespace {
// Errors come back as values, not exceptions, so a lost client ends its coroutine with a plain
// co_return and Serve still reaches its count.
constexpr auto kUseTuple = net::as_tuple(net::use_awaitable);
using WsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
}  // namespace

// The coroutines use the state through `this`; it outlives them, as they end with its I/O context.
struct TestPeer::State {
    // Declared before the I/O context, and so destroyed after it: unfinished coroutines are
    // destroyed with that context, and their streams use this TLS context.
    ssl::context tls{ssl::context::tls_server};
    net::io_context io{1};
    tcp::acceptor acceptor{io};
    std::thread thread;

    mutable std::mutex mutex;
    PeerScript script;
    std::vector<std::string> targets;
    std::vector<std::string> authorizations;
    std::vector<std::string> received;
    std::vector<uint16_t> closeCodes;
    size_t ended = 0;

    // Returns by value, so a list is copied out while the lock is held. The mutex is not
    // recursive: f must not call Locked again.
    template <class F>
    auto Locked(F f) const {
        std::lock_guard lock(mutex);
        return f();
    }

    net::awaitable<void> Accept() {
        for (;;) {
            auto [error, socket] = co_await acceptor.async_accept(kUseTuple);
            if (error) co_return;
            net::co_spawn(io, Serve(std::move(socket)), net::detached);
        }
    }

    net::awaitable<void> Serve(tcp::socket socket) {
        auto ws = std::make_unique<WsStream>(std::move(socket), tls);
        // Copied here, so SetScript changes later connections and leaves this one alone.
        PeerScript plan = Locked([&] { return script; });
        auto [tlsError] = co_await ws->next_layer().async_handshake(ssl::stream_base::server, kUseTuple);
        if (!tlsError) {
            beast::flat_buffer buffer;
            http::request<http::empty_body> request;
            auto [readError, n] = co_await http::async_read(ws->next_layer(), buffer, request, kUseTuple);
            (void)n;
            if (!readError) {
                auto [acceptError] = co_await ws->async_accept(request, kUseTuple);
                if (!acceptError) {
                    Locked([&] {
                        targets.emplace_back(request.target());
                        authorizations.emplace_back(request[http::field::authorization]);
                        return 0;
                    });
                    co_await Talk(*ws, plan);
                }
            }
        }
        // Reached on failed handshakes too, as the steps above nest and do not return.
        Locked([&] { return ++ended; });
    }

    net::awaitable<void> Talk(WsStream& ws, const PeerScript& plan) {
        for (const std::string& frame : plan.sendOnOpen) {
            auto [error, n] = co_await ws.async_write(net::buffer(frame), kUseTuple);
            (void)n;
            if (error) co_return;
        }
        if (plan.closeWith) {
            co_await ws.async_close(websocket::close_reason(*plan.closeWith), kUseTuple);
            // Reading on lets the client's answer complete the handshake.
        }
        beast::flat_buffer buffer;
        for (;;) {
            // A read appends to the buffer, so the last message has to go first.
            buffer.clear();
            auto [error, n] = co_await ws.async_read(buffer, kUseTuple);
            (void)n;
            if (error) {
                // A code is noted when the client began the close; with a scripted 1008 the
                // client's answer is left out. A connection that just drops gives another error
                // and leaves no code.
                if (error == websocket::error::closed && !plan.closeWith)
                    Locked([&] {
                        closeCodes.push_back(ws.reason().code);
                        return 0;
                    });
                co_return;
            }
            std::string text = beast::buffers_to_string(buffer.data());
            Locked([&] {
                received.push_back(text);
                return 0;
            });
            if (plan.echo) {
                ws.text(ws.got_text());
                auto [writeError, m] = co_await ws.async_write(net::buffer(text), kUseTuple);
                (void)m;
                if (writeError) co_return;
            }
        }
    }
};

TestPeer::TestPeer(const std::string& certificateFile, const std::string& keyFile, const std::string& address)
    : state_(std::make_shared<State>()) {
    state_->tls.use_certificate_chain_file(certificateFile);
    state_->tls.use_private_key_file(keyFile, ssl::context::pem);
    // Port 0 lets the system pick a free one, which port() reads back.
    tcp::endpoint endpoint(net::ip::make_address(address), 0);
    state_->acceptor.open(endpoint.protocol());
    state_->acceptor.set_option(net::socket_base::reuse_address(true));
    state_->acceptor.bind(endpoint);
    state_->acceptor.listen();
    // Queued before the thread starts, because run() returns at once when there is no work.
    net::co_spawn(state_->io, state_->Accept(), net::detached);
    state_->thread = std::thread([state = state_.get()] { state->io.run(); });
}

// The thread uses the state through a raw pointer, so it is joined before the state can go; stop()
// makes run() return even with clients still connected.
TestPeer::~TestPeer() {
    state_->io.stop();
    state_->thread.join();
}

uint16_t TestPeer::port() const { return state_->acceptor.local_endpoint().port(); }

void TestPeer::SetScript(PeerScript script) {
    state_->Locked([&] {
        state_->script = std::move(script);
        return 0;
    });
}

std::vector<std::string> TestPeer::Targets() const {
    return state_->Locked([&] { return state_->targets; });
}
std::vector<std::string> TestPeer::Authorizations() const {
    return state_->Locked([&] { return state_->authorizations; });
}
std::vector<std::string> TestPeer::Received() const {
    return state_->Locked([&] { return state_->received; });
}
std::vector<uint16_t> TestPeer::CloseCodes() const {
    return state_->Locked([&] { return state_->closeCodes; });
}
size_t TestPeer::Ended() const {
    return state_->Locked([&] { return state_->ended; });
}

bool TestPeer::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A last look, for a condition that came true during the final sleep.
    return done();
}

}  // namespace testing_support
