/*
 * Connects the Location system to the engine. The system is added even when the setting gives an
 * error, with a null source in its place, so that PushLocation still finds an instance to hand
 * positions to.
 */
#include "platform/location/InstallLocation.h"

#include "engine/Log.h"
#include "platform/location/Location.h"
#include "platform/location/MakeLocationSource.h"

namespace platform {

void InstallLocation(engine::Engine& engine, std::string_view setting) {
    auto source = MakeLocationSource(setting);
    if (!source) engine::Log::Error(source.error() + "; positions come only from the automation protocol");
    engine.AddSystem<Location>(engine.time(), source ? std::move(source.value()) : nullptr);
}

engine::Result<void> PushLocation(double lon, double lat) {
    Location* location = Location::Instance();
    if (!location) return engine::Error{"no location service in this build"};
    return location->Push(lon, lat);
}

}  // namespace platform
