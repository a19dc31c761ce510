#include "LiveServer.h"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "HttpsServer.h"
#include "LiveEnvelope.h"
#include "LiveRelay.h"
#include "NetContext.h"

namespace backend {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// The session and its registry stay in this file with the listener: each source that includes the
// WebSocket code costs most of a minute to compile.
namespace {

constexpr auto kUseTuple = net::as_tuple(net::use_awaitable);

using WsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;
using Text = std::shared_ptr<const std::string>;

// One line per event; a frame's content is never logged, only its size and what was wrong with it.
void Log(const std::string& line) { std::cerr << ("live: " + line + "\n"); }

void LogFailure(const std::exception_ptr& failure) {
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Log(std::string("connection dropped: ") + e.what());
    }
}

std::string Describe(const beast::error_code& error) {
    if (error == websocket::error::closed) return "closed";
    if (error == websocket::error::message_too_big) return "message over the size limit";
    if (error == beast::error::timeout) return "timed out";
    return error.message();
}

class Session;

// The open connections. A relay copies the targets under the lock and delivers outside it.
class Hub {
public:
    explicit Hub(LiveRelay* relay) : relay_(relay) {}
    void Add(const std::shared_ptr<Session>& session) {
        std::lock_guard lock(mutex_);
        sessions_[session.get()] = session;
    }
    void Remove(const Session* session) {
        std::lock_guard lock(mutex_);
        sessions_.erase(session);
    }
    // `from` is null for a message from another instance.
    void Relay(const Session* from, const Text& text);

private:
    LiveRelay* relay_;
    std::mutex mutex_;
    // Weak, so connections still open at shutdown are freed with the I/O context.
    std::map<const Session*, std::weak_ptr<Session>> sessions_;
};

// One connection. Everything it does runs on its own strand; other sessions reach it through Deliver().
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, ssl::context& tls, std::shared_ptr<Hub> hub, const LiveServerConfig& config)
        : ws_(std::move(socket), tls), hub_(std::move(hub)), config_(config) {}

    // The by-value `self` lives in the coroutine frame and keeps the session alive while it is
    // suspended. Registration waits for a successful upgrade, so no relay can write to the stream
    // before the WebSocket handshake is done.
    static net::awaitable<void> Run(std::shared_ptr<Session> self) {
        if (!co_await self->Upgrade()) co_return;
        self->hub_->Add(self);
        Log(self->id_ + " connected");
        std::string reason = co_await self->ReadLoop();
        // A relay may have copied this session as a target before Remove(); with the flag set,
        // Enqueue() discards such a late message.
        self->closed_ = true;
        self->hub_->Remove(self.get());
        Log(self->id_ + " disconnected: " + reason);
    }

    // May be called from any thread: it only posts to the strand, so the caller does not wait for
    // the peer. The captured `self` keeps the session alive until the posted call has run.
    void Deliver(Text text) {
        net::post(ws_.get_executor(), [self = shared_from_this(), text = std::move(text)]() mutable {
            self->Enqueue(std::move(text));
        });
    }

