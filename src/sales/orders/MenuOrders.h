#pragma once
// The orders screen: the signed-in sales person's orders, one row per order in the back-end's order, each
// with its outlet, date-time and total. Tapping a row hands the order to the tracking screen. The list loads
// when the screen starts and again whenever the sub-menu sheet closes, so an order just sent shows up.

#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "sales/panels/SubMenuEvent.h"
#include "sales/records/OrderRecords.h"
#include "shell/MenuBehaviour.h"

namespace korvane::main {

class PopupSubMenuManager;

class MenuOrders : public MenuBehaviour {
    ENGINE_COMPONENT(MenuOrders)
public:
    static constexpr const char* kContentPath = "Container/Viewport/Content";
    static constexpr const char* kViewportPath = "Container/Viewport";
    static constexpr const char* kRowTemplate = "Prefabs/ListItem/ListItemOrder";

    // One row: "PanelTitle/Name", "PanelTitle/Time", "Status"; preset, else loaded.
    engine::Ref<engine::GameObject> listItemPrefab;
    engine::Ref<engine::GameObject> parentList;
    engine::Ref<engine::GameObject> viewportRect;

    // Empties the list and asks for the orders again.
    void GetOrders();
    // Fills the list from one answer of the orders request.
    void ShowOrders(bool success, const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddRow(const DataPelkOrderDetail& order);
    static void OpenTracking(const DataPelkOrderDetail& order);

    engine::Ref<PopupSubMenuManager> sheet_;
    SubMenuEvent::ListenerId hideListener_ = 0;
    // Only the answer to the latest request fills the list, so two reloads in a row never show rows twice.
    unsigned requestSerial_ = 0;
};

}  // namespace korvane::main
