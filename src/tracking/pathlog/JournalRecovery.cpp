/*
 * Turns recording journals left on disk into track files and queued uploads for the user who is
 * signed in. A scene-load listener only raises due_; the next Update takes the user name and the
 * outbox and hands them to RecoverAll. That passes the listed journals to Recover, which reads
 * one, compares its user, saves the track, queues it and deletes the journal last. Because
 * deletion comes last, a kill part way leaves the journal for the next start, and its request id
 * shows whether the track was queued before.
 */
#include "tracking/pathlog/JournalRecovery.h"

#include <filesystem>

#include "account/Account.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "outbox/Outbox.h"
#include "shell/MenuBehaviour.h"
#include "shell/SceneEnum.h"
#include "support/Tools.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "tracking/pathlog/TrackUpload.h"

namespace korvane::main {
namespace {

using engine::Log;

// The screens shown before anyone is signed in.
bool BeforeSignIn(const std::string& scene) {
    for (SceneEnum early :
         {SceneEnum::SplashScreen, SceneEnum::SignIn, SceneEnum::MenuMaintenance, SceneEnum::MenuUpdateApp})
        if (scene == ToString(early)) return true;
    return false;
}

bool InOutbox(const Outbox& outbox, const std::string& clientRequestId) {
    // MapsLogsPath::QueueUpload passes an empty id when it has no journal, so an empty id names no
    // particular track. Matching on it could delete a journal whose track was never queued.
    if (clientRequestId.empty()) return false;
    for (const OutboxEntry& entry : outbox.Entries())
        if (entry.clientRequestId == clientRequestId) return true;
    return false;
}

bool RemoveJournal(const std::string& path) {
    std::error_code ec;
    // A file that is already gone sets no error, so it counts as removed.
    std::filesystem::remove(path, ec);
    if (ec) Log::Error("JournalRecovery: cannot remove " + path + ": " + ec.message());
    return !ec;
}

}  // namespace

JournalRecovery::Outcome JournalRecovery::Recover(const std::string& path, Outbox& outbox,
                                                  const std::string& username) {
    auto read = RecordingJournal::Read(path);
    if (!read) {
        Log::Error("JournalRecovery: " + read.error() + "; set aside");
        std::error_code ec;
        std::filesystem::rename(path, path + kDamagedSuffix, ec);
        return Outcome::Damaged;
    }
    JournalContents& contents = read.value();
    const JournalHeader& header = contents.header;
    // Compared before any step that uploads or deletes, so another user's sign-in leaves this
    // journal untouched.
    if (header.username != username) return Outcome::OtherUser;
    // Counts only: the lines themselves are positions.
    if (contents.torn) Log::Warning("JournalRecovery: the last line of " + path + " was cut short; dropped");
    if (contents.skipped > 0)
        Log::Warning("JournalRecovery: " + std::to_string(contents.skipped) + " unreadable lines in " + path +
                     " skipped");
    if (contents.points.empty()) {
        Log::Debug("JournalRecovery: " + path + " holds no position; removed");
        return RemoveJournal(path) ? Outcome::Empty : Outcome::Failed;
    }
    // Must come before SaveTrack and Queue, or a journal that outlived its own queueing would be
    // uploaded twice.
    if (InOutbox(outbox, header.clientRequestId)) {
        Log::Debug("JournalRecovery: the track of " + path + " is in the outbox already; journal removed");
        return RemoveJournal(path) ? Outcome::AlreadyQueued : Outcome::Failed;
    }
    auto saved = SaveTrack(contents);
    if (!saved) {
        Log::Error("JournalRecovery: the track of " + path + " was not saved: " + saved.error());
        return Outcome::Failed;
    }
    // The recording ended, as far as anyone knows, with its last point.
    TrackUpload upload{header.username, header.orderId, header.startDate,
                       Tools::DateTimeText(contents.points.back().unixMs / 1000), header.clientRequestId};
    // On failure the journal stays with its points and request id, so a later pass can repeat the
    // work under the same id.
    if (!upload.Queue(saved.value(), outbox)) return Outcome::Failed;
    // A kill between the queueing and this removal leaves a journal whose request id is in the outbox: the
    // next start only removes it.
    RemoveJournal(path);
    Log::Debug("JournalRecovery: the track of order " + header.orderId + " (" +
               std::to_string(contents.points.size()) + " points) queued");
    return Outcome::Queued;
}

engine::Result<std::string> JournalRecovery::SaveTrack(const JournalContents& contents) {
    std::unique_ptr<GpxDocument> document = MapsLogsPath::Rebuild(contents.points, contents.header.nodeName);
    // Positions stay out of the log: nobody asked for this track to be shown.
    return MapsLogsPath::WriteTrack(*document, contents.header.startDate, MapsLogsPath::XmlLog::Left);
}

size_t JournalRecovery::RecoverAll(Outbox& outbox, const std::string& username) {
    size_t queued = 0;
    for (const std::string& path : RecordingJournal::List())
        if (Recover(path, outbox, username) == Outcome::Queued) ++queued;
    return queued;
}

void JournalRecovery::Awake() {
    engine::Ref<JournalRecovery> self(this);
    sceneListener_ = engine::Engine::Get().scenes().sceneLoaded.AddListener(
        [self](const std::string& scene, engine::LoadSceneMode) {
            // The Ref guards against a call after the component is gone. Only a flag is set here;
            // the file work waits for Update.
            if (self && !BeforeSignIn(scene)) self->due_ = true;
        });
}

void JournalRecovery::OnDestroy() {
    engine::Engine::Get().scenes().sceneLoaded.RemoveListener(sceneListener_);
}

// The frame after the screen loaded, so the notice goes to that screen's popup.
void JournalRecovery::Update() {
    if (!due_) return;
    due_ = false;
    std::string username = Account::Username();
    if (username.empty() || username == recoveredFor_) return;
    Outbox* outbox = Outbox::Instance();
    // recoveredFor_ is still unset here, so the next signed-in screen tries again.
    if (!outbox) return;
    // Set before the pass, so later screen loads for the same user skip it. List would also return
    // the journal of a recording now running, and a repeated pass could close that one too.
    recoveredFor_ = username;
    if (RecoverAll(*outbox, username) > 0) ShowNotice();
}

void JournalRecovery::ShowNotice() {
    // The screen's own popup, with its default "Tutup".
    auto* screen = engine::Engine::Get().FindObjectOfType<MenuBehaviour>();
    if (!screen) {
        Log::Warning("JournalRecovery: no screen for the notice of a recovered track");
        return;
    }
    screen->PopupWindow("", kNoticeText, std::nullopt, false, false);
}

}  // namespace korvane::main
