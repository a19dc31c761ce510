#pragma once
// A per-frame service plugged into the engine by a module (UI input and layout, platform polling). Systems
// run in the order they were added at each of their phases.

#include <limits>

namespace engine {

class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // After time and input are set, before any component runs: network and device polling.
    virtual void FrameBegin() {}
    // Pointer and keyboard dispatch to the interface.
    virtual void HandleInput() {}
    // After the updates and routines: layout.
    virtual void LateUpdate() {}
    virtual void TransformChanged(GameObject&) {}
    // Real seconds until the system needs a frame without any input (0: the next one), for a host that
    // sleeps while nothing changes. A system fed from another thread wakes the host itself instead.
    virtual double SecondsUntilDue() const { return std::numeric_limits<double>::infinity(); }
};

}  // namespace engine
