#pragma once
// One WebSocket connection as the main thread sees it. Its state changes and its callbacks run only inside
// the owning WebSocket system's FrameBegin, in the order things happened on the wire, so a component never
// sees the connection change under its feet. Dropping the last reference closes the connection (normal
// closure) without further callbacks.

#include <boost/describe/enum.hpp>
#include <functional>
#include <string>

#include "platform/websocket/CloseCode.h"

namespace platform {

enum class WebSocketState { Connecting, Open, Closing, Closed };
BOOST_DESCRIBE_ENUM(WebSocketState, Connecting, Open, Closing, Closed)

// "Connecting", "Open", "Closing", "Closed".
const char* WebSocketStateName(WebSocketState state);

class WebSocketConnection {
public:
    virtual ~WebSocketConnection() = default;

    virtual WebSocketState state() const = 0;
    virtual const std::string& url() const = 0;
    // Queues one text frame; frames go out in the order of the calls. False, and nothing queued, unless the
    // connection is Open.
    virtual bool Send(std::string text) = 0;
    // Starts the closing handshake, after the frames already queued; while opening, abandons the opening.
    // The state is Closing at once and the close callback follows. No effect once Closing or Closed.
    virtual void Close(CloseCode code = CloseCode::Normal) = 0;

    std::function<void()> onOpen;
    std::function<void(const std::string&)> onMessage;  // the frame's bytes, text or binary
    std::function<void(const std::string&)> onError;    // a short English text; a close always follows
    std::function<void(CloseCode)> onClose;             // the last callback of a connection
};

}  // namespace platform
