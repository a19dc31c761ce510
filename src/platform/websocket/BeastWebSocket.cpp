#include "platform/websocket/BeastWebSocket.h"

#include <openssl/ssl.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <boost/url/parse.hpp>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace platform {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using tcp = boost::asio::ip::tcp;

// Everything that touches Beast stays in this file: each source including it costs most of a minute and
// more than a gigabyte to compile.
namespace {

constexpr auto kUseTuple = net::as_tuple(net::use_awaitable);
constexpr size_t kReadPiece = 64 << 10;
using WsStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

enum class EventKind { Open, Message, Error, Close };

struct Event {
    uint64_t connection = 0;
    EventKind kind = EventKind::Close;
    std::string text;
    CloseCode code = CloseCode::NotSet;
};

// Filled on the I/O thread, emptied by the main thread once per frame.
class EventQueue {
public:
    void Push(Event event) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(std::move(event));
        }
        engine::Engine::WakeFromAnyThread();
    }
    std::vector<Event> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(events_, {});
    }

private:
    std::mutex mutex_;
    std::vector<Event> events_;
};

struct Address {
    std::string host;  // without brackets for an IPv6 literal
    std::string port;
    std::string hostHeader;
    std::string target;  // path and query, at least "/"
    bool literal = false;
    std::string authorization;  // the upgrade's Authorization header; none when empty
};

std::optional<Address> ParseAddress(const std::string& url, std::string& error) {
    auto parsed = boost::urls::parse_uri(url);
    if (!parsed) {
        error = "not a valid address";
        return std::nullopt;
    }
    const auto& uri = parsed.value();
    if (uri.scheme() != "wss") {
        error = "only wss:// addresses are supported";
        return std::nullopt;
    }
    Address address;
    address.host = uri.host_address();
    if (address.host.empty()) {
        error = "the address has no host";
        return std::nullopt;
    }
    boost::system::error_code notIp;
    net::ip::make_address(address.host, notIp);
    address.literal = !notIp;
    address.port = uri.has_port() ? std::string(uri.port()) : "443";
    address.hostHeader = std::string(uri.encoded_host_and_port());
    address.target = uri.encoded_path().empty() ? "/" : std::string(uri.encoded_path());
    if (uri.has_query()) address.target += "?" + std::string(uri.encoded_query());
    return address;
}

std::string Describe(const beast::error_code& error) {
    if (error == beast::error::timeout) return "timed out";
    return error.message();
}

// One connection on the I/O thread. Its coroutine owns it; the main thread reaches it only through posts.
// There is one I/O thread, so the connection's handlers never run at the same time.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(net::io_context& io, ssl::context& tls, uint64_t id, const BeastWebSocketOptions& options,
            std::shared_ptr<EventQueue> events)
        : ws_(io.get_executor(), tls), id_(id), options_(options), events_(std::move(events)) {}

    static net::awaitable<void> Run(std::shared_ptr<Session> self, Address address) {
        std::string error = co_await self->Open(address);
        if (!error.empty()) {
            self->Finish(CloseCode::Abnormal, self->closeRequested_ ? std::string() : error);
            co_return;
        }
        self->open_ = true;
        if (self->closeRequested_) {  // asked during the upgrade itself: close at once, never reported open
            self->StartClose();
        } else {
            self->events_->Push({self->id_, EventKind::Open, {}, CloseCode::NotSet});
        }
        co_await self->ReadLoop();
    }

    // The two requests of the main thread; both run on the session's strand.
    void Send(std::string text) {
        if (closeRequested_ || finished_) return;
        queue_.push_back(std::move(text));
        if (open_ && !writing_) WriteNext();
    }
    void Close(CloseCode code) {
        if (closeRequested_ || finished_) return;
        closeRequested_ = true;
        closeCode_ = code;
        if (open_)
            StartClose();
        else
            beast::get_lowest_layer(ws_).cancel();  // the opening fails with operation_aborted
    }

    bool finished() const { return finished_; }
    net::any_io_executor executor() { return ws_.get_executor(); }

