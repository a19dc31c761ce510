#pragma once
// The map location picker: a sheet panel with a map whose "Lokasi Saat Ini" marker follows the device.
// Its select button stores the marker's position as "<lon>,<lat>" under "<scene>.create.coordinate" and
// closes the panel, so the registration form below reads the device's position at the moment of choice.

#include <functional>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "sales/panels/PopupSubMenuContent.h"

namespace engine::ui {
class Button;
}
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

    engine::Ref<engine::ui::Button> selectBtn;
    engine::Ref<platform::MapView> _map;
    engine::Ref<MapsCreateMarker> createMarker;
    engine::Ref<platform::MapMarker> playerMarker;
    std::function<void(double lon, double lat)> onSelectedLocation;

    void SelectLocation();
    void OnLocationChanged(engine::Vector2 position);
    // "lon,lat", each the shortest text that reads back as the same double.
    static std::string FormatCoordinate(double lon, double lat);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Event<engine::Vector2>::ListenerId locationListener_ = 0;
    bool subscribed_ = false;
};

}  // namespace korvane::main
