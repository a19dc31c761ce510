#pragma once
// A sign-out button: a tap asks for confirmation in the popup; "Yes, sure" signs out (SignOut: the secrets
// first, then the local store, in an order a kill cannot spoil), takes down the signed-in user's persistent
// screens (header, background) and opens the sign-in screen with an empty back stack. The back-end is told
// to end the session first (endSession). While writes of the user still wait to be sent, the question says
// how many and that they stay on the device.

#include <cstddef>
#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class LogoutButton : public quil::CustomBehaviour {
    ENGINE_COMPONENT(LogoutButton)
public:
    static constexpr const char* kMessage = "Do you want to logout ?";

    // How many of the signed-in user's writes still wait to be sent. The layer that keeps them sets it (this
    // one sits below it); unset, nothing waits.
    static inline std::function<size_t()> unsentCount;
    // Ends the session on the back-end without waiting for its answer.
    static std::function<void()> endSession;

    static std::string UnsentMessage(size_t count);

    // Nothing without a popup manager.
    void Confirmation();
    void SignOut();

protected:
    void Start() override;
};

}  // namespace korvane::main