private:
    static constexpr const char* kAbandoned = "closed while opening";

    // Empty on success, else why the connection could not be opened. A close requested meanwhile ends the
    // opening at the next step, so a connection closed while opening is never reported open.
    net::awaitable<std::string> Open(const Address& address) {
        tcp::resolver resolver(ws_.get_executor());
        auto& socket = beast::get_lowest_layer(ws_);
        socket.expires_after(options_.openTimeout);
        auto [resolveError, endpoints] =
            co_await resolver.async_resolve(address.host, address.port, kUseTuple);
        if (resolveError) co_return "cannot resolve " + address.host + ": " + Describe(resolveError);
        if (closeRequested_) co_return kAbandoned;
        auto [connectError, endpoint] = co_await socket.async_connect(endpoints, kUseTuple);
        (void)endpoint;
        if (connectError) co_return "cannot connect to " + address.hostHeader + ": " + Describe(connectError);
        if (closeRequested_) co_return kAbandoned;

        auto& tls = ws_.next_layer();
        // Names go in SNI; literal addresses may not (RFC 6066), and are checked against the IP entries.
        if (!address.literal && !::SSL_set_tlsext_host_name(tls.native_handle(), address.host.c_str()))
            co_return "cannot set the TLS server name";
        tls.set_verify_mode(ssl::verify_peer);
        tls.set_verify_callback(ssl::host_name_verification(address.host));
        auto [tlsError] = co_await tls.async_handshake(ssl::stream_base::client, kUseTuple);
        if (tlsError) co_return "TLS handshake with " + address.hostHeader + " failed: " + Describe(tlsError);
        if (closeRequested_) co_return kAbandoned;

        // From here Beast's own timers apply: the upgrade within openTimeout, then pings when it is quiet.
        socket.expires_never();
        websocket::stream_base::timeout timeouts{options_.openTimeout, options_.idleTimeout, true};
        ws_.set_option(timeouts);
        ws_.read_message_max(options_.maxMessageBytes + 2 * kReadPiece);  // ReadLoop enforces the limit
        ws_.text(true);
        if (!address.authorization.empty())
            ws_.set_option(websocket::stream_base::decorator(
                [authorization = address.authorization](websocket::request_type& request) {
                    request.set(http::field::authorization, authorization);
                }));
        websocket::response_type response;
        auto [upgradeError] =
            co_await ws_.async_handshake(response, address.hostHeader, address.target, kUseTuple);
        if (upgradeError == websocket::error::upgrade_declined)
            co_return "the server refused the WebSocket upgrade (HTTP " +
                std::to_string(response.result_int()) + ")";
        if (upgradeError) co_return "WebSocket upgrade failed: " + Describe(upgradeError);
        co_return "";
    }

    // Reads in pieces so that the size limit is this loop's own: Beast's limit, when it trips on a peer
    // still sending, ends with whatever the TLS teardown reports instead of saying the message was too big.
    net::awaitable<void> ReadLoop() {
        beast::flat_buffer buffer;
        for (;;) {
            auto [error, size] = co_await ws_.async_read_some(buffer, kReadPiece, kUseTuple);
            (void)size;
            if (error) {
                OnReadEnd(error);
                co_return;
            }
            if (buffer.size() > options_.maxMessageBytes) {
                Finish(CloseCode::TooBig, "message over the size limit");
                co_return;
            }
            if (ws_.is_message_done()) {
                events_->Push(
                    {id_, EventKind::Message, beast::buffers_to_string(buffer.data()), CloseCode::NotSet});
                buffer.clear();
            }
        }
    }

    void OnReadEnd(const beast::error_code& error) {
        if (error == websocket::error::closed) {
            auto code = static_cast<CloseCode>(ws_.reason().code);
            if (code == CloseCode::NotSet) code = CloseCode::NoStatus;
            Finish(closeRequested_ ? closeCode_ : code, {});
        } else if (closeRequested_) {
            // A local close ends the pending read one way or another; that is the close, not a failure.
            Finish(closeCode_, {});
        } else {
            Finish(CloseCode::Abnormal, Describe(error));
        }
    }

    // One write outstanding at a time, in queue order; a requested close waits for the queue.
    void WriteNext() {
        writing_ = true;
        ws_.async_write(net::buffer(queue_.front()),
                        [self = shared_from_this()](beast::error_code error, size_t) {
                            self->queue_.pop_front();
                            self->writing_ = false;
                            if (error) return;  // the pending read fails too and reports it
                            if (!self->queue_.empty())
                                self->WriteNext();
                            else if (self->closeRequested_)
                                self->StartClose();
                        });
    }

    void StartClose() {
        if (writing_ || closing_) return;
        if (!queue_.empty()) {
            WriteNext();
            return;
        }
        closing_ = true;
        websocket::close_reason reason(static_cast<websocket::close_code>(closeCode_));
        ws_.async_close(reason, [self = shared_from_this()](beast::error_code) {
            // The read loop reports the end; make sure it ends even if the peer never answers.
            beast::get_lowest_layer(self->ws_).cancel();
        });
    }

    // Reports the end exactly once: the error (if any), then the close.
    void Finish(CloseCode code, const std::string& error) {
        if (finished_) return;
        finished_ = true;
        if (!error.empty()) events_->Push({id_, EventKind::Error, error, CloseCode::NotSet});
        events_->Push({id_, EventKind::Close, {}, code});
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

    WsStream ws_;
    uint64_t id_;
    const BeastWebSocketOptions& options_;
    std::shared_ptr<EventQueue> events_;
    std::deque<std::string> queue_;
    bool open_ = false;
    bool writing_ = false;
    bool closing_ = false;
    bool closeRequested_ = false;
    bool finished_ = false;
    CloseCode closeCode_ = CloseCode::Normal;
};

