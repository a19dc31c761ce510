#pragma once
// Nudges the listed objects in turn, one every delayBetweenObjects seconds and round again: each nudge adds
// bounceHeight x sin(time x bounceSpeed) to the object's height and is never undone, so the row drifts with
// the phase of the clock. Disabling pauses it; an empty list nudges nothing.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace korvane::main {

class SequenceAnimation final : public engine::Component {
    ENGINE_COMPONENT(SequenceAnimation)
public:
    float bounceHeight = 1;
    float bounceSpeed = 1;
    float delayBetweenObjects = 0.5f;  // seconds
    std::vector<engine::Ref<engine::GameObject>> objectsToBounce;
    int currentObjectIndex = 0;
    double lastBounceTime = 0;  // scaled seconds, on the engine's clock

    // One nudge of `obj` now; nothing without an object.
    void BounceObject(engine::GameObject* obj);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace korvane::main
