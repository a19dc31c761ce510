/*
 * Keeps a label, a select button and a device marker in step with a map whose centre is the point
 * being picked. Start hooks up the location service and the map; a position, a tap and a drag all
 * end in ChoosePoint, which sets the flag that unlocks the button. No copy of the coordinates is
 * kept: the label and the stored value both read the map's centre when they need it. OnDestroy
 * takes back the listeners on the map and the location service.
 */
#include "sales/mapselect/PopupSubMenuContentMapSelect.h"

#include <charconv>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/location/Location.h"
#include "platform/map/MapView.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "tracking/maps/MapsCreateMarker.h"
#include "tracking/maps/MapsFollowPlayer.h"

namespace korvane::main {
namespace {

// Without a precision, to_chars writes the fewest digits that read back as the same double and
// ignores the locale, so 106.8 gives "106.8" with a point. The longest such text fits in 32
// characters, which leaves "0" as a mere fallback.
std::string Shortest(double value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc{} ? std::string(text, end) : "0";
}

}  // namespace

// Takes the longitude first but prints the latitude first: (106.8, -6.2) gives "-6.200000,
// 106.800000".
std::string PopupSubMenuContentMapSelect::DisplayCoordinate(double lon, double lat) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f, %.6f", lat, lon);
    return text;
}

std::string PopupSubMenuContentMapSelect::FormatCoordinate(double lon, double lat) {
    return Shortest(lon) + "," + Shortest(lat);
}

void PopupSubMenuContentMapSelect::Awake() {
    PopupSubMenuContent::Awake();
    if (!selectBtn)
        if (engine::GameObject* found = gameObject().Find(kSelectButtonPath))
            selectBtn = found->GetComponent<engine::ui::Button>();
    if (!createMarker) createMarker = gameObject().GetComponent<MapsCreateMarker>();
    if (!coordinateTxt)
        if (engine::GameObject* found = gameObject().Find(kCoordinateTextPath))
            coordinateTxt = found->GetComponent<engine::ui::Text>();
}

void PopupSubMenuContentMapSelect::Start() {
    // The panel's own map first: the screen underneath may show a map of its own.
    if (!_map) _map = gameObject().GetComponentInChildren<platform::MapView>();
    if (!_map) _map = platform::MapView::Instance();
    // Runs before the service is looked up, so that without one the panel still shows the waiting
    // text and a disabled button.
    ShowPoint();
    platform::Location* location = platform::Location::Instance();
    if (!location) {
        engine::Log::Error("PopupSubMenuContentMapSelect: the location service component is missing");
        return;
    }
    location->SetEnabled(true);
    // The marker starts at 0, 0 and gets its real place from the first OnLocationChanged.
    if (!playerMarker && _map) playerMarker = &_map->CreateMarker(0, 0, kMarkerLabel);
    engine::Ref<PopupSubMenuContentMapSelect> self(this);
    locationListener_ = location->onLocationChanged.AddListener([self](engine::Vector2 position) {
        if (self) self->OnLocationChanged(position);
    });
    subscribed_ = true;
    if (_map) {
        clickListener_ = _map->onClick.AddListener([self](double lon, double lat) {
            if (self) self->OnMapClick(lon, lat);
        });
        panListener_ = _map->onPanned.AddListener([self] {
            if (self) self->ChoosePoint();
        });
        // Remembers which map the two listener ids belong to, because _map is public and could be
        // set to another one later.
        subscribedMap_ = _map;
    }
    // A service already running has a position to start from (the map's follower centres on it).
    if (location->IsRunning() && location->lastPosition()) OnLocationChanged(*location->lastPosition());
    // Started after the listener is in place, so the first position is not missed.
    if (!location->IsRunning()) location->Start();
    if (selectBtn)
        selectBtn->onClick.AddListener([self] {
            if (self) self->SelectLocation();
        });
}

void PopupSubMenuContentMapSelect::OnLocationChanged(engine::Vector2 position) {
    if (!playerMarker) return;
    playerMarker->SetPosition(position.x, position.y);
    if (_map) _map->Redraw();
    ChoosePoint();
}

void PopupSubMenuContentMapSelect::OnMapClick(double lon, double lat) {
    if (!_map) return;
    // The user chose: the map stops following the device and the tapped place goes under the pin.
    if (auto* follow = _map->gameObject().GetComponent<MapsFollowPlayer>()) follow->StopFollowing();
    // The map moves before ChoosePoint, because ShowPoint builds the label from the map's centre.
    _map->SetPosition(lon, lat);
    ChoosePoint();
}

// hasPoint_ goes from false to true and is not reset, so a chosen point stays chosen for the life
// of the panel.
void PopupSubMenuContentMapSelect::ChoosePoint() {
    hasPoint_ = true;
    ShowPoint();
}

platform::GeoPoint PopupSubMenuContentMapSelect::point() const {
    return _map ? _map->position() : platform::GeoPoint{};
}

// Compares the finished text rather than the coordinates: a move too small to change the sixth
// decimal leaves the label alone, which keeps the call from Update cheap. shown_ starts empty, so
// the first call does write the waiting text.
void PopupSubMenuContentMapSelect::ShowPoint() {
    platform::GeoPoint at = point();
    std::string text = hasPoint_ ? DisplayCoordinate(at.lon, at.lat) : kWaitingText;
    if (selectBtn) selectBtn->SetInteractable(hasPoint_);
    if (text == shown_) return;
    shown_ = text;
    if (coordinateTxt) coordinateTxt->SetText(text);
}

void PopupSubMenuContentMapSelect::Update() {
    // The centre also moves by a glide of the centre button or by following; the label keeps up.
    if (hasPoint_) ShowPoint();
}

void PopupSubMenuContentMapSelect::SelectLocation() {
    if (!playerMarker || !hasPoint_) return;
    platform::GeoPoint at = point();
    DataMenu::Instance().AddDataCacheMenu(Scene::CurrentSceneName() + kCoordinateSuffix,
                                          FormatCoordinate(at.lon, at.lat));
    if (onSelectedLocation) onSelectedLocation(at.lon, at.lat);
    if (PopupSubMenuManager* sheet = PopupSubMenuManager::Instance()) sheet->Hide();
}

void PopupSubMenuContentMapSelect::OnDestroy() {
    if (subscribedMap_) {
        subscribedMap_->onClick.RemoveListener(clickListener_);
        subscribedMap_->onPanned.RemoveListener(panListener_);
    }
    // Start can return before it subscribes, and the id is then still its initial 0; the flag
    // tells that case from a real listener.
    if (!subscribed_) return;
    if (platform::Location* location = platform::Location::Instance())
        location->onLocationChanged.RemoveListener(locationListener_);
}

}  // namespace korvane::main
