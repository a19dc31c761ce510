/*
 * Gives a connection state as a string literal that stays valid; a value outside the enumerators
 * reads as "Closed".
 */
#include "platform/websocket/WebSocketConnection.h"

namespace platform {

const char* WebSocketStateName(WebSocketState state) {
    switch (state) {
        case WebSocketState::Connecting:
            return "Connecting";
        case WebSocketState::Open:
            return "Open";
        case WebSocketState::Closing:
            return "Closing";
        case WebSocketState::Closed:
            return "Closed";
    }
    return "Closed";
}

}  // namespace platform
