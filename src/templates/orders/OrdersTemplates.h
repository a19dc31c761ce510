#pragma once
// The orders screen:
//   Scene:    "MenuOrders"  Canvas (MenuOrders)
//               Container/Viewport/Content   the order rows
//               CreateOrderBtn               opens the order form screen
//   Template: "Prefabs/ListItem/ListItemOrder" (one order: "PanelTitle/Name", "PanelTitle/Time", "Status"),
//             "Prefabs/ListItem/ListItemOrderPending" (the same for an order still waiting on the device)

namespace templates {

void RegisterOrdersTemplates();

}  // namespace templates
