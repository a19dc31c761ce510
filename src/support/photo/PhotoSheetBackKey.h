#pragma once
// The back key while the photo picker or the photo viewer is up: it closes the one on top as a tap beside it
// would, and is taken from the frame, so that the screen behind neither goes back nor closes its own
// overlays under the photo. It runs with the input dispatch, before any screen reads the key; the first
// photo sheet to start installs it.

#include "engine/EngineSystem.h"

namespace korvane::main {

class PhotoSheetBackKey final : public engine::EngineSystem {
public:
    // Adds the system to the current engine unless it has it. Not from inside another system's phase.
    static void Install();

    void HandleInput() override;
};

}  // namespace korvane::main
