#pragma once
// Closing the recordings a stop never came for. A journal left in the data directory (the app was killed,
// or left the tracking screen, while sharing) is saved as its track file and queued for upload in the
// outbox as sharing's stop would have done, then removed; the user is told once, on the first screen after
// sign-in. A journal whose upload is already in the outbox (a kill came between queueing and removing) is
// only removed; one with no point is removed without an upload; one without a readable header is set
// aside as ".damaged" for a person to look at. Journals of another user wait for that user's sign-in.
//
// The component sits on the persistent services object; Recover and RecoverAll are the work itself.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Result.h"
#include "tracking/pathlog/RecordingJournal.h"

namespace korvane::main {

class Outbox;

class JournalRecovery : public engine::Component {
    ENGINE_COMPONENT(JournalRecovery)
public:
    static constexpr const char* kNoticeText = "Rute pengantaran sebelumnya telah disimpan dan akan dikirim";
    static constexpr const char* kDamagedSuffix = ".damaged";

    enum class Outcome {
        Queued,         // saved and queued; the journal is gone
        AlreadyQueued,  // its upload was in the outbox already; the journal is gone
        Empty,          // no point; the journal is gone
        OtherUser,      // kept for its own user
        Damaged,        // set aside
        Failed,         // kept, to be tried at the next start (logged)
    };
    static Outcome Recover(const std::string& path, Outbox& outbox, const std::string& username);
    // Saves the track of a read journal under its start time; the track file's path.
    static engine::Result<std::string> SaveTrack(const JournalContents& contents);
    // Every journal of `username`; the number queued now.
    static size_t RecoverAll(Outbox& outbox, const std::string& username);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowNotice();

    uint64_t sceneListener_ = 0;
    bool due_ = false;          // a signed-in screen was loaded
    std::string recoveredFor_;  // the user whose journals were closed in this run
};

}  // namespace korvane::main
