/*
 * Subscribes to the shared location service when the component starts and unsubscribes when it is
 * destroyed, formatting each reported position into one debug line in between. The listener id
 * links the two ends: zero means that nothing was registered.
 */
#include "tracking/attendance/AttendenceManager.h"

#include <cstdio>

#include "engine/Log.h"
#include "engine/Object.h"
#include "platform/location/Location.h"

namespace korvane::main {

platform::Location* AttendenceManager::locationService() const { return platform::Location::Instance(); }

void AttendenceManager::Start() {
    platform::Location* service = locationService();
    if (!service) {
        engine::Log::Warning("AttendenceManager: there is no location service");
        return;
    }
    service->SetEnabled(true);
    // NOTE: added beside the other listeners rather than replacing them: the path logger and the map listen
    // to the same service.
    engine::Ref<AttendenceManager> self(this);
    // The callback holds a Ref instead of a bare this, so a position that arrives once the
    // component is gone is ignored.
    listener_ = service->onLocationChanged.AddListener([self](engine::Vector2 position) {
        if (self) self->OnLocationChanged(position);
    });
    // Started after the listener is in place, so the first position is not missed; a service
    // another user already started is left as it is.
    if (!service->IsRunning()) service->Start();
}

void AttendenceManager::OnDestroy() {
    // Start may have found no service, so both the service and the id are checked.
    if (platform::Location* service = locationService(); service && listener_)
        service->onLocationChanged.RemoveListener(listener_);
    listener_ = 0;
}

void AttendenceManager::OnLocationChanged(engine::Vector2 position) {
    char text[96];
    std::snprintf(text, sizeof text, "CurrentLocation: (%.6f, %.6f)", static_cast<double>(position.x),
                  static_cast<double>(position.y));
    engine::Log::Debug(text);
}

}  // namespace korvane::main
