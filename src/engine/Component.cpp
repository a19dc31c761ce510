/*
 * Drives a component's lifecycle from flags that record which callbacks have run. Refresh compares
 * them with the current state and calls what is due; SetEnabled uses it too. Start is queued in
 * the engine and arrives later through RunStart, and RunDestroy closes the cycle. Flags are set
 * before their callback, so a nested call does not repeat it.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Guard.h"

namespace engine {

// Only the enabled flag is copied: a clone starts without an owner and goes through its own Awake
// and Start.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

RectTransform& Component::transform() const { return owner_->transform(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_ && owner_->IsLive(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Engine::UpdateOrderChanged();
    if (owner_) Refresh(owner_->IsLive());
}

void Component::Refresh(bool objectLive) {
    if (objectLive && !awoken_ && !destroyed_) {
        awoken_ = true;
        Guard(*this, "Awake", [&] { Awake(); });
    }
    // Evaluated after Awake, which may itself have disabled or destroyed the component. Awake does
    // not depend on enabled_, so a disabled component on a live object still gets it.
    bool shouldRun = IsActiveAndEnabled();
    if (shouldRun && !enabledCalled_) {
        enabledCalled_ = true;
        Guard(*this, "OnEnable", [&] { OnEnable(); });
        if (!started_) Engine::Get().QueueStart(*this);
    } else if (!shouldRun && enabledCalled_) {
        enabledCalled_ = false;
        Guard(*this, "OnDisable", [&] { OnDisable(); });
        StopAllRoutines();
    }
}

void Component::RunStart() {
    // A component disabled before its turn is skipped with started_ still false, so the next
    // enabling queues it again.
    if (started_ || !IsActiveAndEnabled()) return;
    started_ = true;
    Engine::UpdateOrderChanged();
    Guard(*this, "Start", [&] { Start(); });
}

void Component::RunDestroy() {
    if (destroyed_) return;
    destroyed_ = true;
    Engine::UpdateOrderChanged();
    if (enabledCalled_) {
        enabledCalled_ = false;
        Guard(*this, "OnDisable", [&] { OnDisable(); });
    }
    StopAllRoutines();
    if (awoken_) Guard(*this, "OnDestroy", [&] { OnDestroy(); });
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Get().routines().Start(std::move(routine), *this);
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Get().routines().Stop(handle); }

void Component::StopAllRoutines() {
    if (Engine::Exists()) Engine::Get().routines().StopAll(*this);
}

}  // namespace engine
