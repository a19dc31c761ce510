#pragma once
// The first screen: fades its artwork in, asks the back-end whether it is in maintenance and whether this
// version is still current, and then signs the stored user in or sends a visitor to the target screen. When
// the back-end cannot be reached, a user who signed in before goes on to the home screen in offline mode;
// anyone else sees the notice.

#include <string>

#include "net/UWRHandler.h"
#include "shell/MenuBehaviour.h"
#include "shell/SceneEnum.h"
#include "shell/startup/MaintenanceCheck.h"
#include "ui/AnimManager.h"

namespace korvane::main {

class SplashScreen : public MenuBehaviour {
    ENGINE_COMPONENT(SplashScreen)
public:
    static constexpr const char* kUnreachable = MaintenanceCheck::kUnreachable;

    SceneEnum targetScene = SceneEnum::SignIn;
    engine::Ref<quil::animation::AnimManager> animManager;

    void GetStatusMaintenance();
    void GetAppVersion();
    // Guest to the target screen, or the automatic sign-in with the stored credentials.
    void ContinueToApp();
    void ShowPopup(const std::string& title, const std::string& message);

    // The notices, as the checks open them (also when the offline mode runs them again).
    static void OpenMaintenanceNotice(const std::string& message);
    static void OpenUpdateNotice();
    // Stores the installed and the latest version; whether the installed one is older (false, with a
    // warning, when either is not a version).
    static bool NeedsUpdate(const std::string& latest);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine FadeIn();
    void OnMaintenanceAnswer(const HttpAnswer& answer);
    void OnVersionAnswer(bool success, const std::string& results);
    // Home as the stored user, while the offline mode looks for the back-end.
    void OpenOffline();
    static bool HasStoredCredentials();
    static void OpenNotice(SceneEnum menuType, const std::string& title, const std::string& message);
};

}  // namespace korvane::main
