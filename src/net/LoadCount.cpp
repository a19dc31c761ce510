#include "net/LoadCount.h"

#include "engine/Engine.h"

namespace korvane::main {

float LoadCount::EpochTime() const { return engine::Engine::Get().preferences().GetFloat(epochKey, 0); }

void LoadCount::SetEpochTime(float value) const {
    engine::Engine::Get().preferences().SetFloat(epochKey, value);
}

void LoadCount::LoadOnProgress(bool alwaysShow) {
    if (alwaysShow) alwaysShowLoading = true;
    progressCount += 1;
    // The overlay is visible from its creation, so a quiet operation must not be the one that creates it.
    if (dontShowLoading) return;
    ShowOverlay();
}

int LoadCount::LoadIsDone(bool forceHide) {
    if (!alwaysShowLoading) progressCount -= 1;
    bool hide = true;
    if (forceHide) {
        progressCount = 0;
        alwaysShowLoading = false;
    } else if (progressCount > 0) {
        return progressCount;
    } else if (alwaysShowLoading) {
        hide = false;
    }
    if (hide) {
        HideOverlay();
        dontShowLoading = false;
    }
    if (progressCount < 0) progressCount = 0;
    return progressCount;
}

void LoadCount::OnStart() {
    progressCount = 0;
    SetEpochTime(0);
}

}  // namespace korvane::main
