/*
 * Serves HTTP over TLS with Boost.Asio coroutines. Listen() binds a port and starts an accept
 * loop, which spawns one serving coroutine per connection on a strand of its own. That coroutine
 * does the handshake, then reads a request, copies it into a plain HttpRequest, waits for the
 * handler's reply and writes it, until an error, a timeout or a request without keep-alive ends
 * it. The loops share the I/O context, TLS context and settings in State, and advance only while a
 * thread runs that context, as RunUntilSignal() does.
 */
#include "HttpsServer.h"

#include <array>
#include <atomic>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <iostream>
#include <list>
#include <optional>
#include <thread>
#include <vector>

#include "NetContext.h"

namespace backend {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
using tcp = boost::asio::ip::tcp;

namespace {

// Errors come back as the first tuple element instead of being thrown, so a lost connection is
// handled by ordinary branches and LogFailure sees only what those branches do not cover.
constexpr auto kUseTuple = net::as_tuple(net::use_awaitable);

using TlsStream = beast::ssl_stream<beast::tcp_stream>;

http::response<http::string_body> ToBeast(const HttpResponse& answer, unsigned version, bool keepAlive) {
    http::response<http::string_body> res{static_cast<http::status>(answer.status), version};
    res.set(http::field::server, "fieldsales-server");
    res.set(http::field::content_type, answer.contentType);
    // set() replaces a field of the same name, so a handler's header wins over the two above, and
    // the last of two equal names is the one sent.
    for (auto& [name, value] : answer.headers) res.set(name, value);
    res.keep_alive(keepAlive);
    res.body() = answer.body;
    // Derives Content-Length from the body, so it has to follow the assignment; on a connection
    // that stays open the client needs the length to find the end of the answer.
    res.prepare_payload();
    return res;
}

HttpResponse TooLarge() {
    return HttpResponse{
        413, "application/json", R"({"status":"failed","message":"Request body is too large"})", {}};
}

HttpResponse InternalError() {
    return HttpResponse{
        500, "application/json", R"({"status":"failed","message":"Internal server error"})", {}};
}

HttpResponse BadRequest() {
    return HttpResponse{
        400, "application/json", R"({"status":"failed","message":"Malformed HTTP request"})", {}};
}

// A connection that fails in an unexpected way is logged and dropped; it must not end the server.
void LogFailure(const std::exception_ptr& failure) {
    // A coroutine that ends normally reports a null pointer here.
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        std::cerr << "connection dropped: " << e.what() << "\n";
    }
}

// The handler's answer as an awaitable: it may reply from another thread, and the coroutine resumes on its
// own strand.
template <class Token>
auto AsyncAnswer(const HttpHandler& handler, const HttpRequest& request, Token&& token) {
    // Handler and request are captured by reference, so both must outlive the wait; Serve() keeps
    // the request in its suspended frame, and the handler lives in the Listener.
    return net::async_initiate<Token, void(HttpResponse)>(
        [&handler, &request](auto completion) {
            using Completion = decltype(completion);
            // The completion can be moved but not copied, while std::function needs a copyable
            // target, hence the shared pointer. The optional allows it to be emptied once used.
            auto pending = std::make_shared<std::optional<Completion>>(std::move(completion));
            auto replied = std::make_shared<std::atomic<bool>>(false);
            HttpReply reply = [pending, replied](HttpResponse answer) {
                // The first reply wins, even if two threads reply together. A handler that replies
                // and then throws gets here a second time with the 500 answer, which is discarded;
                // resuming the coroutine twice would be undefined.
                if (replied->exchange(true)) return;
                auto executor = net::get_associated_executor(**pending);
                // Runs at once when already on the connection's strand and is queued to it
                // otherwise, so a reply from a pool thread never touches the stream from that
                // thread.
                net::dispatch(executor, [pending, answer = std::move(answer)]() mutable {
                    // Taken out and cleared before the call, so a reply function that the handler
                    // still holds does not keep the finished operation's state alive.
                    Completion resume = std::move(**pending);
                    pending->reset();
                    std::move(resume)(std::move(answer));
                });
            };
            // Covers only what the handler throws during this call. Work it has passed to another
            // thread must catch its own failures and reply itself.
            try {
                handler(request, reply);
            } catch (const std::exception& e) {
                std::cerr << "request " << request.method << " failed: " << e.what() << "\n";
                reply(InternalError());
            }
        },
        token);
}

}  // namespace

