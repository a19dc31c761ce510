#pragma once
// The map location picker: a sheet panel with a map whose "Lokasi Saat Ini" marker follows the device and
// whose centre, under a fixed pin, is the chosen point. The map follows the device (so the point is the
// device's position) until the user drags it or taps it; a tap brings the tapped place under the pin. Until
// there is a point (no position yet, no drag, no tap) the label reads "Menunggu lokasi..." and the select
// button is disabled; then the label shows the point as "<lat>, <lon>" with six decimals. The select button
// stores the point as "<lon>,<lat>" under "<scene>.create.coordinate" and closes the panel, so the
// registration form below reads it.

#include <functional>
#include <string>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "platform/map/GeoPoint.h"
#include "shell/panels/PopupSubMenuContent.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
namespace platform {
class MapMarker;
class MapView;
}  // namespace platform

namespace korvane::main {

class MapsCreateMarker;

class PopupSubMenuContentMapSelect : public PopupSubMenuContent {
    ENGINE_COMPONENT(PopupSubMenuContentMapSelect)
public:
    static constexpr const char* kTemplatePath = "Prefabs/SubMenu/PopupSubMenuContentMapSelect";
    static constexpr const char* kSelectButtonPath = "Panel/SelectBtn";
    static constexpr const char* kMarkerLabel = "Lokasi Saat Ini";
    static constexpr const char* kCoordinateSuffix = ".create.coordinate";
    static constexpr const char* kCoordinateTextPath = "CoordinateLabel/Text";
    static constexpr const char* kWaitingText = "Menunggu lokasi...";

    engine::Ref<engine::ui::Button> selectBtn;
    engine::Ref<platform::MapView> _map;
    engine::Ref<MapsCreateMarker> createMarker;
    engine::Ref<platform::MapMarker> playerMarker;
    std::function<void(double lon, double lat)> onSelectedLocation;
    engine::Ref<engine::ui::Text> coordinateTxt;

    // Whether a point has been chosen (a position arrived, or the user moved the map).
    bool hasPoint() const { return hasPoint_; }
    // The chosen point: the map's centre.
    platform::GeoPoint point() const;

    void SelectLocation();
    void OnLocationChanged(engine::Vector2 position);
    // "lon,lat", each the shortest text that reads back as the same double.
    static std::string FormatCoordinate(double lon, double lat);
    // "<lat>, <lon>", six decimals each: what the label shows.
    static std::string DisplayCoordinate(double lon, double lat);
    void OnMapClick(double lon, double lat);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ChoosePoint();
    void ShowPoint();

    engine::Event<engine::Vector2>::ListenerId locationListener_ = 0;
    engine::Event<double, double>::ListenerId clickListener_ = 0;
    engine::Event<>::ListenerId panListener_ = 0;
    engine::Ref<platform::MapView> subscribedMap_;
    bool subscribed_ = false;
    bool hasPoint_ = false;
    std::string shown_;
};

}  // namespace korvane::main
