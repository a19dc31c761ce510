/*
 * Turns asynchronous Beast operations into blocking calls on the caller's thread: a call starts an
 * operation, then runs the io_context until the handler has fired or time is up. Open builds the
 * connection in layers (TCP, TLS, WebSocket upgrade) and has to succeed before messages can flow.
 * Writes wait for their own completion, but a read may stay pending between calls, and whichever
 * call next runs the I/O moves it forward.
 */
#include "LiveClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace server_tests {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;
using WsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

namespace {
constexpr auto kStepTimeout = std::chrono::seconds(10);
}

// Member order is destruction order reversed: the stream goes before the contexts it uses.
struct LiveClient::State {
    std::string host;
    net::io_context io;
    ssl::context tls{ssl::context::tls_client};
    std::unique_ptr<WsStream> ws;
    beast::flat_buffer buffer;
    bool reading = false;
    bool readDone = false;
    beast::error_code readError;

    // Runs the I/O until `done` holds or the deadline passes; false when it did not complete.
    template <class Done>
    bool RunUntil(Done done, std::chrono::milliseconds timeout) {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!done()) {
            // An io_context that ran out of work stays stopped, and run_one_until would then
            // return 0 at once without running anything.
            if (io.stopped()) io.restart();
            if (io.run_one_until(deadline) == 0 &&
                (io.stopped() || std::chrono::steady_clock::now() >= deadline))
                return done();
        }
        return true;
    }

    // Starts `operation` with a completion handler and waits for it; the error it completed with.
    template <class Start>
    beast::error_code Await(Start start, std::chrono::milliseconds timeout = kStepTimeout) {
        // The handler writes to these locals by reference, so an operation that times out is
        // cancelled and its handler run before they go out of scope.
        bool done = false;
        beast::error_code error = net::error::timed_out;
        start([&done, &error](beast::error_code e, auto&&...) {
            error = e;
            done = true;
        });
        if (!RunUntil([&done] { return done; }, timeout)) {
            beast::get_lowest_layer(*ws).close();  // cancels the operation, which then completes
            RunUntil([&done] { return done; }, kStepTimeout);
            // The handler has stored an abort error by now; the caller gets the timeout that
            // caused it. The connection is gone after this.
            return net::error::timed_out;
        }
        return error;
    }
};

LiveClient::LiveClient(std::string host, const std::string& caFile) : state_(std::make_unique<State>()) {
    state_->host = std::move(host);
    state_->tls.load_verify_file(caFile);
    state_->tls.set_verify_mode(ssl::verify_peer);
    state_->ws = std::make_unique<WsStream>(state_->io, state_->tls);
}

LiveClient::~LiveClient() = default;

std::string LiveClient::Open(const std::string& target, const std::string& sessionToken) {
    State& s = *state_;
    size_t colon = s.host.rfind(':');
    std::string address = s.host.substr(0, colon);
    tcp::endpoint endpoint(net::ip::make_address(address),
                           static_cast<unsigned short>(std::stoi(s.host.substr(colon + 1))));
    auto& socket = beast::get_lowest_layer(*s.ws);
    if (auto e = s.Await([&](auto handler) { socket.async_connect(endpoint, handler); }))
        return "connect: " + e.message();
    // verify_peer alone accepts any certificate that chains to the CA; this also ties it to the
    // address, and must be set before the handshake.
    s.ws->next_layer().set_verify_callback(ssl::host_name_verification(address));
    if (auto e = s.Await(
            [&](auto handler) { s.ws->next_layer().async_handshake(ssl::stream_base::client, handler); }))
        return "TLS handshake: " + e.message();
    // The WebSocket stream runs its own timers from here on, so the TCP layer's timer must not
    // interfere.
    socket.expires_never();
    s.ws->set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    if (!sessionToken.empty())
        s.ws->set_option(websocket::stream_base::decorator([sessionToken](websocket::request_type& request) {
            request.set(beast::http::field::authorization, "Bearer " + sessionToken);
        }));
    websocket::response_type response;
    auto e = s.Await([&](auto handler) { s.ws->async_handshake(response, s.host, target, handler); });
    // An upgrade refused with 401 stores 401. Connect and TLS failures return earlier and leave
    // the previous value.
    refusalStatus_ = e ? response.result_int() : 0;
    if (e) return "upgrade: " + e.message();
    return {};
}

bool LiveClient::Send(const std::string& text) {
    state_->ws->text(true);
    return !state_->Await([&](auto handler) { state_->ws->async_write(net::buffer(text), handler); });
}

bool LiveClient::SendBinary(const std::string& bytes) {
    state_->ws->binary(true);
    return !state_->Await([&](auto handler) { state_->ws->async_write(net::buffer(bytes), handler); });
}

std::optional<std::string> LiveClient::Receive(std::chrono::milliseconds timeout) {
    State& s = *state_;
    if (closed_) return std::nullopt;
    // Beast allows one outstanding read per stream, so a read left over from an earlier call is
    // waited for again.
    if (!s.reading) {
        // A read that outlives its deadline stays pending, so a late message is kept for the next call.
        s.reading = true;
        s.readDone = false;
        s.buffer.clear();
        s.ws->async_read(s.buffer, [&s](beast::error_code e, size_t) {
            s.readError = e;
            s.readDone = true;
        });
    }
    // If a 200 ms call gives up and the message comes at 300 ms, the next call returns it; closed_
    // stays false meanwhile.
    if (!s.RunUntil([&s] { return s.readDone; }, timeout)) return std::nullopt;
    s.reading = false;
    if (s.readError) {
        closed_ = true;
        return std::nullopt;
    }
    return beast::buffers_to_string(s.buffer.data());
}

bool LiveClient::SendRaw(const std::string& bytes) {
    return !state_->Await(
        [&](auto handler) { net::async_write(state_->ws->next_layer(), net::buffer(bytes), handler); });
}

void LiveClient::Reset() {
    auto& socket = beast::get_lowest_layer(*state_->ws).socket();
    beast::error_code ignored;
    // Linger with a zero timeout makes close() discard unsent data and send a reset, so it has to
    // be set first.
    socket.set_option(net::socket_base::linger(true, 0), ignored);
    socket.close(ignored);
    closed_ = true;
}

}  // namespace server_tests