struct HttpsServer::State {
    struct Listener {
        explicit Listener(net::io_context& io) : acceptor(io) {}
        tcp::acceptor acceptor;
        HttpHandler handler;
    };

    HttpsServerConfig config;
    // Declared before the listeners and so destroyed after them: an acceptor needs its I/O context
    // while it is being destroyed.
    NetContext shared;
    std::list<Listener> listeners;  // stable addresses: each accept loop holds its own

    // Reads what a refused client is still sending, so that it gets the answer instead of a reset.
    net::awaitable<void> Drain(TlsStream& stream) {
        // Set once for the whole drain, not per read, so a client that trickles bytes cannot
        // prolong it.
        stream.next_layer().expires_after(config.handshakeTimeout);
        std::array<char, 16 << 10> sink;
        size_t drained = 0;
        // With the default limit of 8 MiB, reading stops once 32 MiB have been discarded.
        while (drained < 4 * config.bodyLimit) {
            auto [error, bytes] = co_await stream.async_read_some(net::buffer(sink), kUseTuple);
            if (error) break;
            drained += bytes;
        }
    }

    // The stream is taken by value, so the coroutine's frame owns the connection and each way out
    // of it closes the socket.
    net::awaitable<void> Serve(TlsStream stream, const HttpHandler& handler) {
        stream.next_layer().expires_after(config.handshakeTimeout);
        auto [handshakeError] = co_await stream.async_handshake(ssl::stream_base::server, kUseTuple);
        if (handshakeError) co_return;  // a client that does not trust the CA ends here; nothing to answer

        // Lives outside the loop because a read may take in the start of the next request, which
        // the next round must still find. The parser is made anew each round, as it handles one
        // message only.
        beast::flat_buffer buffer;
        for (;;) {
            http::request_parser<http::string_body> parser;
            parser.body_limit(config.bodyLimit);
            parser.header_limit(static_cast<std::uint32_t>(config.headerLimit));
            // One deadline spans the header, the interim answer and the body, so the whole request
            // has to arrive within it.
            stream.next_layer().expires_after(config.idleTimeout);
            auto [headerError, headerBytes] =
                co_await http::async_read_header(stream, buffer, parser, kUseTuple);
            (void)headerBytes;
            // Carries the first failure past the remaining steps, each of which runs only while it
            // is clear.
            boost::system::error_code readError = headerError;
            if (!readError && beast::iequals(parser.get()[http::field::expect], "100-continue")) {
                // curl asks before sending a large body and otherwise waits a second for this.
                http::response<http::empty_body> proceed{http::status::continue_, parser.get().version()};
                auto [continueError, continueBytes] = co_await http::async_write(stream, proceed, kUseTuple);
                (void)continueBytes;
                readError = continueError;
            }
            // A request without a body, such as a plain GET, is complete after its header.
            if (!readError && !parser.is_done()) {
                auto [bodyError, bodyBytes] = co_await http::async_read(stream, buffer, parser, kUseTuple);
                (void)bodyBytes;
                readError = bodyError;
            }
            // The peer has gone or stayed silent too long, so nobody is left to answer. End of
            // stream is also how a kept-open connection normally ends between requests.
            if (readError == http::error::end_of_stream || readError == net::error::eof ||
                readError == beast::error::timeout || readError == net::ssl::error::stream_truncated ||
                readError == net::error::connection_reset)
                break;
            if (readError) {
                // Past a framing error the stream position is unknown, so answer once and close.
                bool tooLarge = readError == http::error::body_limit ||
                                readError == http::error::buffer_overflow ||
                                readError == http::error::header_limit;
                // 11 is Beast's notation for HTTP/1.1; the request's own version may not have been
                // parsed.
                auto res = ToBeast(tooLarge ? TooLarge() : BadRequest(), 11, false);
                stream.next_layer().expires_after(config.idleTimeout);
                auto [writeError, writeBytes] = co_await http::async_write(stream, res, kUseTuple);
                (void)writeBytes;
                if (!writeError) co_await Drain(stream);
                break;
            }
            auto& req = parser.get();
            // A header that was not sent becomes an empty string, so the handler cannot tell it
            // from an empty one. The body is moved out; afterwards only the version and keep-alive
            // flag of `req` are used.
            HttpRequest request{std::string(req.method_string()),
                                std::string(req.target()),
                                std::string(req[http::field::authorization]),
                                std::string(req["X-Session-Token"]),
                                std::string(req[http::field::content_type]),
                                std::move(req.body())};
            // No deadline while the handler works: the timer must not close the stream under it.
            stream.next_layer().expires_never();
            HttpResponse answer = co_await AsyncAnswer(handler, request, net::use_awaitable);
            bool keepAlive = req.keep_alive();
            auto res = ToBeast(answer, req.version(), keepAlive);
            stream.next_layer().expires_after(config.idleTimeout);
            auto [writeError, writeBytes] = co_await http::async_write(stream, res, kUseTuple);
            (void)writeBytes;
            if (writeError || !keepAlive) break;
        }
        // A new deadline, so that a peer that does not answer the TLS closing message cannot hold
        // the connection open.
        stream.next_layer().expires_after(config.handshakeTimeout);
        co_await stream.async_shutdown(kUseTuple);
    }

