#pragma once
// The screen and prefab templates of the app, registered by scene name and by resource path. The host calls
// RegisterAll once at start-up, before the first scene loads.
//   Scenes:    "SplashScreen", "SignIn" (startup/), "MenuHome", "MenuProfile", "MenuMaintenance" (home/)
//   Templates: "Prefabs/DontDestroy/CanvasMenu", "Prefabs/DontDestroy/CanvasBackground",
//              "Prefabs/ListItem/GridItemButton", "Prefabs/ListItem/ProfileItem" (home/);
//              the popup, loading, offline banner and option-picker canvases and rows (ui/)

namespace templates {

void RegisterAll();

}  // namespace templates
