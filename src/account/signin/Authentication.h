#pragma once
// Takes a user in: sends the sign-in request, stores the account from the answer and moves on. Used by the
// sign-in screen and by the automatic sign-in at start-up.

#include <functional>
#include <string>

#include "shell/SceneEnum.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class Authentication : public quil::CustomBehaviour {
    ENGINE_COMPONENT(Authentication)
public:
    SceneEnum targetScene = SceneEnum::MenuHome;
    std::function<void()> onLoggedInCallback;
    // When set, a sign-in request that the back-end did not answer (no connection, too slow, broken off)
    // calls this instead of showing the failure popup, and the runner shows none either.
    std::function<void()> onNoAnswer;

    // `isCache` has no effect.
    void SignIn(const std::string& username, const std::string& password, bool isGuest, SceneEnum targetScene,
                std::function<void()> onLoggedInCallback, bool isCache);

private:
    void SendSignIn();
    void SignInNewCallback(bool success, const std::string& results);
    void ShowPopup(const std::string& title, const std::string& message);
};

}  // namespace korvane::main
