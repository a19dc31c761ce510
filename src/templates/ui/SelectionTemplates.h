#pragma once
// The templates of the option picker:
//   "Prefabs/DontDestroy/CanvasSelection"  canvas with Popup/Background and the bottom sheet Popup/PanelPopup
//                                           (Title/Text, Search/InputField, List/Content, Footer/Text) and
//                                           the SelectionManager
//   "Prefabs/ListItem/SelectionOption"     an option row: a button with "PanelText/Label1",
//   "PanelText/Label2"
//                                           and a "DeleteBtn", for callers that build their rows from it

namespace templates {

inline constexpr const char* kSelectionOptionPath = "Prefabs/ListItem/SelectionOption";

void RegisterSelectionTemplates();

}  // namespace templates
