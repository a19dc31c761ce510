#include "tracking/live/WSHandler.h"

#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>
#include <limits>
#include <utility>

#include "account/Account.h"
#include "engine/Backoff.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/json/CustomExtension.h"
#include "net/json/JsonReader.h"
#include "platform/websocket/WebSocket.h"
#include "tracking/records/LiveChannelRecords.h"

namespace korvane::main {
namespace {

using engine::Log;
using platform::WebSocketState;

constexpr engine::Backoff kReconnect{1, 30};
constexpr double kNever = std::numeric_limits<double>::infinity();

// A function-local static exists from its first use, so Configure may be called before any handler
// is created.
std::string& ConfiguredHost() {
    static std::string host;
    return host;
}

engine::Ref<WSHandler>& Remembered() {
    static engine::Ref<WSHandler> handler;
    return handler;
}

}  // namespace

void WSHandler::Configure(std::string liveHost) { ConfiguredHost() = std::move(liveHost); }
const std::string& WSHandler::LiveHost() { return ConfiguredHost(); }

// The search runs only while no handler is remembered. The one found is kept across screen loads,
// so its connection and subscribers outlast the screen that brought it.
WSHandler* WSHandler::Instance() {
    engine::Ref<WSHandler>& remembered = Remembered();
    if (!remembered && engine::Engine::Exists()) {
        remembered = engine::Engine::Get().FindObjectOfType<WSHandler>();
        if (remembered) engine::Engine::Get().DontDestroyOnLoad(remembered->gameObject());
    }
    if (!remembered) Log::Error("WSHandler: no live-channel handler in this screen");
    return remembered.Get();
}

std::string WSHandler::BuildUrl() {
    // An "&" or "#" in a user name must stay part of the name, not end the query.
    return "wss://" + LiveHost() +
           "?id=" + boost::urls::encode(Account::Username(), boost::urls::unreserved_chars);
}

void WSHandler::OnEnable() {
    if (url_.empty()) url_ = BuildUrl();
}

void WSHandler::Update() {
    if (!IsKept()) {
        nextReconnectAt_ = kNever;
        // What waited was for the keeper's screen; sent on a later connection it would be stale.
        if (std::exchange(hadKeeper_, false)) pending_.get().clear();
        return;
    }
    if (Clock() < nextReconnectAt_) return;
    nextReconnectAt_ = kNever;
    WebSocketState state = State();
    if (state == WebSocketState::Closed || state == WebSocketState::Closing) {
        Log::Debug("Reconnecting after " + std::to_string(failures_) + " failed");
        Connect();
    }
}

double WSHandler::Clock() { return engine::Engine::Get().time().unscaledTime; }

double WSHandler::ReconnectDelaySeconds(int failures) { return kReconnect.After(failures); }

void WSHandler::KeepConnected(const engine::Component& owner) {
    keeper_ = const_cast<engine::Component*>(&owner);
    hadKeeper_ = true;
    if (!IsConnected()) Connect();
}

bool WSHandler::IsKept() const { return static_cast<bool>(keeper_); }

bool WSHandler::IsReconnecting() const { return IsKept() && lost_ && !IsConnected(); }

void WSHandler::OnDestroy() {
    Disconnect();
    CustomBehaviour::OnDestroy();
}

WSHandler::SubscriptionId WSHandler::AddOnMessageReceive(OnWebSocketMessageReceive subscriber,
                                                         const engine::Component* owner) {
    Subscriber entry;
    // Counting up before use makes the first id 1, so 0 is never given out and can stand for "no
    // subscription".
    entry.id = ++lastSubscription_;
    entry.callback = std::move(subscriber);
    entry.owner = const_cast<engine::Component*>(owner);
    // An empty owner reference alone could mean "added without an owner" or "owner destroyed".
    // This flag tells them apart: the first kind is kept, the second is removed.
    entry.owned = owner != nullptr;
    subscribers_.get().push_back(std::move(entry));
    return lastSubscription_;
}

void WSHandler::RemoveOnMessageReceive(SubscriptionId id) {
    std::erase_if(subscribers_.get(), [id](const Subscriber& s) { return s.id == id; });
}

void WSHandler::RemoveOnMessageReceive(const engine::Component& owner) {
    // Subscriptions without an owner never match and can be removed only by id.
    std::erase_if(subscribers_.get(),
                  [&owner](const Subscriber& s) { return s.owned && s.owner.Get() == &owner; });
}

WebSocketState WSHandler::State() const {
    const auto& connection = websocket_.get();
    return connection ? connection->state() : WebSocketState::Closed;
}

bool WSHandler::IsConnected() const { return State() == WebSocketState::Open; }

void WSHandler::Connect() {
    WebSocketState state = State();
    if (state == WebSocketState::Open) {
        Log::Warning("Already connected");
        return;
    }
    if (state == WebSocketState::Connecting) return;
    if (url_.empty()) url_ = BuildUrl();
    // The name in the address must be the one that signs the messages, or the server drops them all.
    if (std::string current = BuildUrl(); current != url_) url_ = current;
    Log::Debug("Connecting to " + url_);

    auto* service = engine::Engine::Get().GetSystem<platform::WebSocket>();
    if (!service) {
        Log::Error("WSHandler: the app has no WebSocket service");
        return;
    }
    // The token goes only to the configured live host, which url_ always names.
    std::string token = Account::SessionToken();
    websocket_ = service->Connect(url_, token.empty() ? std::string() : "Bearer " + token);
    platform::WebSocketConnection& connection = *websocket_.get();
    // The connection lives no longer than this handler, which owns it.
    connection.onOpen = [this] { OnOpen(); };
    connection.onClose = [this](platform::CloseCode code) { OnClose(code); };
    connection.onError = [this](const std::string& text) { OnError(text); };
    connection.onMessage = [this](const std::string& text) { OnMessage(text); };
}

void WSHandler::Disconnect() {
    // Asked for: no attempt to come back follows this close, and nothing held goes out on a later one.
    keeper_ = nullptr;
    hadKeeper_ = false;
    lost_ = false;
    failures_ = 0;
    nextReconnectAt_ = kNever;
    pending_.get().clear();
    if (websocket_.get()) websocket_.get()->Close(platform::CloseCode::Normal);
}

void WSHandler::Send(const std::string& category, const std::string& target, const std::string& data) {
    // Connect would warn "Already connected" for every message of an open channel.
    if (!IsConnected()) Connect();
    // Connect only starts the opening, so a message sent while the channel is still connecting is
    // logged and dropped here. Nothing is queued; the caller has to send it again once the channel
    // is open.
    if (!IsConnected()) {
        Log::Error("Websocket state is not open");
        return;
    }
    if (category.empty()) {
        Log::Warning("category can't be empty");
        return;
    }
    DataWSBase envelope;
    envelope.category = category;
    envelope.target = target;
    // The sender is read afresh for each message, while the address keeps the name it had at the
    // last Connect.
    envelope.id_sender = Account::Username();
    envelope.data = data;
    websocket_.get()->Send(CustomExtension::ToJson(envelope));
}

void WSHandler::SendLatest(const std::string& category, const std::string& target, const std::string& data) {
    if (IsConnected()) {
        Send(category, target, data);
        return;
    }
    if (category.empty()) {
        Log::Warning("category can't be empty");
        return;
    }
    pending_.get()[category] = Waiting{target, data};
    Log::Debug("Websocket state is not open; the newest " + category + " waits for the connection");
    // A kept channel comes back on its own schedule; asking at every message would defeat the wait.
    if (!IsKept()) Connect();
}

void WSHandler::SendPending() {
    std::map<std::string, Waiting> waiting = std::exchange(pending_.get(), {});
    for (auto& [category, message] : waiting) Send(category, message.target, message.data);
}

void WSHandler::OnOpen() {
    Log::Debug("Connection open!");
    lost_ = false;
    failures_ = 0;
    nextReconnectAt_ = kNever;
    if (onConnectedCallback) onConnectedCallback(IsConnected());
    Send("test", "", "");
    if (IsConnected()) SendPending();
}

void WSHandler::OnClose(platform::CloseCode code) {
    Log::Debug(std::string("Connection closed, code: ") + platform::CloseCodeName(code));
    if (IsKept()) {
        lost_ = true;
        ++failures_;
        nextReconnectAt_ = Clock() + ReconnectDelaySeconds(failures_);
        Log::Debug("Reconnecting in " + std::to_string(static_cast<int>(ReconnectDelaySeconds(failures_))) +
                   " s");
    }
    if (onDisconnectedCallback) onDisconnectedCallback(code);
}

void WSHandler::OnError(const std::string& text) {
    Log::Error("Error! " + text);
    if (onErrorCallback) onErrorCallback(text);
}

void WSHandler::OnMessage(const std::string& text) {
    // Only an open connection delivers: after Disconnect nothing more reaches the screens.
    if (!IsConnected()) return;
    Log::Debug("OnMessageReceive: " + text);
    // The checks run in order and the first failure supplies the logged reason: unreadable text,
    // then an empty category, then an empty sender.
    auto read = net::json::Read<DataWSBase>(text);
    std::string rejection;
    if (!read)
        rejection = read.error();
    else if (read.value().category.empty())
        rejection = "category is empty";
    else if (read.value().id_sender.empty())
        rejection = "id_sender is empty";
    if (!rejection.empty()) {
        Log::Warning(rejection);
        // Subscribers hear of a rejected message too. One with category "maps.sales" and no sender
        // arrives as (false, "maps.sales", "", ""); for unreadable text the category is empty as
        // well.
        Dispatch(false, read ? read.value().category : std::string(), "", "");
        return;
    }
    Dispatch(true, read.value().category, read.value().id_sender, text);
}

void WSHandler::Dispatch(bool status, const std::string& category, const std::string& idSender,
                         const std::string& results) {
    // Entries whose owner has been destroyed are forgotten here, at the next message, rather than
    // at the moment of destruction.
    std::erase_if(subscribers_.get(), [](const Subscriber& s) { return s.owned && !s.owner; });
    // A snapshot: a subscriber may add or remove subscriptions while being told.
    std::vector<Subscriber> snapshot = subscribers_.get();
    for (const Subscriber& subscriber : snapshot) {
        // An earlier subscriber in this round may have destroyed this owner, so it is tested
        // again. A subscription removed by id during the round is still in the snapshot and gets
        // this message; one added during the round first hears the next.
        if (subscriber.owned && !subscriber.owner) continue;
        if (subscriber.callback) subscriber.callback(status, category, idSender, results);
    }
}

}  // namespace korvane::main
