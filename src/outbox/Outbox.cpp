/*
 * Keeps orders, outlets and tracks in a local store and posts them to the back-end one at a time.
 * Queue stores an entry and begins it at once if nothing is in flight and nothing older waits;
 * otherwise Update begins the next one when nextAttemptAt_ has come. Begin fills inFlight_, then
 * LookUp asks about an entry that may already have landed, or Send posts it. Both answers reach
 * Answered, which leads to Delivered, Refused, Failed or another Send. Settle ends the attempt by
 * emptying inFlight_, so whatever reads that slot must run before it.
 */
#include "outbox/Outbox.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <chrono>
#include <limits>

#include "account/Account.h"
#include "engine/Backoff.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "net/FailureText.h"
#include "net/Server.h"
#include "outbox/OutboxLookUp.h"
#include "outbox/OutboxVerdict.h"

namespace korvane::main {
namespace {

constexpr engine::Backoff kBackoff{5, 5 * 60};

const char* KindName(OutboxKind kind) {
    switch (kind) {
        case OutboxKind::Order:
            return "order";
        case OutboxKind::Outlet:
            return "outlet";
        case OutboxKind::Track:
            return "track";
    }
    // Reached when the value is none of the enumerators; log lines still get a word.
    return "entry";
}

// Ids and operations only: the fields may hold personal data.
std::string Named(const OutboxEntry& entry) {
    return std::string(KindName(entry.kind)) + " " + std::to_string(entry.id) + " (" + entry.operation + ")";
}

// Queue calls this once per new entry and the id is stored with it, so a later send of the same
// entry carries the same id.
std::string NewRequestId() {
    // The generator draws from the system's random source.
    static boost::uuids::random_generator generator;
    return boost::uuids::to_string(generator());
}

}  // namespace

// Returned by reference because both Instance, which fills it after a search, and Awake, which
// claims it, assign to it.
engine::Ref<Outbox>& Outbox::Remembered() {
    static engine::Ref<Outbox> instance;
    return instance;
}

// Searches the loaded objects only while no outbox is remembered. A failed search is not
// remembered, so the next call searches again; callers must be ready for null.
Outbox* Outbox::Instance() {
    engine::Ref<Outbox>& instance = Remembered();
    if (!instance) {
        instance = engine::Engine::Get().FindObjectOfType<Outbox>();
        if (!instance) {
            engine::Log::Error("Outbox: no outbox among the loaded objects");
            return nullptr;
        }
    }
    return instance.Get();
}

// Zero or fewer failures mean no wait, and kBackoff is not asked.
double Outbox::BackoffSeconds(int failures) { return failures <= 0 ? 0 : kBackoff.After(failures); }

// Times the waits within one run (nextAttemptAt_). Stamps stored with an entry, createdAt and
// firstSentAt, come from UnixNow instead, since they must still mean something in a later run.
double Outbox::Clock() { return engine::Engine::Get().time().unscaledTime; }

int64_t Outbox::UnixNow() { return engine::Clock::NowSeconds(); }

std::string Outbox::User() const { return Account::Username(); }

void Outbox::Awake() {
    // A start-up screen loaded again brings its services again: two outboxes would send the same entries.
    Outbox* running = Remembered().Get();
    // The remembered outbox can be this very object, when Instance found it before its Awake ran;
    // that is no duplicate.
    if (running && running != this) {
        engine::Log::Warning("Outbox: an outbox is already running; this one stays idle");
        idle_ = true;
        return;
    }
    Remembered() = this;
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
    EnsureStore();
}

// The listener holds a Ref and tests it before use, so an event raised after this outbox is gone
// does nothing.
void Outbox::Start() {
    if (idle_) return;
    engine::Ref<Outbox> self(this);
    runner_ = UWRHandler::Instance();
    if (UWRHandler* runner = runner_.Get())
        succeededListener_ = runner->onRequestSucceeded.AddListener([self] {
            if (self) self->OtherRequestSucceeded();
        });
    // What waits from an earlier run goes out as soon as the app runs.
    nextAttemptAt_ = Clock();
}

// The runner may have gone first, so its Ref is tested again before the listener is taken off.
void Outbox::OnDestroy() {
    if (UWRHandler* runner = runner_.Get(); runner && succeededListener_)
        runner->onRequestSucceeded.RemoveListener(succeededListener_);
    succeededListener_ = 0;
}

// Opens the store at most once per outbox. storeTried_ is set before the attempt, so after a
// failure later calls return false at once, without another try or another log line, and Queue
// answers NotStored. An idle outbox does not open the file at all.
bool Outbox::EnsureStore() {
    if (store_) return true;
    if (storeTried_ || idle_) return false;
    storeTried_ = true;
    const std::string& dir = engine::Engine::Get().application().persistentDataPath();
    if (dir.empty()) {
        engine::Log::Error("Outbox: no data directory; nothing can be kept");
        return false;
    }
    auto opened = OutboxStore::Open(dir + "/" + kFileName);
    if (!opened) {
        engine::Log::Error("Outbox: " + opened.error());
        return false;
    }
    store_ = std::move(opened.value());
    return true;
}

std::vector<OutboxEntry> Outbox::Entries() const {
    if (!store_) return {};
    return store_->List(User());
}

size_t Outbox::Count() const { return store_ ? store_->Count(User()) : 0; }

// Empty when there is no store, when nothing waits for the current user, or when the entry is gone
// by the time it is fetched.
std::optional<OutboxEntry> Outbox::NextWaiting() const {
    if (!store_) return std::nullopt;
    std::optional<int64_t> first = store_->FirstWaiting(User());
    return first ? store_->Get(*first) : std::nullopt;
}

// The entry is stored before anything is sent. onSettled hears one outcome: NotStored or Queued
// straight from here, or the result of the attempt begun at the end.
void Outbox::Queue(OutboxEntry entry, SettledCallback onSettled, bool showLoading) {
    // Captures onSettled by reference, so it must not be called once onSettled has been moved into
    // Begin.
    auto settle = [&](OutboxSettled::Outcome outcome, std::string message) {
        if (onSettled) onSettled(OutboxSettled{outcome, std::move(message), ""});
    };
    if (!EnsureStore()) {
        settle(OutboxSettled::Outcome::NotStored, kNotStoredText);
        return;
    }
    // Name, id and creation time are filled in only where the caller left them empty. The sending
    // state below is reset whatever the caller passed, so a new entry starts with no attempts and
    // no look-up due.
    if (entry.username.empty()) entry.username = User();
    if (entry.clientRequestId.empty()) entry.clientRequestId = NewRequestId();
    if (entry.createdAt == 0) entry.createdAt = UnixNow();
    entry.state = OutboxState::Pending;
    entry.attempts = 0;
    entry.lastError.clear();
    entry.firstSentAt = 0;
    engine::Result<int64_t> added = store_->Add(entry);
    if (!added) {
        engine::Log::Error("Outbox: a new " + std::string(KindName(entry.kind)) +
                           " was not stored: " + added.error());
        settle(OutboxSettled::Outcome::NotStored, kNotStoredText);
        return;
    }
    entry.id = added.value();
    engine::Log::Debug("Outbox: queued " + Named(entry));
    onChanged.Invoke();
    // Asked after onChanged, because a listener may have begun or discarded something meanwhile.
    // An empty result also differs from entry.id and so counts as not first.
    std::optional<int64_t> first = store_->FirstWaiting(entry.username);
    if (inFlight_ || first != entry.id) {
        // Older writes go first; the user asking to send is a good moment to try them.
        if (!inFlight_) nextAttemptAt_ = Clock();
        // The callback ends here: when Update sends this entry later, it passes no callback.
        settle(OutboxSettled::Outcome::Queued, kWaitingText);
        return;
    }
    Begin(std::move(entry), std::move(onSettled), showLoading, true);
}

// Sends one entry ahead of its turn and without waiting for the backoff. With another entry in
// flight the id is parked in sendNow_ for Update; there is one such place, so asking for 4 and
// then 9 leaves 9. Asking for the entry already in flight changes nothing, and another user's
// entry is ignored.
void Outbox::SendNow(int64_t id) {
    if (!store_) return;
    if (inFlight_) {
        if (inFlight_->id != id) sendNow_ = id;
        return;
    }
    std::optional<OutboxEntry> entry = store_->Get(id);
    if (!entry || entry->username != User()) return;
    Begin(std::move(*entry), nullptr, true, false);
}

// Does not stop a request already on its way: its answer finds no entry in Answered, which then
// just notes the delivered id, if any, and frees the slot.
void Outbox::Discard(int64_t id) {
    if (!store_) return;
    if (sendNow_ == id) sendNow_.reset();
    if (auto removed = store_->Remove(id); !removed) {
        engine::Log::Error("Outbox: entry " + std::to_string(id) + " was not discarded: " + removed.error());
        return;
    }
    engine::Log::Debug("Outbox: discarded entry " + std::to_string(id));
    onChanged.Invoke();
}

// Begins at most one attempt per call: first an entry the user asked for, then the next waiting
// one if its time has come.
void Outbox::Update() {
    if (idle_) return;
    if (inFlight_) {
        // A timeout of another request stops every routine of the runner, this one's too, without a word.
        if (!inFlight_->answered && !inFlight_->request.IsRunning()) {
            engine::Log::Warning("Outbox: the runner gave up entry " + std::to_string(inFlight_->id) +
                                 " without an answer");
            // Goes through Answered like a real answer, so the entry gets its new state and
            // backoff, and inFlight_ is freed; otherwise the queue would stand still behind it.
            Answered(inFlight_->token,
                     HttpAnswer{false, "Request abandoned", platform::HttpFailure::TooSlow, 0});
        }
        return;
    }
    if (sendNow_) {
        // Cleared before Begin, so the wish is tried once. If the entry is gone, the normal
        // schedule below goes on.
        int64_t id = *sendNow_;
        sendNow_.reset();
        if (std::optional<OutboxEntry> entry = store_ ? store_->Get(id) : std::nullopt; entry) {
            Begin(std::move(*entry), nullptr, true, false);
            return;
        }
    }
    if (Clock() < nextAttemptAt_) return;
    // The runner counts every request on the one overlay: a send of our own started beside a screen's
    // request would hold that screen's overlay until it ends, up to the runner's 20 s.
    if (UWRHandler* runner = runner_.Get(); runner && runner->OnProgressCount() > 0) return;
    std::optional<OutboxEntry> next = NextWaiting();
    if (!next) {
        // Stops asking the store on each update. A new entry that has to wait, a finished attempt
        // or another request's success sets a finite time again.
        nextAttemptAt_ = std::numeric_limits<double>::infinity();
        return;
    }
    Begin(std::move(*next), nullptr, false, false);
}

// Another request getting through suggests the connection is back, so the wait is cut short.
// failures_ stays: after three failures, one more still waits as the fourth.
void Outbox::OtherRequestSucceeded() {
    // The runner raises the event for the outbox's own requests too, right after their callback.
    if (inFlight_ || ownAnswerFrame_ == engine::Engine::Get().time().frameCount) return;
    nextAttemptAt_ = Clock();
}

// inFlight_ must be filled before LookUp or Send, as both write to it. The state decides which one
// runs, so it must still be the stored one here; Send overwrites it.
void Outbox::Begin(OutboxEntry entry, SettledCallback onSettled, bool showLoading, bool fromForm) {
    Attempt attempt;
    attempt.id = entry.id;
    attempt.kind = entry.kind;
    attempt.fromForm = fromForm;
    attempt.showLoading = showLoading;
    attempt.onSettled = std::move(onSettled);
    inFlight_ = std::move(attempt);
    if (entry.state == OutboxState::Uncertain)
        LookUp(entry);
    else
        Send(std::move(entry));
}

void Outbox::LookUp(const OutboxEntry& entry) {
    const uint64_t token = ++lastToken_;
    // A fresh token for each request lets Answered tell this answer from a late one of an earlier
    // request.
    inFlight_->token = token;
    inFlight_->lookingUp = true;
    inFlight_->wasUncertain = true;
    inFlight_->answered = false;
    engine::Log::Debug("Outbox: looking up " + Named(entry));
    engine::Ref<Outbox> self(this);
    engine::RoutineHandle request = Server::PostForm(
        OutboxLookUp::Operation(entry), OutboxLookUp::Form(entry),
        [self, token](const HttpAnswer& answer) {
            if (self) self->Answered(token, answer);
        },
        &gameObject(), inFlight_->showLoading, true);
    // Should the callback run before PostForm returns, the attempt may be over or already on its
    // next request. If look-up 7 led to send 8, keeping the handle of 7 would make Update watch
    // the wrong routine.
    if (inFlight_ && inFlight_->token == token) inFlight_->request = request;
}

void Outbox::Send(OutboxEntry entry) {
    // Kept before the request goes out: should the app die with it in flight, the next run looks it up
    // (since when it first went) instead of sending it blind.
    inFlight_->wasUncertain = entry.state == OutboxState::Uncertain;
    // Set on the first send only, so retries keep the earliest time.
    if (entry.firstSentAt == 0) entry.firstSentAt = UnixNow();
    entry.state = OutboxState::Uncertain;
    if (auto updated = store_->Update(entry); !updated)
        engine::Log::Error("Outbox: " + Named(entry) + ": " + updated.error());
    HttpForm form;
    for (const platform::HttpFormField& field : entry.fields) {
        if (field.fileName.empty())
            form.AddField(field.name, field.value);
        else
            form.AddBinaryData(field.name, field.value, field.fileName,
                               field.contentType.empty() ? "application/octet-stream" : field.contentType);
    }
    form.AddField(kClientRequestIdField, entry.clientRequestId);
    const uint64_t token = ++lastToken_;
    inFlight_->token = token;
    inFlight_->lookingUp = false;
    inFlight_->answered = false;
    engine::Log::Debug("Outbox: sending " + Named(entry) + ", attempt " + std::to_string(entry.attempts + 1));
    engine::Ref<Outbox> self(this);
    engine::RoutineHandle request = Server::PostForm(
        entry.operation, std::move(form),
        [self, token](const HttpAnswer& answer) {
            if (self) self->Answered(token, answer);
        },
        &gameObject(), inFlight_->showLoading, true);
    if (inFlight_ && inFlight_->token == token) inFlight_->request = request;
}

// Takes an answer once, and only for the current token. The entry is read from the store again
// rather than carried along, which is how a discard during the request shows.
void Outbox::Answered(uint64_t token, const HttpAnswer& answer) {
    if (!inFlight_ || inFlight_->token != token || inFlight_->answered) return;
    inFlight_->answered = true;
    // Noted before any outcome is handled: Settle empties inFlight_, and then this frame number
    // alone tells OtherRequestSucceeded that the success was the outbox's own.
    ownAnswerFrame_ = engine::Engine::Get().time().frameCount;
    std::optional<OutboxEntry> entry = store_ ? store_->Get(inFlight_->id) : std::nullopt;
    if (!entry) {
        // Discarded while it was on its way. Should it have landed, its id must still never match another.
        OutboxVerdict verdict = OutboxVerdict::Of(inFlight_->kind, answer);
        if (!inFlight_->lookingUp && verdict.kind == OutboxVerdict::Kind::Delivered &&
            !verdict.remoteId.empty())
            if (auto remembered = store_->RememberDelivered(inFlight_->kind, verdict.remoteId); !remembered)
                engine::Log::Error("Outbox: " + remembered.error());
        Settle(OutboxSettled{OutboxSettled::Outcome::Queued, "", ""});
        return;
    }
    if (inFlight_->lookingUp) {
        OutboxLookUp::Result found = OutboxLookUp::Match(
            *entry, answer,
            [this, kind = entry->kind](const std::string& id) { return store_->WasDelivered(kind, id); });
        switch (found.kind) {
            case OutboxLookUp::Result::Kind::Found:
                engine::Log::Debug("Outbox: " + Named(*entry) + " is already on the back-end as " +
                                   found.remoteId);
                // The message and answer stay empty, since the text at hand answers the look-up,
                // not the send.
                Delivered(*entry, found.remoteId, "", "");
                return;
            case OutboxLookUp::Result::Kind::NotFound:
                engine::Log::Debug("Outbox: " + Named(*entry) + " is not on the back-end; sending it again");
                // Stays within the same attempt, so the callback and the overlay choice carry
                // over; Send takes a new token and clears answered.
                Send(std::move(*entry));
                return;
            case OutboxLookUp::Result::Kind::Failed:
                engine::Log::Warning("Outbox: " + Named(*entry) + ": " + found.error);
                Failed(std::move(*entry), platform::HttpFailure::TooSlow,
                       answer.success ? "Belum dapat memeriksa kiriman di server"
                                      : FailureText(OutboxVerdict::FailureOf(answer), answer.status));
                return;
        }
    }
    OutboxVerdict verdict = OutboxVerdict::Of(entry->kind, answer);
    switch (verdict.kind) {
        case OutboxVerdict::Kind::Delivered:
            Delivered(*entry, verdict.remoteId, verdict.message, answer.text);
            return;
        case OutboxVerdict::Kind::Refused:
            Refused(std::move(*entry), verdict.message);
            return;
        case OutboxVerdict::Kind::Failed:
            Failed(std::move(*entry), verdict.failure, verdict.message);
            return;
    }
}

void Outbox::Delivered(const OutboxEntry& entry, const std::string& remoteId, const std::string& message,
                       const std::string& answer) {
    if (auto removed = store_->Remove(entry.id, remoteId); !removed)
        engine::Log::Error("Outbox: " + Named(entry) + " was delivered but stays: " + removed.error());
    engine::Log::Debug("Outbox: delivered " + Named(entry) + (remoteId.empty() ? "" : " as " + remoteId));
    failures_ = 0;
    // Due at once, so after a delivery the waiting entries follow one after another without a
    // pause.
    nextAttemptAt_ = Clock();
    Settle(OutboxSettled{OutboxSettled::Outcome::Delivered, message, answer});
}

void Outbox::Refused(OutboxEntry entry, const std::string& message) {
    engine::Log::Warning("Outbox: the back-end refused " + Named(entry));
    // The back-end answered: the way is clear for the next one.
    failures_ = 0;
    nextAttemptAt_ = Clock();
    if (inFlight_->fromForm) {
        // The form is still open with what the user entered: they fix it and send again.
        if (auto removed = store_->Remove(entry.id); !removed)
            engine::Log::Error("Outbox: " + Named(entry) + ": " + removed.error());
        Settle(OutboxSettled{OutboxSettled::Outcome::Refused, message, ""});
        return;
    }
    // With no form open, the entry is kept with the back-end's words, and SendNow can still send
    // it.
    entry.state = OutboxState::Refused;
    entry.attempts += 1;
    entry.lastError = message;
    if (auto updated = store_->Update(entry); !updated)
        engine::Log::Error("Outbox: " + Named(entry) + ": " + updated.error());
    Settle(OutboxSettled{OutboxSettled::Outcome::Refused, message, ""});
}

// Sets the state that the next Begin goes by. Send stored Uncertain in advance; this turns it back
// to Pending only if the failure rules out processing and no earlier attempt was in doubt.
// Example: a first send that may have landed leaves Uncertain; the look-up finds nothing, the
// second send never gets out, and the entry still stays Uncertain.
void Outbox::Failed(OutboxEntry entry, platform::HttpFailure failure, const std::string& words) {
    // Once an attempt may have landed, the entry is looked up before every later send, whatever then fails.
    if (platform::MayHaveBeenProcessed(failure) || inFlight_->wasUncertain)
        entry.state = OutboxState::Uncertain;
    else
        entry.state = OutboxState::Pending;
    entry.attempts += 1;
    entry.lastError = words;
    if (auto updated = store_->Update(entry); !updated)
        engine::Log::Error("Outbox: " + Named(entry) + ": " + updated.error());
    // Counts failures in a row across entries and drives the wait, while entry.attempts belongs to
    // one entry and also counts failed look-ups.
    ++failures_;
    nextAttemptAt_ = Clock() + BackoffSeconds(failures_);
    engine::Log::Debug("Outbox: " + Named(entry) + " waits " +
                       std::to_string(static_cast<int>(BackoffSeconds(failures_))) + " s after attempt " +
                       std::to_string(entry.attempts));
    Settle(OutboxSettled{OutboxSettled::Outcome::Queued, words, ""});
}

// The callback is moved out and inFlight_ emptied before anyone is told, because a listener or the
// callback may queue or send another entry. Emptying the slot afterwards would wipe out that new
// attempt.
void Outbox::Settle(const OutboxSettled& settled) {
    SettledCallback onSettled = std::move(inFlight_->onSettled);
    inFlight_.reset();
    onChanged.Invoke();
    if (onSettled) onSettled(settled);
}

}  // namespace korvane::main
