#pragma once
// The sign-in screen: a user-name field, a password field and the button that hands both to Authentication.

#include "account/signin/Authentication.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "shell/MenuBehaviour.h"

namespace korvane::main {

class SignIn : public MenuBehaviour {
    ENGINE_COMPONENT(SignIn)
public:
    engine::Ref<engine::ui::InputField> usernameIF;
    engine::Ref<engine::ui::InputField> passwordIF;
    engine::Ref<engine::ui::Button> signInBtn;
    engine::Ref<Authentication> auth;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace korvane::main
