#pragma once
// The order tracking screen: one order's details in a collapsible panel over a map, and live sharing of the
// own position while delivering it. While sharing, each position the device reports moves the own marker,
// becomes a waypoint of the path logger and (for a sales account) goes out on the live channel as a
// "maps.sales" message; stopping saves the path as a GPX file and uploads it with the order's identifier
// and the start and end times. Positions other users send arrive on the same channel and show as markers
// labelled with their names.
//
// The order comes from the cache entry "MenuOrdersTrack.data" (written by the orders list); the start time
// of sharing lives in the cache only, under ".tracks.start_date".
//
// The screen keeps the live channel while it listens or shares, so a lost connection comes back by itself
// and the newest position waits for it. A status card shows whether sharing is on, how the channel stands,
// the recording's time, points and distance, a missing position source, and what became of the track's
// upload. While sharing, every move away from the screen asks first; agreeing stops sharing as the stop
// button does (the track is saved and queued) and then leaves.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/TextLayout.h"
#include "platform/map/MarkerTooltipStyle.h"
#include "sales/ordertrack/SharingStatus.h"
#include "sales/records/OrderRecords.h"
#include "shell/MenuBehaviour.h"

namespace engine::ui {
class Button;
}

namespace platform {
class MapMarker;
class MapView;
}  // namespace platform

namespace korvane::main {

class MapsLogsPath;
class SharingStatusPanel;
class WSHandler;

class MenuOrdersTrack : public MenuBehaviour {
    ENGINE_COMPONENT(MenuOrdersTrack)
public:
    static constexpr const char* kDetailRowTemplate = "Prefabs/ListItem/ListItemOrderDetail";
    static constexpr const char* kSeparatorTemplate = "Prefabs/ListItem/ListItemOrderSeparator";
    static constexpr const char* kDetailPanelPath = "OrderDetail";
    static constexpr const char* kDetailAreaPath = "OrderDetail/Area";
    static constexpr const char* kDetailContentPath = "OrderDetail/Area/Container/Content";
    static constexpr const char* kStartSharingPath = "StartSharingBtn";
    static constexpr const char* kStopSharingPath = "StopSharingBtn";
    static constexpr const char* kStatusPanelPath = "SharingStatus";
    static constexpr const char* kLeaveMessage = "Berbagi lokasi masih aktif. Berhenti berbagi dan keluar?";
    static constexpr const char* kLeaveConfirm = "Berhenti & Keluar";
    static constexpr const char* kLeaveCancel = "Batal";
    static constexpr const char* kDataSuffix = ".data";
    static constexpr const char* kStartDateSuffix = ".tracks.start_date";
    static constexpr const char* kPlayerLabel = "Lokasi Saat Ini";
    static constexpr const char* kCreatorName = "Domity";
    static constexpr const char* kLiveCategory = "maps.sales";
    static constexpr const char* kNodeName = "sales";
    // "No colour" for CreateItem: the row keeps its template's colour.
    static constexpr engine::Color kNoColour{0, 0, 0, 0};

    // One row with the texts "Key" and "Value"; preset, else loaded.
    engine::Ref<engine::GameObject> detailItemPrefab;
    // A separator row; preset, else loaded.
    engine::Ref<engine::GameObject> productSparatorPrefab;
    // Found in the screen when sharing starts or stops.
    engine::Ref<MapsLogsPath> logsPath;
    engine::Ref<platform::MapMarker> playerMarker;
    // Markers of other users by sender identifier.
    std::map<std::string, engine::Ref<platform::MapMarker>> othersMarker;
    std::optional<DataPelkOrderDetail> data;
    engine::Ref<engine::GameObject> orderDetailContent;
    // The screen's map; when unset, the first live map among the loaded objects.
    engine::Ref<platform::MapView> map;
    // The status card; preset, else found at kStatusPanelPath.
    engine::Ref<SharingStatusPanel> statusPanel;

    // Fills the detail rows from the cached order; without one the rows stay empty.
    void ShowOrderDetail();
    // One detail row under the detail content (no parent with `dontUseParent`), named `key`. A colour whose
    // components are all zero keeps the template's colour. nullptr (logged) without a row template.
    engine::GameObject* CreateItem(const std::string& key, const std::string& value,
                                   engine::ui::TextAnchor keyAnchor, engine::Color keyColor,
                                   engine::Color valueColor, bool dontUseParent);
    // True when `contentCount` rows fit in a quarter of the screen's canvas.
    bool ShowAllContent(int contentCount) const;

    void StartSharingLocation();
    void StopSharingLocation();
    // `position` is (longitude, latitude) in degrees.
    void OnLocationChanged(engine::Vector2 position);
    void OnWebSocketMessageReceive(bool status, const std::string& category, const std::string& idSender,
                                   const std::string& results);
    // Marker labels at a sixteenth of the screen's width in pixels.
    static void OnPrepareTooltipStyle(platform::MarkerTooltipStyle& style);

    bool IsSharing() const { return locationListener_ != 0; }
    const SharingStatus& status() const { return status_; }
    SharingStatus::Channel ChannelState() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Starting();
    // Two rows per order line: name and unit price, then quantity and line total.
    std::vector<engine::GameObject*> ProductRows(bool dontUseParent);
    engine::GameObject* AddSeparator();
    void ShowProductsPopup();
    void RemoveSharingListeners();
    void UploadPath(const std::string& start);
    // Holds a move away while sharing and asks first; `leave` makes the move.
    bool HoldLeaving(std::function<void()> leave);
    void ShowStatus();
    static double Now();
    static std::string Address(const DataPelkOrderDetail& order);
    static std::string CachedKey(const char* suffix);

    engine::Event<engine::Vector2>::ListenerId locationListener_ = 0;
    engine::Event<platform::MarkerTooltipStyle&>::ListenerId tooltipListener_ = 0;
    engine::Ref<WSHandler> channel_;
    engine::Ref<engine::ui::Button> startButton_;
    engine::Ref<engine::ui::Button> stopButton_;
    SharingStatus status_;
};

}  // namespace korvane::main
