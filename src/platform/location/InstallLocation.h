#pragma once
// Host wiring for the location service: one call adds the Location system with the source the
// `location_source` setting names, and one function hands automation pushes to it.

#include <string_view>

#include "engine/Engine.h"
#include "engine/Result.h"

namespace platform {

// A setting that names no usable source is logged; the service then takes pushed positions only.
void InstallLocation(engine::Engine& engine, std::string_view setting);

// Pushes a position to the engine's Location; an error when there is none or the degrees are out of range.
engine::Result<void> PushLocation(double lon, double lat);

}  // namespace platform
