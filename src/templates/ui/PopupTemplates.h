#pragma once
// The templates of the app's one popup: the persistent popup canvas with its bottom sheet, the button row,
// the four input rows (one per kind of input) and the vertical list container the rows go into.
//   "Prefabs/DontDestroy/CanvasPopup"     canvas with Background, PanelPopup (sheet) and the PopupManager
//   "Prefabs/ListItem/ListItemButton"     a full-width rounded button with a child "Text"
//   "Prefabs/ListItem/Input*DataObject"   Password, (Standard), Email and NumberOnly input rows
//   "Prefabs/ListBottomVertical"          the rows' container under the sheet

namespace templates {

void RegisterPopupTemplates();

}  // namespace templates
