#pragma once
// A per-frame service plugged into the engine by a module (UI input and layout, platform polling). Systems
// run in the order they were added at each of their phases.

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
};

}  // namespace engine
