#pragma once
// The track-history screen:
//   Scene:    "MenuHistory"  Canvas (MenuHistory)
//               Container/Viewport/Content                  the track rows
//               Container/Viewport/Filter/DatePickerBtn     the date picker (shown on phones)
//               Container/Viewport/Period/Fields/{Month,Year} the month and year dropdowns (shown elsewhere)
//               Container/Viewport/Note/Text                the note of a month without tracks
//   Template: "Prefabs/ListItem/ListItemPatrolRouteLog" (one track: "PanelTitle/Name", "PanelTitle/Time",
//             "Status")

namespace templates {

void RegisterHistoryTemplates();

}  // namespace templates
