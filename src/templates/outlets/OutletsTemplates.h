#pragma once
// The outlets screen:
//   Scene:    "MenuOutlet"  Canvas (MenuOutlet)
//               Container/Viewport/Content   the outlet rows
//   Template: "Prefabs/ListItem/ListItemOutlet" (one outlet: "PanelTitle/Name", "PanelTitle/Time", "Status")

namespace templates {

void RegisterOutletsTemplates();

}  // namespace templates
