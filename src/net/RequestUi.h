#pragma once
// What the request runner and the catalogue of operations ask of the screens above them: the loading
// overlay, the connection popup, the offline banner and the scene. The shell implements it and the start-up
// adds it to the engine as a system, as it adds the platform services. Without one, requests run unseen.

#include <functional>
#include <string>

#include "engine/EngineSystem.h"

namespace korvane::main {

class RequestUi : public engine::EngineSystem {
public:
    // The engine's, or nullptr.
    static RequestUi* Get();

    virtual void ShowOverlay() = 0;
    virtual void HideOverlay() = 0;
    // Retry (runs `retry` while the popup makes way for any next one), close and exit.
    virtual void ShowConnectionPopup(const std::string& title, const std::string& message,
                                     std::function<void()> retry) = 0;
    // One close button; a tap outside does not dismiss it.
    virtual void ShowNotice(const std::string& message) = 0;
    // The current screen's line that kept data stands in for the back-end's answer; Clear once fresh data
    // came.
    virtual void ShowOfflineBanner(const std::string& text) = 0;
    virtual void ClearOfflineBanner() = 0;

    virtual std::string CurrentSceneName() const = 0;
    virtual void ReloadScene() = 0;
    // Takes the signed-in frame down and asks for the sign-in screen, which opens with the next scene load.
    virtual void OpenSignIn() = 0;
    virtual bool SignInIsOpen() const = 0;
};

}  // namespace korvane::main
