/*
 * Runs the four registrations that make the home scenes and templates available by key.
 */
#include "templates/home/HomeTemplates.h"

#include "templates/home/HomeScreens.h"

namespace templates {

void RegisterHomeTemplates() {
    home::RegisterMenuCanvases();
    home::RegisterHomeScene();
    home::RegisterProfileScene();
    home::RegisterMaintenanceScene();
}

}  // namespace templates
