#pragma once
// The back key while a date dialog is open: it cancels the topmost dialog and is taken from the frame, so
// the screen behind it neither goes back nor asks to quit. It runs with the input dispatch, before any
// screen reads the key; the first dialog to start installs it.

#include "engine/EngineSystem.h"

namespace platform {

class DateDialogBackKey final : public engine::EngineSystem {
public:
    // Adds the system to the current engine unless it has it. Not from inside another system's phase.
    static void Install();

    void HandleInput() override;
};

}  // namespace platform
