#pragma once
// The children of its object hop one after another, in order and round again: each rises by bounceHeight
// and comes back down along half a sine wave lasting bounceTime, and the next child starts the frame after
// the previous one landed. The children are collected when it starts; each lands exactly where it began.
// Disabling it puts a hopping child back on the ground; enabling it again carries on with the next child.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace quil::animation {

class BounceAnimation final : public engine::Component {
    ENGINE_COMPONENT(BounceAnimation)
public:
    float bounceHeight = 20;
    float bounceTime = 0.25f;  // seconds of one hop
    // NOTE: a hop clears isBouncing before this wait, so the wait only holds the finished hop's routine;
    // the hops themselves follow each other without a pause.
    float delayTime = 0.5f;
    std::vector<engine::Ref<engine::GameObject>> gameObjects;
    int currentIndex = 0;
    bool isBouncing = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Sequencing();
    engine::Routine Bouncing(engine::Ref<engine::GameObject> child);

    bool sequencing_ = false;
    engine::Ref<engine::GameObject> hopping_;  // the child in the air, with where it took off
    engine::Vector3 takeOff_;
};

}  // namespace quil::animation
