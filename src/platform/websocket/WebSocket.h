#pragma once
// The WebSocket facility of the app: RFC 6455 over TLS only ("wss://"), the peer's certificate and host
// name always verified. The network work runs on a worker thread; everything it learns is queued and handed
// to the main thread in FrameBegin, where the connections' states change and their callbacks run.

#include <memory>
#include <string>

#include "engine/EngineSystem.h"
#include "platform/websocket/WebSocketConnection.h"

namespace platform {

class WebSocket : public engine::EngineSystem {
public:
    // A new connection to "wss://host[:port][/path][?query]", already Connecting, with `authorization` as
    // the upgrade's Authorization header when not empty. An address that cannot be used fails like an
    // unreachable server: an error and a close (Abnormal) in a later frame, never thrown.
    virtual std::shared_ptr<WebSocketConnection> Connect(const std::string& url,
                                                         const std::string& authorization = {}) = 0;
};

}  // namespace platform
