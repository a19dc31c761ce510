#pragma once
// The templates of the signed-in user's frame:
//   Scenes:    "MenuHome" (greeting and the grid of menu entries), "MenuProfile" (the user's data and the
//              sign-out button), "MenuMaintenance" (the maintenance and update notice)
//   Templates: "Prefabs/DontDestroy/CanvasMenu" (header, button bar, "more" panel),
//              "Prefabs/DontDestroy/CanvasBackground" (the shared background),
//              "Prefabs/ListItem/GridItemButton" (one home entry), "Prefabs/ListItem/ProfileItem" (one
//              key and value row)

namespace templates {

void RegisterHomeTemplates();

}  // namespace templates
