/*
 * Moves a marker with the device and turns its position into cached text when the user selects it.
 * Start wires both paths: location updates go to OnLocationChanged, clicks to SelectLocation. The
 * marker itself holds the position between the two, so no separate copy is kept here.
 */
#include "sales/mapselect/PopupSubMenuContentMapSelect.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "platform/location/Location.h"
#include "platform/map/MapView.h"
#include "sales/panels/PopupSubMenuManager.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "tracking/maps/MapsCreateMarker.h"

namespace korvane::main {
namespace {

// to_chars ignores the locale, so the decimal sign is a point and cannot be confused with the
// comma between the two numbers.
std::string Shortest(double value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero, so the string is built from the range up to end.
    return ec == std::errc{} ? std::string(text, end) : "0";
}

}  // namespace

// Longitude comes first: (106.8, -6.2) gives "106.8,-6.2".
std::string PopupSubMenuContentMapSelect::FormatCoordinate(double lon, double lat) {
    return Shortest(lon) + "," + Shortest(lat);
}

void PopupSubMenuContentMapSelect::Awake() {
    PopupSubMenuContent::Awake();
    if (!selectBtn)
        if (engine::GameObject* found = gameObject().Find(kSelectButtonPath))
            selectBtn = found->GetComponent<engine::ui::Button>();
    if (!createMarker) createMarker = gameObject().GetComponent<MapsCreateMarker>();
}

void PopupSubMenuContentMapSelect::Start() {
    // The panel's own map first: the screen underneath may show a map of its own.
    if (!_map) _map = gameObject().GetComponentInChildren<platform::MapView>();
    if (!_map) _map = platform::MapView::Instance();
    platform::Location* location = platform::Location::Instance();
    if (!location) {
        engine::Log::Error("PopupSubMenuContentMapSelect: the location service component is missing");
        return;
    }
    location->SetEnabled(true);
    // A marker assigned beforehand is kept; a new one stands at 0, 0 until the first update.
    if (!playerMarker && _map) playerMarker = &_map->CreateMarker(0, 0, kMarkerLabel);
    engine::Ref<PopupSubMenuContentMapSelect> self(this);
    locationListener_ = location->onLocationChanged.AddListener([self](engine::Vector2 position) {
        if (self) self->OnLocationChanged(position);
    });
    subscribed_ = true;
    // Started after the listener is added, so a position reported during the start is not missed.
    if (!location->IsRunning()) location->Start();
    if (selectBtn) selectBtn->onClick.AddListener([self] {
        if (self) self->SelectLocation();
    });
}

void PopupSubMenuContentMapSelect::OnLocationChanged(engine::Vector2 position) {
    if (!playerMarker) return;
    playerMarker->SetPosition(position.x, position.y);
    if (_map) _map->Redraw();
}

void PopupSubMenuContentMapSelect::SelectLocation() {
    if (!playerMarker) return;
    platform::GeoPoint at = playerMarker->position();
    // Stored before the callback and before the sheet hides, so whatever reacts to either finds
    // the new coordinate.
    DataMenu::Instance().AddDataCacheMenu(Scene::CurrentSceneName() + kCoordinateSuffix,
                                          FormatCoordinate(at.lon, at.lat));
    if (onSelectedLocation) onSelectedLocation(at.lon, at.lat);
    if (PopupSubMenuManager* sheet = PopupSubMenuManager::Instance()) sheet->Hide();
}

void PopupSubMenuContentMapSelect::OnDestroy() {
    // Start may have returned before subscribing, and then locationListener_ holds no real id.
    if (!subscribed_) return;
    if (platform::Location* location = platform::Location::Instance())
        location->onLocationChanged.RemoveListener(locationListener_);
}

}  // namespace korvane::main
