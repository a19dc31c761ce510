#include "tracking/pathlog/TrackUpload.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "engine/Log.h"
#include "net/Server.h"
#include "outbox/Outbox.h"

namespace korvane::main {

OutboxEntry TrackUpload::Entry(const std::string& stored) const {
    OutboxEntry entry;
    entry.kind = OutboxKind::Track;
    entry.operation = "Track/send";
    entry.username = username;
    entry.clientRequestId = clientRequestId;
    entry.fields = Server::PathLogsForm(username, orderId, stored, startDate, endDate).fields();
    entry.summary = "Rute pesanan " + orderId;
    return entry;
}

bool TrackUpload::Queue(const std::string& trackPath, Outbox& outbox,
                        Outbox::SettledCallback onSettled) const {
    std::ifstream file(trackPath, std::ios::binary);
    std::ostringstream stored;
    if (file) stored << file.rdbuf();
    if (!file || file.bad()) {
        engine::Log::Error("TrackUpload: the saved track " + trackPath + " cannot be read back");
        return false;
    }
    // Only a store that failed answers at once; a later answer is the send's, which the outbox handles.
    auto notStored = std::make_shared<bool>(false);
    // Kept until the back-end has it: a failed upload goes again by itself, with no popup of its own.
    outbox.Queue(Entry(stored.str()),
                 [notStored, onSettled = std::move(onSettled)](const OutboxSettled& settled) {
                     if (settled.outcome == OutboxSettled::Outcome::NotStored) *notStored = true;
                     if (onSettled) onSettled(settled);
                 });
    if (*notStored) engine::Log::Error("TrackUpload: the track of order " + orderId + " was not stored");
    return !*notStored;
}

}  // namespace korvane::main