private:
    net::awaitable<bool> Upgrade() {
        auto& socket = beast::get_lowest_layer(ws_);
        // Positions are small; a fixed kernel buffer (no auto-tuning to megabytes) lets the queue limit
        // notice a peer that stopped reading after about that much rather than many times more.
        beast::error_code ignored;
        socket.socket().set_option(net::socket_base::send_buffer_size(256 << 10), ignored);
        socket.expires_after(config_.handshakeTimeout);
        auto [tlsError] = co_await ws_.next_layer().async_handshake(ssl::stream_base::server, kUseTuple);
        if (tlsError) co_return false;
        beast::flat_buffer buffer;
        http::request_parser<http::empty_body> parser;
        parser.header_limit(8 << 10);
        auto [readError, readBytes] = co_await http::async_read(ws_.next_layer(), buffer, parser, kUseTuple);
        (void)readBytes;
        if (readError) co_return false;
        const auto& request = parser.get();
        std::string problem;
        auto status = http::status::bad_request;
        if (!websocket::is_upgrade(request))
            problem = "not a WebSocket upgrade";
        else
            id_ = LiveEnvelope::IdFromTarget(std::string(request.target()), problem);
        if (problem.empty() && !Authorised(request[http::field::authorization])) {
            problem = "no valid session token for this id";
            status = http::status::unauthorized;
        }
        if (!problem.empty()) {
            Log("upgrade refused: " + problem);
            http::response<http::string_body> refusal{status, request.version()};
            refusal.set(http::field::content_type, "text/plain");
            refusal.keep_alive(false);
            refusal.body() = "Refused: " + problem + "\n";
            refusal.prepare_payload();
            co_await http::async_write(ws_.next_layer(), refusal, kUseTuple);
            co_await ws_.next_layer().async_shutdown(kUseTuple);
            co_return false;
        }
        // From here Beast's own timeouts apply: pings at half the idle time, a silent peer dropped at its
        // end.
        socket.expires_never();
        ws_.set_option(websocket::stream_base::timeout{config_.handshakeTimeout, config_.idleTimeout, true});
        ws_.set_option(websocket::stream_base::decorator(
            [](websocket::response_type& res) { res.set(http::field::server, "fieldsales-server"); }));
        ws_.read_message_max(config_.messageLimit);
        ws_.text(true);
        auto [acceptError] = co_await ws_.async_accept(request, kUseTuple);
        co_return !acceptError;
    }

    // The frames' id_sender is checked against id_, so the token's user is the only sender this
    // connection can speak for.
    bool Authorised(std::string_view authorization) const {
        constexpr std::string_view kBearer = "Bearer ";
        if (authorization.empty()) return config_.allowTokenless;
        if (authorization.size() <= kBearer.size() || !beast::iequals(authorization.substr(0, 7), kBearer))
            return false;
        auto user =
            config_.userOfToken ? config_.userOfToken(authorization.substr(kBearer.size())) : std::nullopt;
        return user && *user == id_;
    }

    // Gives the reason the connection ended. Only a read error leaves the loop; an unusable frame
    // is logged and the next one is read.
    net::awaitable<std::string> ReadLoop() {
        beast::flat_buffer buffer;
        for (;;) {
            // async_read appends to the buffer, so without this the next message would be judged
            // together with the previous one.
            buffer.clear();
            auto [error, size] = co_await ws_.async_read(buffer, kUseTuple);
            if (error) co_return Describe(error);
            std::string prefix = "dropped a frame of " + std::to_string(size) + " bytes from " + id_ + ": ";
            if (!ws_.got_text()) {
                Log(prefix + "not a text frame");
                continue;
            }
            // flat_buffer keeps its bytes contiguous, which lets one view cover the message. The
            // view is valid only until the buffer is changed in the next round.
            std::string_view text(static_cast<const char*>(buffer.data().data()), buffer.size());
            LiveDecision decision = LiveEnvelope::Inspect(text, id_);
            if (decision.action == LiveAction::Drop)
                Log(prefix + decision.reason);
            else if (decision.action == LiveAction::Relay)
                hub_->Relay(this, std::make_shared<const std::string>(std::move(decision.relayed)));
        }
    }

    // Runs on the strand, so the queue needs no lock.
    void Enqueue(Text text) {
        if (closed_) return;
        // The message being written still counts, as its size is subtracted on completion. With a
        // limit of 1048576 and 1048000 bytes waiting, a message of 576 bytes still fits and one of
        // 577 drops the connection.
        if (queuedBytes_ + text->size() > config_.queueLimit) {
            // A reader this far behind would only fall further: drop it so the others are not held up.
            Log(id_ + " is not reading; dropping the connection");
            closed_ = true;
            // Closing the socket makes the pending read fail, so ReadLoop() returns and Run()
            // removes the session from the hub.
            beast::get_lowest_layer(ws_).close();
            return;
        }
        queuedBytes_ += text->size();
        queue_.push_back(std::move(text));
        // If a write is outstanding, its completion handler picks this message up.
        if (!writing_) WriteNext();
    }

    // One write outstanding at a time, in queue order.
    void WriteNext() {
        writing_ = true;
        // The buffer only points into the front text, so that entry must stay queued until the
        // handler runs. The handler runs on the stream's strand like Enqueue(), and its `self`
        // keeps the session alive during the write.
        ws_.async_write(net::buffer(*queue_.front()),
                        [self = shared_from_this()](beast::error_code error, size_t) {
                            self->queuedBytes_ -= self->queue_.front()->size();
                            self->queue_.pop_front();
                            self->writing_ = false;
                            if (error) {
                                self->closed_ = true;  // the pending read fails too and ends the session
                                return;
                            }
                            if (!self->queue_.empty() && !self->closed_) self->WriteNext();
                        });
    }

    WsStream ws_;
    std::shared_ptr<Hub> hub_;
    LiveServerConfig config_;
    // Set by Upgrade() before the session is registered; ReadLoop() passes it to Inspect() as the
    // sender that frames must name.
    std::string id_;
    std::deque<Text> queue_;
    size_t queuedBytes_ = 0;
    bool writing_ = false;
    // Set by Run(), Enqueue() or a failed write and not cleared again; from then on nothing more
    // is queued or started.
    bool closed_ = false;
};

