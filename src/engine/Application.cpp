/*
 * Fills in the start values: in-memory host services, the system description from uname, and one
 * supported resolution.
 */
#include "engine/Application.h"

#include <sys/utsname.h>

namespace engine {

Application::Application() : host_(std::make_unique<HostServices>()) {
    utsname name{};
    if (uname(&name) == 0) info.systemDescription = std::string(name.sysname) + " " + name.release;
    supportedResolutions.push_back({1080, 2400, 60});
}

}  // namespace engine
