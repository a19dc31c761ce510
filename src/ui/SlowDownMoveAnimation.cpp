/*
 * Update does the sliding, and only while isMoving is set: it picks a speed from the distance left
 * to the marker, takes one step and calls onAnimationDone on arrival. The flag is raised either by
 * SetOff, which Play and PlayRevert share, or by the delayed start routine. startDistance has to
 * be measured before a slide begins, because the braking zone is a percentage of it.
 */
#include "ui/SlowDownMoveAnimation.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "ui/MotionClock.h"
#include "ui/SmoothDamp.h"

namespace quil::animation {
namespace {

constexpr float kArrivedSqrDistance = 1e-10f;

engine::Vector3 MoveTowards(engine::Vector3 from, engine::Vector3 to, float maxStep) {
    engine::Vector3 delta = to - from;
    float distance = delta.Magnitude();
    // Returning the goal itself makes the landing exact. The test for zero matters when maxStep is
    // negative, where the division below would otherwise be by zero.
    if (distance <= maxStep || distance == 0) return to;
    return from + delta * (maxStep / distance);
}

}  // namespace

void SlowDownMoveAnimation::RememberStart() {
    // Only the first call records the place. Play may come before Start, and a later call could
    // find the object already moved.
    if (startKnown_) return;
    startPosition = transform().position();
    startKnown_ = true;
}

float SlowDownMoveAnimation::DistanceToMarker() const {
    if (!targetPosition) return 0;
    return engine::Vector3::Distance(transform().position(), targetPosition->transform().position());
}

void SlowDownMoveAnimation::Start() {
    if (minSpeed <= 0)
        engine::Log::Warning("SlowDownMoveAnimation on " + gameObject().Path() +
                             ": minSpeed is not positive, the slide may never arrive");
    RememberStart();
    if (!autoStart) return;
    // StartingAfterDelay raises isMoving without measuring, so the distance is taken here, before
    // the wait.
    startDistance = DistanceToMarker();
    waitingToStart_ = true;
    startRoutine_ = StartRoutine(StartingAfterDelay());
}

void SlowDownMoveAnimation::OnEnable() {
    // Disabling stopped the wait for the delayed start; it begins again rather than never.
    if (waitingToStart_) startRoutine_ = StartRoutine(StartingAfterDelay());
}

engine::Routine SlowDownMoveAnimation::StartingAfterDelay() {
    co_await engine::WaitSeconds(delayToStart);
    waitingToStart_ = false;
    isMoving = true;
}

void SlowDownMoveAnimation::SetOff() {
    // An explicit play supersedes a delayed start that has not fired yet.
    waitingToStart_ = false;
    StopRoutine(startRoutine_);
    if (!targetPosition)
        engine::Log::Warning("SlowDownMoveAnimation on " + gameObject().Path() + ": no marker");
    isMoving = true;
    startDistance = DistanceToMarker();
}

void SlowDownMoveAnimation::Play(engine::GameObject* targetPos) {
    RememberStart();
    if (targetPos) {
        targetPosition = targetPos;
        markerMoved_ = false;
    } else if (markerMoved_ && targetPosition) {
        // The marker goes home before SetOff measures the distance to it.
        targetPosition->transform().SetPosition(markerHome_);
        markerMoved_ = false;
    }
    SetOff();
    isStartingPosition_ = false;
}

void SlowDownMoveAnimation::PlayRevert() {
    RememberStart();
    if (targetPosition) {
        // On a second PlayRevert in a row the marker already stands at the start, and recording
        // that would lose its home.
        if (!markerMoved_) markerHome_ = targetPosition->transform().position();
        markerMoved_ = true;
        targetPosition->transform().SetPosition(startPosition);
    }
    SetOff();
    isStartingPosition_ = true;
}

void SlowDownMoveAnimation::PlayToProvious() {
    if (isStartingPosition_)
        Play(nullptr);
    else
        PlayRevert();
}

void SlowDownMoveAnimation::SetSetting(float delay, float minimum, float maximum) {
    delayToStart = delay;
    minSpeed = minimum;
    maxSpeed = maximum;
}

void SlowDownMoveAnimation::Update() {
    if (!isMoving) return;
    if (!targetPosition) {
        isMoving = false;
        return;
    }
    const float dt = MotionClock().deltaTime;
    const engine::Vector3 position = transform().position();
    const engine::Vector3 goal = targetPosition->transform().position();
    const float distance = engine::Vector3::Distance(position, goal);
    const float braking = startDistance * decelerationDistancePercentage / 100;

    float speed = maxSpeed;
    if (distance <= braking) {
        // A zero braking distance (already on the marker at the start) would divide 0 by 0.
        float ratio = braking > 0 ? std::min(1.0f, (distance / braking) * (distance / braking)) : 0;
        // With startDistance 10 and 20 percent, braking is 2; at distance 1 the ratio is 0.25, so
        // speeds of 5 and 1 give 1 + 0.25 x 4 = 2.
        float wanted = minSpeed + ratio * (maxSpeed - minSpeed);
        speed = SmoothDamp(currentSpeed, wanted, velocity, smoothTime, kNoSpeedLimit, dt);
    }
    currentSpeed = speed;

    const engine::Vector3 next = MoveTowards(position, goal, speed * dt);
    transform().SetPosition(next);
    // Judged on the computed point: reading the position back through the parents could round it.
    if ((next - goal).SqrMagnitude() < kArrivedSqrDistance) {
        // Cleared first, so that the callback may set off again.
        isMoving = false;
        if (onAnimationDone) {
            // Runs a copy, since the callback may assign onAnimationDone and so destroy the
            // function being run.
            auto done = onAnimationDone;
            done();
        }
    }
}

}  // namespace quil::animation