void Hub::Relay(const Session* from, const Text& text) {
    std::vector<std::shared_ptr<Session>> targets;
    {
        std::lock_guard lock(mutex_);
        for (auto& [key, weak] : sessions_)
            if (key != from)
                if (auto session = weak.lock()) targets.push_back(std::move(session));
    }
    for (auto& session : targets) session->Deliver(text);
    if (from && relay_) relay_->Publish(*text);
}

}  // namespace

struct LiveServer::State {
    State(NetContext& context, LiveServerConfig settings)
        : shared(context), config(std::move(settings)), acceptor(context.io) {}

    static net::awaitable<void> Accept(std::shared_ptr<State> self) {
        for (;;) {
            auto [error, socket] =
                co_await self->acceptor.async_accept(net::make_strand(self->shared.io), kUseTuple);
            // Reported when the acceptor is closed or the accept cancelled; after other errors the
            // loop tries the next connection.
            if (error == net::error::operation_aborted) co_return;
            if (error) continue;
            // Taken before the socket is moved into the session, so that Run() starts on the same
            // strand as the stream's operations.
            auto executor = socket.get_executor();
            auto session =
                std::make_shared<Session>(std::move(socket), self->shared.tls, self->hub, self->config);
            net::co_spawn(executor, Session::Run(std::move(session)), LogFailure);
        }
    }

    NetContext& shared;
    LiveServerConfig config;
    tcp::acceptor acceptor;
    std::shared_ptr<Hub> hub = std::make_shared<Hub>(config.relay);
};

LiveServer::LiveServer(HttpsServer& host, LiveServerConfig config)
    : state_(std::make_shared<State>(host.context(), config)) {
    if (config.relay)
        config.relay->Subscribe([hub = std::weak_ptr<Hub>(state_->hub)](std::string text) {
            if (auto target = hub.lock())
                target->Relay(nullptr, std::make_shared<const std::string>(std::move(text)));
        });
}

LiveServer::~LiveServer() = default;

engine::Result<uint16_t> LiveServer::Listen() {
    if (!state_->shared.certificateLoaded)
        return engine::Error{"the live channel needs the certificate loaded first"};
    auto bound = NetContext::OpenLoopback(state_->acceptor, state_->config.port);
    // The port is already listening here, but connections are only taken up once threads run the
    // I/O context.
    if (bound) net::co_spawn(state_->shared.io, State::Accept(state_), net::detached);
    return bound;
}

}  // namespace backend
