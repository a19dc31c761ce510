#pragma once
// The upload of a saved track: one Track entry of the outbox, holding the track file as it lies on disk
// (its stored, Base64 form) with the user, the order and the start and end times. Sharing's stop and the
// closing of a journal left open at start-up both queue their track through here, so the back-end gets
// the same form from either.

#include <string>

#include "outbox/Outbox.h"

namespace korvane::main {

struct TrackUpload {
    std::string username;
    std::string orderId;
    std::string startDate;
    std::string endDate;
    std::string clientRequestId;  // empty: the outbox gives a new one

    OutboxEntry Entry(const std::string& stored) const;
    // Reads the track file at `trackPath` and queues it; `onSettled` hears how its first attempt ended. True
    // once the outbox has stored the entry; false (logged) when the file cannot be read or the device cannot
    // store the entry.
    bool Queue(const std::string& trackPath, Outbox& outbox, Outbox::SettledCallback onSettled = {}) const;
};

}  // namespace korvane::main
