/*
 * Gives a connection state its printable name, with "Closed" for a value outside the enum.
 */
#include <boost/describe/enum_to_string.hpp>

#include "platform/websocket/WebSocketConnection.h"

namespace platform {

const char* WebSocketStateName(WebSocketState state) {
    return boost::describe::enum_to_string(state, "Closed");
}

}  // namespace platform
