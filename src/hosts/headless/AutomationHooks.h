#pragma once
// Where the automation protocol reaches services that are not part of the engine core. The host wiring code
// (main) fills these in once the services exist; while a member is empty the matching command answers that
// the build has no such service (or, for the popup, that none is shown). App code never includes this file:
// the host adapts the app's components to these functions, which keeps the dependencies pointing down.

#include <functional>
#include <string>
#include <vector>

#include "engine/Result.h"

namespace hosts {

// What the popup command reports about the one popup the app shows at a time.
struct PopupState {
    bool shown = false;
    std::string title;
    std::string message;
    std::string notice;
    std::vector<std::string> buttons;  // labels, in order
};

struct AutomationHooks {
    // Pushes a device position (longitude, latitude in degrees) to the location service.
    std::function<engine::Result<void>(double lon, double lat)> location;
    // Answers a pending camera or gallery request with an image file, or cancels it.
    std::function<engine::Result<void>(const std::string& file)> cameraFile;
    std::function<engine::Result<void>()> cameraCancel;
    // Reads the popup manager's popup. Plug-in point for the popup manager: the host sets it to a function
    // that finds the manager among the loaded objects and returns a default PopupState when there is none.
    std::function<PopupState()> popup;
};

}  // namespace hosts
