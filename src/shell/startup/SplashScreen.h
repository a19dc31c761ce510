#pragma once
// The first screen: fades its artwork in, asks the back-end whether it is in maintenance and whether this
// version is still current, and then signs the stored user in or sends a visitor to the target screen.

#include <string>

#include "shell/MenuBehaviour.h"
#include "shell/SceneEnum.h"
#include "ui/AnimManager.h"

namespace korvane::main {

class SplashScreen : public MenuBehaviour {
    ENGINE_COMPONENT(SplashScreen)
public:
    static constexpr const char* kUnreachable = "Tidak dapat terhubung ke server";

    SceneEnum targetScene = SceneEnum::SignIn;
    engine::Ref<quil::animation::AnimManager> animManager;

    void GetStatusMaintenance();
    void GetAppVersion();
    // Guest to the target screen, or the automatic sign-in with the stored credentials.
    void ContinueToApp();
    void ShowPopup(const std::string& title, const std::string& message);

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine FadeIn();
    void OnMaintenanceAnswer(bool success, const std::string& results);
    void OnVersionAnswer(bool success, const std::string& results);
    void OpenNotice(SceneEnum menuType, const std::string& title, const std::string& message);
};

}  // namespace korvane::main