class BeastConnection final : public WebSocketConnection {
public:
    using Executor = net::io_context::executor_type;

    // Without a session (an address that could not be used) it fails in the next frame.
    BeastConnection(std::string url, std::weak_ptr<Session> session, Executor io,
                    std::shared_ptr<const bool> serviceAlive)
        : url_(std::move(url)),
          session_(std::move(session)),
          io_(std::move(io)),
          serviceAlive_(std::move(serviceAlive)) {}
    // Only a failed allocation of the posted close can throw here.
    // NOLINTNEXTLINE(bugprone-exception-escape)
    ~BeastConnection() override { RequestClose(CloseCode::Normal); }

    WebSocketState state() const override { return state_; }
    const std::string& url() const override { return url_; }

    bool Send(std::string text) override {
        if (state_ != WebSocketState::Open || !*serviceAlive_) return false;
        net::post(io_, [weak = session_, text = std::move(text)]() mutable {
            if (auto session = weak.lock()) session->Send(std::move(text));
        });
        return true;
    }

    void Close(CloseCode code) override {
        if (state_ == WebSocketState::Closing || state_ == WebSocketState::Closed) return;
        state_ = WebSocketState::Closing;
        RequestClose(code);
    }

    void Apply(const Event& event) {
        switch (event.kind) {
            case EventKind::Open:
                if (state_ == WebSocketState::Connecting) state_ = WebSocketState::Open;
                if (onOpen) onOpen();
                break;
            case EventKind::Message:
                if (onMessage) onMessage(event.text);
                break;
            case EventKind::Error:
                if (onError) onError(event.text);
                break;
            case EventKind::Close:
                state_ = WebSocketState::Closed;
                if (onClose) onClose(event.code);
                break;
        }
    }

private:
    void RequestClose(CloseCode code) {
        // Once the service has ended it has closed everything, and its I/O context is gone.
        if (state_ == WebSocketState::Closed || !*serviceAlive_) return;
        net::post(io_, [weak = session_, code] {
            if (auto session = weak.lock()) session->Close(code);
        });
    }

    std::string url_;
    // The session belongs to its coroutine on the I/O thread; this side only asks it to do things.
    std::weak_ptr<Session> session_;
    Executor io_;
    std::shared_ptr<const bool> serviceAlive_;
    WebSocketState state_ = WebSocketState::Connecting;
};

}  // namespace

struct BeastWebSocket::Impl {
    explicit Impl(BeastWebSocketOptions settings) : options(std::move(settings)) {
        beast::error_code error;
        if (options.caFile.empty())
            tls.set_default_verify_paths(error);
        else
            tls.load_verify_file(options.caFile, error);
        if (error)
            tlsProblem = "cannot load the trusted certificates " + options.caFile + ": " + error.message();
    }

    void StartThread() {
        if (thread.joinable()) return;
        work.emplace(net::make_work_guard(io));
        thread = std::thread([this] {
            // A failure escaping a handler would end every connection; it is logged and the loop goes on.
            for (;;) {
                try {
                    io.run();
                    return;
                } catch (const std::exception& e) {
                    engine::Log::Error(std::string("WebSocket I/O thread: ") + e.what());
                }
            }
        });
    }

