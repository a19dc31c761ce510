#pragma once
// The outbox: every write the user confirms goes through it. Queue() stores the entry durably and sends it at
// once; a transport failure keeps it (Pending, or Uncertain when the back-end may have processed it) and it is
// sent again, in order, with a backoff from 5 s to 5 min, and at once when any other request succeeds. An
// Uncertain entry is first looked up on the back-end and only resent when it is not there. A refusal by the
// back-end is never retried: it stays, Refused, for the user to resend or discard. The component lives on a
// persistent object from the first screen on; screens read it through Instance().

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "outbox/OutboxEntry.h"
#include "outbox/OutboxStore.h"

namespace korvane::main {

// How the first attempt of a queued write ended, for the screen that queued it.
struct OutboxSettled {
    enum class Outcome {
        Delivered,  // the back-end has it; `answer` is its answer text
        Queued,     // kept to be sent later; `message` says why in the user's words
        Refused,    // the back-end refused it; `message` is its message; the entry was removed
        NotStored,  // the device could not store it (a full disk); nothing was sent
    };
    Outcome outcome = Outcome::Queued;
    std::string message;
    std::string answer;
};

class Outbox : public engine::Component {
    ENGINE_COMPONENT(Outbox)
public:
    using SettledCallback = std::function<void(const OutboxSettled& settled)>;

    // The outbox of the loaded objects (kept across scene loads); nullptr (logged) when there is none.
    static Outbox* Instance();

    // Stores `entry` (a new client request id is given when it has none) and sends it unless others wait
    // before it. `onSettled` runs once, when the first attempt has ended or the entry was queued behind others.
    void Queue(OutboxEntry entry, SettledCallback onSettled, bool showLoading = true);

    std::vector<OutboxEntry> Entries() const;  // of the signed-in user, oldest first
    size_t Count() const;                      // of the signed-in user
    void SendNow(int64_t id);                  // "Kirim sekarang": this entry now, whatever its backoff
    void Discard(int64_t id);

    // Raised after every change of an entry (queued, attempted, delivered, refused, discarded).
    engine::Event<> onChanged;
};

}  // namespace korvane::main
