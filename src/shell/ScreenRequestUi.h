#pragma once
// The request runner's view of the screens: the interface kit's loading overlay, popups and offline banner,
// and navigation. The start-up adds it to the engine.

#include "net/RequestUi.h"

namespace korvane::main {

class ScreenRequestUi final : public RequestUi {
public:
    void ShowOverlay() override;
    void HideOverlay() override;
    void ShowConnectionPopup(const std::string& title, const std::string& message,
                             std::function<void()> retry) override;
    void ShowNotice(const std::string& message) override;
    void ShowOfflineBanner(const std::string& text) override;
    void ClearOfflineBanner() override;
    std::string CurrentSceneName() const override;
    void ReloadScene() override;
    void OpenSignIn() override;
    bool SignInIsOpen() const override;
};

}  // namespace korvane::main
