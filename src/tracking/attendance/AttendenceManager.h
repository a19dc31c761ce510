#pragma once
// Keeps the device's location service running while the attendance screen is up and writes each position
// to the debug log.

#include "engine/Event.h"
#include "engine/Math.h"
#include "ui/CustomBehaviour.h"

namespace platform {
class Location;
}

namespace korvane::main {

class AttendenceManager : public quil::CustomBehaviour {
    ENGINE_COMPONENT(AttendenceManager)
public:
    // The engine's location service; nullptr when the build has none.
    platform::Location* locationService() const;

    void OnLocationChanged(engine::Vector2 position);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Event<engine::Vector2>::ListenerId listener_ = 0;
};

}  // namespace korvane::main
