#pragma once
// Looking a write up on the back-end before it is sent again, for when an earlier attempt may have been
// processed and the back-end cannot be trusted to tell a repeat by its client request id. Each kind is found
// in the list the back-end keeps of it: an order by its outlet and lines, made no earlier than the write
// first went out; an outlet by its name and phone; a track by its user, order and start. A write that was
// already matched to an entry is never matched again.

#include <cstdint>
#include <functional>
#include <string>

#include "net/HttpForm.h"
#include "net/UWRHandler.h"
#include "outbox/OutboxEntry.h"

namespace korvane::main {

class OutboxLookUp {
public:
    // How far the back-end's clock may run behind the device's. The back-end writes its own local time, which
    // may be another of the country's time zones (up to two hours apart), and a phone's clock may be a few
    // minutes off. A wider window only matters when the same user placed an equal order for the same outlet
    // from another device within it: this device's own earlier orders are known by their ids and skipped.
    static constexpr int64_t kClockToleranceSeconds = 3 * 60 * 60;

    struct Result {
        enum class Kind { Found, NotFound, Failed };
        Kind kind = Kind::Failed;
        std::string remoteId;  // Found: the back-end's id of the write
        std::string error;     // Failed: why, for the log
    };
    using WasDelivered = std::function<bool(const std::string& remoteId)>;

    // The list operation to look `entry` up in, and its form.
    static std::string Operation(const OutboxEntry& entry);
    static HttpForm Form(const OutboxEntry& entry);
    // Reads the list answer and looks for `entry` in it.
    static Result Match(const OutboxEntry& entry, const HttpAnswer& answer, const WasDelivered& wasDelivered);

    // "yyyy-MM-dd HH:mm:ss" in the device's local time (the back-end writes its own local time) as unix
    // seconds; -1 when the text is no such date.
    static int64_t UnixSeconds(const std::string& dateTime);
};

}  // namespace korvane::main
