#pragma once
// How one attempt to deliver an outbox entry ended, read from the runner's answer: the back-end has it (with
// the id it gave, when it says), it refused it, or the attempt failed on the way and the entry must wait.

#include <string>

#include "net/UWRHandler.h"
#include "outbox/OutboxEntry.h"

namespace korvane::main {

struct OutboxVerdict {
    enum class Kind { Delivered, Refused, Failed };

    Kind kind = Kind::Failed;
    std::string remoteId;  // Delivered: the back-end's id of the write; "" when the answer names none
    std::string
        message;  // Delivered, Refused: the back-end's message; Failed: the failure in the user's words
    platform::HttpFailure failure = platform::HttpFailure::None;  // Failed: why

    // Sales operations answer with a textual status, "success" in any letter case.
    static OutboxVerdict Of(OutboxKind kind, const HttpAnswer& answer);
    // The failure of an answer that says none: the runner's own verdicts arrive as texts.
    static platform::HttpFailure FailureOf(const HttpAnswer& answer);
};

}  // namespace korvane::main