    net::awaitable<void> Accept(Listener& listener) {
        net::steady_timer pause(shared.io);
        for (;;) {
            // Each accepted socket gets a new strand as its executor, which everything later run
            // on that connection inherits.
            auto [error, socket] =
                co_await listener.acceptor.async_accept(net::make_strand(shared.io), kUseTuple);
            // Closing the acceptor, as Stop() does, ends the wait with this error and so the loop.
            if (error == net::error::operation_aborted) co_return;
            if (error) {
                // Out of descriptors: retrying at once would spin; connections that end free them.
                pause.expires_after(std::chrono::milliseconds(50));
                co_await pause.async_wait(kUseTuple);
                continue;
            }
            // Fetched beforehand because the next call moves the socket away, and the order in
            // which arguments are evaluated is unspecified.
            auto executor = socket.get_executor();
            net::co_spawn(executor, Serve(TlsStream(std::move(socket), shared.tls), listener.handler),
                          LogFailure);
        }
    }
};

HttpsServer::HttpsServer(HttpsServerConfig config) : state_(std::make_unique<State>()) {
    state_->config = std::move(config);
}

HttpsServer::~HttpsServer() = default;

NetContext& HttpsServer::context() { return state_->shared; }

engine::Result<uint16_t> HttpsServer::Listen(uint16_t port, HttpHandler handler) {
    auto& s = *state_;
    if (auto loaded = s.shared.LoadCertificate(s.config.certificateFile, s.config.privateKeyFile); !loaded)
        return engine::Error{loaded.error()};
    // Added before binding, since the accept loop will hold a reference to this very element. If
    // binding fails, no loop has started yet and the element can be removed again.
    State::Listener& listener = s.listeners.emplace_back(s.shared.io);
    listener.handler = std::move(handler);
    auto bound = NetContext::OpenLoopback(listener.acceptor, port);
    if (!bound) {
        s.listeners.pop_back();
        return bound;
    }
    net::co_spawn(s.shared.io, s.Accept(listener), net::detached);
    return bound;
}

void HttpsServer::RunUntilSignal() {
    auto& s = *state_;
    net::signal_set signals(s.shared.io, SIGINT, SIGTERM);
    // An error here means the wait was cancelled, not that a signal came.
    signals.async_wait([this](const boost::system::error_code& error, int) {
        if (!error) Stop();
    });
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread serves too: 4 threads means three workers and this
    // one.
    for (int i = 1; i < s.config.threads; ++i) workers.emplace_back([&s] { s.shared.io.run(); });
    s.shared.io.run();
    for (auto& worker : workers) worker.join();
}

void HttpsServer::Stop() {
    // Stopping the context drops open connections too: this is a development server, so a request that is
    // in flight at shutdown is allowed to fail.
    net::post(state_->shared.io, [s = state_.get()] {
        boost::system::error_code ignored;
        for (auto& listener : s->listeners) listener.acceptor.close(ignored);
        s->shared.io.stop();
    });
}

}  // namespace backend
