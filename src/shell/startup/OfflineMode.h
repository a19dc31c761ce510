#pragma once
// The app after a start-up without the back-end: the stored user works on with kept lists while this looks
// for the back-end again, quietly (no overlay, no popups), first after 5 s and then twice as long each time
// up to 5 min, and at once when a list request gets a fresh answer. When the back-end answers it runs the
// maintenance and version checks again (opening their notices when they say so) and signs the user in
// again where they are. A sign-in screen ends it. Lives on a persistent object of its own.

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "net/UWRHandler.h"
#include "shell/Scene.h"

namespace korvane::main {

class OfflineMode final : public engine::Component {
    ENGINE_COMPONENT(OfflineMode)
public:
    static constexpr double kFirstDelay = 5;
    static constexpr double kLongestDelay = 300;
    // Beyond the runner's own limit: a request that another request's time-out abandoned never answers.
    static constexpr double kAnswerLimit = 25;
    static constexpr const char* kBannerText = "Offline - menunggu koneksi";

    // Starts looking for the back-end (again) and shows the standing banner.
    static void Begin();
    // Stops looking and takes the banner away.
    static void End();
    static bool IsActive();

    // The wait before the next look, in seconds.
    double delay() const { return delay_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Check { Maintenance, Version };

    static OfflineMode* Existing();
    engine::Routine LookForBackEnd();
    // Sends one quiet request and waits for its answer into a new `answer`; none within kAnswerLimit
    // counts as too slow.
    engine::Routine Ask(Check check, std::shared_ptr<HttpAnswer>& answer);
    void SignInAgain();

    bool active_ = false;
    double delay_ = kFirstDelay;
    engine::RoutineHandle routine_;
    Scene::ListenerId sceneListener_ = 0;
};

}  // namespace korvane::main
