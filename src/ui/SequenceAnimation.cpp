/*
 * Update runs each frame, measures the time since lastBounceTime on MotionClock, and once
 * delayBetweenObjects has passed hands one list entry to BounceObject and steps currentObjectIndex
 * on, wrapping at the end.
 */
#include "ui/SequenceAnimation.h"

#include <cmath>

#include "ui/MotionClock.h"

namespace korvane::main {

using quil::animation::MotionClock;

void SequenceAnimation::Start() { lastBounceTime = MotionClock().time; }

void SequenceAnimation::Update() {
    if (objectsToBounce.empty()) return;
    const double now = MotionClock().time;
    if (now - lastBounceTime + quil::animation::kTimeSlack < delayBetweenObjects) return;
    // The index and the list are public, so the index can be out of range here; it restarts at 0.
    if (currentObjectIndex < 0 || currentObjectIndex >= static_cast<int>(objectsToBounce.size()))
        currentObjectIndex = 0;
    BounceObject(objectsToBounce[static_cast<size_t>(currentObjectIndex)].Get());
    currentObjectIndex = (currentObjectIndex + 1) % static_cast<int>(objectsToBounce.size());
    lastBounceTime = now;
}

void SequenceAnimation::BounceObject(engine::GameObject* obj) {
    if (!obj) return;
    const double now = MotionClock().time;
    engine::RectTransform& t = obj->transform();
    engine::Vector3 position = t.position();
    position.y += bounceHeight * static_cast<float>(std::sin(now * bounceSpeed));
    t.SetPosition(position);
}

}  // namespace korvane::main
