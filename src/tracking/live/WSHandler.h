#pragma once
// The live channel. WSHandler is the app's one WebSocket connection to the live-position server: order
// tracking sends every position over it as a "maps.sales" message and shows the positions other users send.
// It hides the connection's life behind Connect, Disconnect, Send and IsConnected, and every message in
// both directions is one DataWSBase envelope as JSON text. The platform WebSocket service does the network
// work off the main thread; the connection's open, close, error and message callbacks, and so the
// subscribers here, run on the main thread in the frame's platform step. There is no reconnection of its
// own: a lost connection stays closed until the next Connect or Send.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/Transient.h"
#include "platform/websocket/WebSocketConnection.h"
#include "shell/CustomBehaviour.h"

namespace korvane::main {

// status, category, idSender, results (the whole received text).
using OnWebSocketMessageReceive =
    std::function<void(bool status, const std::string& category, const std::string& idSender,
                       const std::string& results)>;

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

protected:
    void OnEnable() override;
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

    std::string url_;
    // Neither is carried over when a template is copied: a copy has no connection and no listeners.
    engine::ui::Transient<std::shared_ptr<platform::WebSocketConnection>> websocket_;
    engine::ui::Transient<std::vector<Subscriber>> subscribers_;
    SubscriptionId lastSubscription_ = 0;
};

}  // namespace korvane::main
