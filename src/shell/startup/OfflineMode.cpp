/*
 * Keeps a signed-in user working while the back-end is away and brings them back once it answers.
 * Begin finds or creates one persistent object and starts a coroutine that waits, asks for the
 * maintenance state, then for the latest version, and finally signs in again. End and Begin share
 * active_, which keeps a second search from starting beside a running one. A sign-in that gets no
 * answer calls Begin again, so the cycle repeats until a notice, a successful sign-in or the
 * sign-in screen ends it.
 */
#include "shell/startup/OfflineMode.h"

#include <algorithm>

#include "account/Account.h"
#include "account/signin/Authentication.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "net/AppVersion.h"
#include "net/KeptAnswers.h"
#include "net/Server.h"
#include "net/json/Envelopes.h"
#include "net/json/JsonReader.h"
#include "shell/Scene.h"
#include "shell/SceneEnum.h"
#include "shell/startup/MaintenanceCheck.h"
#include "shell/startup/SplashScreen.h"
#include "ui/OfflineBanner.h"

namespace korvane::main {
namespace {

// One clock, in seconds, serves both the delay between looks and the answer limit.
double Now() { return engine::Engine::Get().time().unscaledTime; }

}  // namespace

OfflineMode* OfflineMode::Existing() { return engine::Engine::Get().FindObjectOfType<OfflineMode>(true); }

void OfflineMode::Begin() {
    OfflineMode* mode = Existing();
    if (!mode) {
        auto& holder = engine::GameObject::Create("OfflineMode");
        engine::Engine::Get().DontDestroyOnLoad(holder);
        // SignInAgain looks for Authentication on this same object, so it must sit beside
        // OfflineMode and survive scene changes with it.
        holder.AddComponent<Authentication>();
        mode = &holder.AddComponent<OfflineMode>();
    }
    // Set before the check below, so a repeated call puts the banner text back even while a search
    // is running.
    quil::ui::OfflineBanner::SetStanding(kBannerText);
    if (mode->active_) return;
    engine::Log::Debug("Offline mode: looking for the back-end");
    mode->active_ = true;
    // A new search starts at 5 s again, even if an earlier one on this object had reached the
    // longest delay.
    mode->delay_ = kFirstDelay;
    mode->routine_ = mode->StartRoutine(mode->LookForBackEnd());
}

void OfflineMode::End() {
    OfflineMode* mode = Existing();
    // The scene listener calls this on each load of the sign-in screen, so a call without a
    // running search must do nothing.
    if (!mode || !mode->active_) return;
    engine::Log::Debug("Offline mode: ended");
    mode->active_ = false;
    mode->StopRoutine(mode->routine_);
    quil::ui::OfflineBanner::SetStanding("");
}

bool OfflineMode::IsActive() {
    OfflineMode* mode = Existing();
    return mode && mode->active_;
}

void OfflineMode::Awake() {
    sceneListener_ = Scene::SubscribeOnSceneLoaded([](const std::string& name, engine::LoadSceneMode) {
        // Signed out, or the sign-in was refused: nobody is working offline any more.
        if (name == ToString(SceneEnum::SignIn)) End();
    });
}

void OfflineMode::OnDestroy() { Scene::UnsubscribeOnSceneLoaded(sceneListener_); }

engine::Routine OfflineMode::LookForBackEnd() {
    std::shared_ptr<HttpAnswer> answer;
    while (true) {
        // Taken before the wait: a count that differs from this one means an answer came in
        // meanwhile, which ends the wait early.
        uint64_t seen = KeptAnswers::AnswersSeen();
        double until = Now() + delay_;
        co_await engine::WaitUntil([&] { return Now() >= until || KeptAnswers::AnswersSeen() != seen; });
        // Never beside the user's own requests: the runner's shared clock would run out twice as fast for
        // them, and a time-out of this one would end theirs.
        co_await engine::WaitUntil([] {
            UWRHandler* runner = UWRHandler::Instance();
            // No runner counts as idle, otherwise the search would hang here.
            return !runner || runner->OnProgressCount() <= 0;
        });
        co_await Ask(Check::Maintenance, answer);
        MaintenanceCheck check = MaintenanceCheck::Read(*answer);
        if (check.outcome == MaintenanceCheck::Outcome::Maintenance) {
            End();
            SplashScreen::OpenMaintenanceNotice(check.message);
            co_return;
        }
        // Refused and NoAnswer both land here. The waits grow 5, 10, 20, 40, 80, 160 and then 300,
        // since 320 is cut to the limit.
        if (check.outcome != MaintenanceCheck::Outcome::Clear) {
            delay_ = std::min(delay_ * 2, kLongestDelay);
            continue;
        }
        engine::Log::Debug("Offline mode: the back-end answers again");
        co_await Ask(Check::Version, answer);
        // The connection was lost between the two checks. The delay drops back to 5 s, and the
        // next round starts with the maintenance check again.
        if (!answer->success && KeptAnswers::IsTransportFailure(answer->failure)) {
            delay_ = kFirstDelay;
            continue;
        }
        auto version = net::json::Read<Response2Data<AppVersion>>(answer->text);
        // The order matters: value() is reached only when the text could be parsed.
        bool readable = answer->success && version && version.value().status;
        if (readable && SplashScreen::NeedsUpdate(version.value().data.version)) {
            End();
            SplashScreen::OpenUpdateNotice();
            co_return;
        }
        // An unreadable version does not keep the user offline; the sign-in goes ahead without the
        // update check.
        if (!readable) engine::Log::Warning("Offline mode: the version check gave no version; going on");
        SignInAgain();
        co_return;
    }
}

engine::Routine OfflineMode::Ask(Check check, std::shared_ptr<HttpAnswer>& answer) {
    // A fresh answer each time: a late one of an earlier request cannot overwrite it.
    answer = std::make_shared<HttpAnswer>(HttpAnswer{false, "", platform::HttpFailure::TooSlow, 0});
    // Shared with the callback, which may still run after the wait below has given up and this
    // coroutine's locals are gone.
    auto answered = std::make_shared<bool>(false);
    // Captures a copy of the pointer, so a late callback writes to its own request's object even
    // after the caller's `answer` points to a newer one.
    AnswerCallback done = [answer, answered](const HttpAnswer& got) {
        *answer = got;
        *answered = true;
    };
    if (check == Check::Version)
        Server::LatestVersion(std::move(done), &gameObject(), false, true);
    else
        Server::GetStatusMaintenance(std::move(done), &gameObject(), false, true);
    double until = Now() + kAnswerLimit;
    // When the limit passes first, `answer` still holds the failed TooSlow value set above, so the
    // caller can read it without a null check.
    co_await engine::WaitUntil([&] { return *answered || Now() >= until; });
}

void OfflineMode::SignInAgain() {
    // Ended first: a refused sign-in leads to the sign-in screen through its own popup.
    End();
    auto* auth = GetComponent<Authentication>();
    if (!auth) return;
    // Set before SignIn so that a connection lost during the sign-in finds it in place and starts
    // a new search on this object.
    auth->onNoAnswer = [] { Begin(); };
    // Where the user is, they stay.
    auth->SignIn(
        Account::Username(), Account::Password(), false, SceneEnum::MenuHome,
        [] { engine::Log::Debug("Offline mode: signed in again"); }, true);
}

}  // namespace korvane::main
