#pragma once
// The outbox: every write the user confirms goes through it. Queue() stores the entry durably and sends it at
// once; a transport failure keeps it (Pending, or Uncertain when the back-end may have processed it) and it
// is sent again, in order, with a backoff from 5 s to 5 min, and at once when any other request succeeds. An
// Uncertain entry is first looked up on the back-end and only resent when it is not there. A refusal by the
// back-end is never retried: it stays, Refused, for the user to resend or discard. The component lives on a
// persistent object from the first screen on; screens read it through Instance().

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "net/UWRHandler.h"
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

    static constexpr const char* kClientRequestIdField = "client_request_id";
    static constexpr const char* kFileName = "outbox.db";
    // The message of an entry that could not be stored.
    static constexpr const char* kNotStoredText =
        "Tidak dapat disimpan di perangkat. Periksa ruang penyimpanan, lalu coba lagi.";
    // The message of an entry queued behind others.
    static constexpr const char* kWaitingText = "Menunggu kiriman sebelumnya terkirim";

    Outbox() = default;
    // A copy (a template's clone) starts with no store and nothing in flight: those are the live object's.
    Outbox(const Outbox& other) : engine::Component(other) {}

    // The outbox of the loaded objects (kept across scene loads); nullptr (logged) when there is none.
    static Outbox* Instance();

    // Stores `entry` (a new client request id is given when it has none) and sends it unless others wait
    // before it. `onSettled` runs once, when the first attempt has ended or the entry was queued behind
    // others.
    void Queue(OutboxEntry entry, SettledCallback onSettled, bool showLoading = true);

    std::vector<OutboxEntry> Entries() const;  // of the signed-in user, oldest first
    size_t Count() const;                      // of the signed-in user
    void SendNow(int64_t id);                  // "Kirim sekarang": this entry now, whatever its backoff
    void Discard(int64_t id);

    // Raised after every change of an entry (queued, attempted, delivered, refused, discarded).
    engine::Event<> onChanged;

    // The wait before the next attempt after `failures` failed ones in a row: 5 s, doubling, at most 5 min.
    static double BackoffSeconds(int failures);
    // The engine time (unscaled seconds) at which the next waiting entry goes out by itself.
    double NextAttemptAt() const { return nextAttemptAt_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Attempt {
        int64_t id = 0;
        OutboxKind kind = OutboxKind::Order;
        uint64_t token = 0;  // of the request in flight; a late answer of an earlier one is dropped
        bool lookingUp = false;
        bool answered = false;
        bool fromForm = false;      // the first attempt, made while the form that queued it waits
        bool wasUncertain = false;  // before this attempt: an earlier one may have landed
        bool showLoading = false;
        engine::RoutineHandle request;
        SettledCallback onSettled;
    };

    bool EnsureStore();
    std::optional<OutboxEntry> NextWaiting() const;
    void Begin(OutboxEntry entry, SettledCallback onSettled, bool showLoading, bool fromForm);
    void LookUp(const OutboxEntry& entry);
    void Send(OutboxEntry entry);
    void Answered(uint64_t token, const HttpAnswer& answer);
    void Delivered(const OutboxEntry& entry, const std::string& remoteId, const std::string& message,
                   const std::string& answer);
    void Refused(OutboxEntry entry, const std::string& message);
    void Failed(OutboxEntry entry, platform::HttpFailure failure, const std::string& words);
    void Settle(const OutboxSettled& settled);
    void OtherRequestSucceeded();
    std::string User() const;

    static engine::Ref<Outbox>& Remembered();
    static double Clock();
    static int64_t UnixNow();

    bool idle_ = false;  // another outbox was running first
    std::shared_ptr<OutboxStore> store_;
    bool storeTried_ = false;
    std::optional<Attempt> inFlight_;
    std::optional<int64_t> sendNow_;
    uint64_t lastToken_ = 0;
    int failures_ = 0;  // failed attempts in a row, for the backoff
    double nextAttemptAt_ = std::numeric_limits<double>::infinity();
    uint64_t ownAnswerFrame_ = 0;
    uint64_t succeededListener_ = 0;
    engine::Ref<UWRHandler> runner_;
};

}  // namespace korvane::main