    // On the I/O thread: forget finished sessions, and stop the grace timer once none is left.
    void Forget(uint64_t id) {
        sessions.erase(id);
        if (shuttingDown && sessions.empty()) grace.cancel();
    }

    BeastWebSocketOptions options;
    ssl::context tls{ssl::context::tls_client};
    std::string tlsProblem;
    // After the TLS context: handlers still queued at the end hold sessions that use it.
    net::io_context io{1};
    std::optional<net::executor_work_guard<net::io_context::executor_type>> work;
    std::shared_ptr<EventQueue> events = std::make_shared<EventQueue>();
    uint64_t lastId = 0;
    std::map<uint64_t, std::weak_ptr<BeastConnection>> connections;  // main thread only
    std::map<uint64_t, std::weak_ptr<Session>> sessions;             // I/O thread only
    net::steady_timer grace{io};
    bool shuttingDown = false;                                   // I/O thread only
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // main thread only
    // Declared last: joined first, before anything it uses goes away.
    std::thread thread;
};

BeastWebSocket::BeastWebSocket(BeastWebSocketOptions options)
    : impl_(std::make_unique<Impl>(std::move(options))) {}

// Only a failed allocation, or a join from the I/O thread itself, can throw here.
// NOLINTNEXTLINE(bugprone-exception-escape)
BeastWebSocket::~BeastWebSocket() {
    *impl_->alive = false;
    if (!impl_->thread.joinable()) return;
    Impl* impl = impl_.get();
    net::post(impl->io, [impl] {
        impl->shuttingDown = true;
        for (auto& [id, weak] : impl->sessions)
            if (auto session = weak.lock()) session->Close(CloseCode::Normal);
        if (impl->sessions.empty()) return;
        impl->grace.expires_after(impl->options.closeGrace);
        impl->grace.async_wait([impl](beast::error_code error) {
            if (!error) impl->io.stop();  // cancelled: every connection closed in time
        });
    });
    impl->work.reset();
    impl->thread.join();
}

std::shared_ptr<WebSocketConnection> BeastWebSocket::Connect(const std::string& url,
                                                             const std::string& authorization) {
    uint64_t id = ++impl_->lastId;
    std::string problem = impl_->tlsProblem;
    std::optional<Address> address;
    if (problem.empty()) address = ParseAddress(url, problem);
    if (!address) {
        auto connection = std::make_shared<BeastConnection>(url, std::weak_ptr<Session>(),
                                                            impl_->io.get_executor(), impl_->alive);
        impl_->connections[id] = connection;
        impl_->events->Push({id, EventKind::Error, problem, CloseCode::NotSet});
        impl_->events->Push({id, EventKind::Close, {}, CloseCode::Abnormal});
        return connection;
    }
    address->authorization = authorization;
    impl_->StartThread();
    auto session = std::make_shared<Session>(impl_->io, impl_->tls, id, impl_->options, impl_->events);
    auto connection = std::make_shared<BeastConnection>(url, session, impl_->io.get_executor(), impl_->alive);
    impl_->connections[id] = connection;
    Impl* impl = impl_.get();
    net::post(impl->io, [impl, session, id, address = std::move(*address)]() mutable {
        impl->sessions[id] = session;
        auto executor = session->executor();
        net::co_spawn(executor, Session::Run(session, std::move(address)),
                      [impl, id](const std::exception_ptr& failure) {
                          if (failure) {
                              try {
                                  std::rethrow_exception(failure);
                              } catch (const std::exception& e) {
                                  engine::Log::Error(std::string("WebSocket connection failed: ") + e.what());
                              }
                          }
                          net::post(impl->io, [impl, id] { impl->Forget(id); });
                      });
    });
    return connection;
}

void BeastWebSocket::FrameBegin() {
    for (const Event& event : impl_->events->Take()) {
        auto found = impl_->connections.find(event.connection);
        if (found == impl_->connections.end()) continue;
        std::shared_ptr<BeastConnection> connection = found->second.lock();
        if (event.kind == EventKind::Close) impl_->connections.erase(found);
        // Held here, so a callback may drop the connection's last other reference.
        if (connection) connection->Apply(event);
    }
}

}  // namespace platform
