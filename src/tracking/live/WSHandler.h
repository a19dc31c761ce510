#pragma once
// The live channel. WSHandler is the app's one WebSocket connection to the live-position server: order
// tracking sends every position over it as a "maps.sales" message and shows the positions other users send.
// It hides the connection's life behind Connect, Disconnect, Send and IsConnected, and every message in
// both directions is one DataWSBase envelope as JSON text. The platform WebSocket service does the network
// work off the main thread; the connection's open, close, error and message callbacks, and so the
// subscribers here, run on the main thread in the frame's platform step. A plain Connect does not come back
// by itself: a lost connection stays closed until the next Connect or Send. A screen that needs the channel
// for a while keeps it (KeepConnected): then every close it did not ask for is followed by a new attempt,
// 1 s later at first and twice as long after each further failure up to 30 s, until Disconnect or until
// that screen is gone. SendLatest holds the newest message of its category while the channel is down and
// sends it as soon as a connection opens; older ones are not worth sending late.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Transient.h"
#include "platform/websocket/WebSocketConnection.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

// status, category, idSender, results (the whole received text).
using OnWebSocketMessageReceive = std::function<void(
    bool status, const std::string& category, const std::string& idSender, const std::string& results)>;

class WSHandler : public quil::CustomBehaviour {
    ENGINE_COMPONENT(WSHandler)
public:
    using SubscriptionId = uint64_t;

    // The live server's "host[:port]"; the host sets it from its settings.
    static void Configure(std::string liveHost);
    static const std::string& LiveHost();

    // The remembered handler, else the one among the loaded objects (kept across screen loads from then
    // on); nullptr, with an error logged, when no screen holds one.
    static WSHandler* Instance();

    std::function<void(bool)> onConnectedCallback;
    std::function<void(platform::CloseCode)> onDisconnectedCallback;
    std::function<void(const std::string&)> onErrorCallback;

    // Subscribers are called in the order they were added. One added with an owner is skipped and forgotten
    // once the owner is destroyed, so no message reaches a screen that is gone.
    SubscriptionId AddOnMessageReceive(OnWebSocketMessageReceive subscriber,
                                       const engine::Component* owner = nullptr);
    void RemoveOnMessageReceive(SubscriptionId id);
    // Removes every subscription of `owner`.
    void RemoveOnMessageReceive(const engine::Component& owner);

    // "wss://" + live host + "?id=" + the user name (percent-encoded); fixed when the handler first becomes
    // active.
    const std::string& url() const { return url_; }
    void Connect();
    void Disconnect();
    bool IsConnected() const;
    // The state of the current connection; Closed when there is none.
    platform::WebSocketState State() const;
    // Ensures a connection and sends one envelope; dropped (and logged) unless the connection is open.
    void Send(const std::string& category, const std::string& target, const std::string& data);

    // Connects now and comes back after every close that Disconnect did not ask for, while `owner` lives.
    // The owner is forgotten by Disconnect and when it is destroyed; no attempt follows either.
    void KeepConnected(const engine::Component& owner);
    // Whether a live owner keeps the channel.
    bool IsKept() const;
    // Kept, not open, and lost at least once since it was last open (or never opened): coming back.
    bool IsReconnecting() const;
    // Engine time (unscaled seconds) of the next attempt to come back; infinity when none is due.
    double NextReconnectAt() const { return nextReconnectAt_; }
    // The wait before coming back after `failures` closes in a row: 1 s, doubling, at most 30 s.
    static double ReconnectDelaySeconds(int failures);
    // Sends at once when open; otherwise keeps the message as the one waiting for its category (replacing
    // an older one) and sends it right after the next connection opens. Disconnect drops what waits.
    void SendLatest(const std::string& category, const std::string& target, const std::string& data);
    // The messages waiting for a connection, one per category.
    size_t PendingCount() const { return pending_.get().size(); }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Subscriber {
        SubscriptionId id = 0;
        OnWebSocketMessageReceive callback;
        engine::Ref<engine::Component> owner;
        bool owned = false;
    };

    static std::string BuildUrl();
    void OnOpen();
    void OnClose(platform::CloseCode code);
    void OnError(const std::string& text);
    void OnMessage(const std::string& text);
    void Dispatch(bool status, const std::string& category, const std::string& idSender,
                  const std::string& results);
    void SendPending();
    static double Clock();

    std::string url_;
    // Neither is carried over when a template is copied: a copy has no connection and no listeners.
    engine::ui::Transient<std::shared_ptr<platform::WebSocketConnection>> websocket_;
    engine::ui::Transient<std::vector<Subscriber>> subscribers_;
    SubscriptionId lastSubscription_ = 0;
    struct Waiting {
        std::string target;
        std::string data;
    };
    // By category; none of it is carried over to a copy either.
    engine::ui::Transient<std::map<std::string, Waiting>> pending_;
    engine::Ref<engine::Component> keeper_;
    bool hadKeeper_ = false;  // until the keeper's end is noticed
    bool lost_ = false;       // kept and closed (or never open) since the last open
    int failures_ = 0;        // closes in a row while kept, for the wait before the next attempt
    double nextReconnectAt_ = std::numeric_limits<double>::infinity();
};

}  // namespace korvane::main
