#pragma once
// The stocks screen:
//   Scene:    "MenuStocks"  Canvas (MenuStocks)
//               Container/Search/InputField  the search field
//               Container/Viewport/Content   the depot rows
//   Template: "Prefabs/ListItem/ListItemDepo" (one depot: "PanelText/Label1", "PanelText/Label2", "DeleteBtn")

namespace templates {

void RegisterStocksTemplates();

}  // namespace templates
