/*
 * Maps a transfer outcome to a fixed name for logs; a value outside the enum yields "Unknown"
 * rather than running off the end.
 */
#include "platform/http/Http.h"

namespace platform {

const char* HttpOutcomeName(HttpOutcome outcome) {
    switch (outcome) {
        case HttpOutcome::InProgress:
            return "InProgress";
        case HttpOutcome::Success:
            return "Success";
        case HttpOutcome::ConnectionError:
            return "ConnectionError";
        case HttpOutcome::ProtocolError:
            return "ProtocolError";
    }
    return "Unknown";
}

}  // namespace platform
