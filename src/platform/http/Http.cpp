/*
 * Gives an outcome its name for logs and sorts failures by whether the peer may have acted on the
 * request.
 */
#include "platform/http/Http.h"

#include <boost/describe/enum_to_string.hpp>

namespace platform {

const char* HttpOutcomeName(HttpOutcome outcome) {
    return boost::describe::enum_to_string(outcome, "Unknown");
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
    // Reached only by a value outside the enumerators; it counts as possibly processed, the
    // cautious answer.
    return true;
}

}  // namespace platform
