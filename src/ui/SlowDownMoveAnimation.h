#pragma once
// Slides its object straight to a marker object: at maxSpeed (world units per second) for most of the way,
// then, over the last decelerationDistancePercentage of the starting distance, easing its speed towards
// minSpeed with critically damped smoothing, so that it never overshoots and lands exactly on the marker.
// With autoStart it sets off delayToStart seconds after it starts. PlayRevert slides it back to where it
// stood at the start and Play (or PlayToProvious) out again. Disabling pauses the slide; enabling resumes it.
//
// NOTE: PlayRevert moves the marker to the start position, as the visibility rules expect of it, and a
// later Play without a new marker first puts the marker back where it was, so the two can alternate.

#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace quil::animation {

class SlowDownMoveAnimation final : public engine::Component {
    ENGINE_COMPONENT(SlowDownMoveAnimation)
public:
    bool autoStart = true;
    float delayToStart = 0;  // seconds
    float maxSpeed = 5;
    float minSpeed = 1;
    float decelerationDistancePercentage = 20;
    float smoothTime = 0.3f;                         // seconds
    engine::Ref<engine::GameObject> targetPosition;  // the marker to move to
    std::function<void()> onAnimationDone;
    bool isMoving = false;
    float currentSpeed = 0;
    float velocity = 0;  // the smoothing's rate of change of currentSpeed
    float startDistance = 0;
    engine::Vector3 startPosition;

    // True after PlayRevert: the object is at, or on its way to, its start position.
    bool IsStartingPosition() const { return isStartingPosition_; }

    // Sets off towards `targetPos` (the current marker when null).
    void Play(engine::GameObject* targetPos = nullptr);
    void PlayRevert();
    // Play when last reverted, otherwise PlayRevert.
    void PlayToProvious();
    void SetSetting(float delay, float minimum, float maximum);

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine StartingAfterDelay();
    void RememberStart();
    void SetOff();
    float DistanceToMarker() const;

    bool isStartingPosition_ = false;
    bool startKnown_ = false;
    bool waitingToStart_ = false;
    engine::RoutineHandle startRoutine_;
    // Where the marker stood before PlayRevert took it to the start position.
    engine::Vector3 markerHome_;
    bool markerMoved_ = false;
};

}  // namespace quil::animation
