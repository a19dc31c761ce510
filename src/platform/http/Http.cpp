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

bool MayHaveBeenProcessed(HttpFailure failure) {
    switch (failure) {
        case HttpFailure::TooSlow:
        case HttpFailure::CutOff:
        case HttpFailure::ServerError:
        case HttpFailure::Unreadable:
            return true;
        case HttpFailure::None:
        case HttpFailure::NoConnection:
        case HttpFailure::Unreachable:
        case HttpFailure::Certificate:
        case HttpFailure::Rejected:
        case HttpFailure::Other:
            return false;
    }
    return true;
}

}  // namespace platform
