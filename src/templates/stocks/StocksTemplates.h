#pragma once
// The stocks screen:
//   Scene:    "MenuStocks"  Canvas (MenuStocks)
//               Container/Search/InputField  the search field
//               Container/Viewport/Content   the depot rows
//   Template: "Prefabs/ListItem/ListItemDepo" (one depot: "PanelText/Label1", "PanelText/Label2",
//   "DeleteBtn") Template: "Prefabs/SubMenu/PopupSubMenuContentDepoStock" (PopupSubMenuContentDepoStock, one
//   depot's stock)
//               Viewport/Content  the product rows ("Prefabs/ListItem/StockItem")
//               Message           the line shown instead of rows

namespace templates {

void RegisterStocksTemplates();

}  // namespace templates
