/*
 * Connects the sign-in button to the scene's Authentication, passing the text of both fields at
 * the moment of the click, and turns the back key into OnBackButtonPressed.
 */
#include "account/signin/SignIn.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace korvane::main {

void SignIn::Awake() {
    MenuBehaviour::Awake();
    auth = engine::Engine::Get().FindObjectOfType<Authentication>();
    if (!signInBtn) return;
    engine::Ref<SignIn> self(this);
    signInBtn->onClick.AddListener([self] {
        if (!self || !self->auth) return;
        // A missing field counts as empty text, which Authentication::SignIn stops before sending
        // a request.
        std::string username = self->usernameIF ? self->usernameIF->text() : "";
        std::string password = self->passwordIF ? self->passwordIF->text() : "";
        self->auth->SignIn(username, password, false, SceneEnum::MenuHome, nullptr, false);
    });
}

void SignIn::Update() {
    if (!engine::Engine::Get().input().GetBackKeyDown()) return;
    engine::Log::Debug("Escape pressed!");
    OnBackButtonPressed();
}

}  // namespace korvane::main
