#pragma once
// The orders screen: the signed-in sales person's orders, one row per order in the back-end's order, each
// with its outlet, date-time and total. Tapping a row hands the order to the tracking screen. The list loads
// when the screen starts and again whenever the sub-menu sheet closes, so an order just sent shows up.
// Above them stand the orders that still wait on this device, marked so, oldest first; tapping one opens
// the outbox screen. Those rows follow every change of the outbox.

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "outbox/OutboxEntry.h"
#include "sales/records/OrderRecords.h"
#include "shell/MenuBehaviour.h"
#include "shell/panels/SubMenuEvent.h"

namespace korvane::main {

class Outbox;
class PopupSubMenuManager;

class MenuOrders : public MenuBehaviour {
    ENGINE_COMPONENT(MenuOrders)
public:
    static constexpr const char* kContentPath = "Container/Viewport/Content";
    static constexpr const char* kViewportPath = "Container/Viewport";
    static constexpr const char* kRowTemplate = "Prefabs/ListItem/ListItemOrder";
    static constexpr const char* kPendingRowTemplate = "Prefabs/ListItem/ListItemOrderPending";
    static constexpr const char* kNoOrders = "Belum ada pesanan";

    // One row: "PanelTitle/Name", "PanelTitle/Time", "Status"; preset, else loaded.
    engine::Ref<engine::GameObject> listItemPrefab;
    // The same texts for an order still waiting on this device; preset, else loaded.
    engine::Ref<engine::GameObject> pendingItemPrefab;
    engine::Ref<engine::GameObject> parentList;
    engine::Ref<engine::GameObject> viewportRect;

    // Empties the list and asks for the orders again.
    void GetOrders();
    // Fills the list from one answer of the orders request.
    void ShowOrders(bool success, const std::string& text);
    // Puts the rows of the waiting orders back at the top of the list.
    void ShowPending();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AddRow(const DataPelkOrderDetail& order);
    void AddPendingRow(const OutboxEntry& entry, size_t position);
    static void OpenTracking(const DataPelkOrderDetail& order);
    // The note says there are no orders when the back-end listed none and none waits on this device.
    void UpdateEmptyNote();

    engine::Ref<PopupSubMenuManager> sheet_;
    SubMenuEvent::ListenerId hideListener_ = 0;
    // Only the answer to the latest request fills the list, so two reloads in a row never show rows twice.
    unsigned requestSerial_ = 0;
    engine::Ref<Outbox> outbox_;
    engine::Event<>::ListenerId outboxListener_ = 0;
    std::vector<engine::Ref<engine::GameObject>> pendingRows_;
    bool answeredNone_ = false;
};

}  // namespace korvane::main
