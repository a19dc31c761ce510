#pragma once
// A sign-out button: a tap asks for confirmation in the popup; "Yes, sure" wipes the local store, takes down
// the signed-in user's persistent screens (header, background) and opens the sign-in screen with an empty
// back stack. Nothing is sent to the back-end.

#include "engine/ui/Button.h"
#include "shell/CustomBehaviour.h"

namespace korvane::main {

class LogoutButton : public quil::CustomBehaviour {
    ENGINE_COMPONENT(LogoutButton)
public:
    static constexpr const char* kMessage = "Do you want to logout ?";

    // Nothing without a popup manager.
    void Confirmation();
    void SignOut();

protected:
    void Start() override;
};

}  // namespace korvane::main
