/*
 * Runs the map screen, showing the player's position, a stored track or both off, as the DataMenu
 * cache and showPlayerLocation decide. Awake reads whether to hide the player, and Start then sets
 * up the location service, the tooltip style and the track in that order. Location changes move
 * the player's marker and redraw the map.
 */
#include "tracking/maps/MenuMaps.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/location/Location.h"
#include "platform/map/MapView.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "tracking/maps/MapsCenterToPlayer.h"
#include "tracking/pathlog/MapsLogsPath.h"

namespace korvane::main {
namespace {

// Keys start with the current scene's name, so the screen that writes an entry must use this
// scene's name as its prefix.
std::string Cached(const char* suffix) {
    return DataMenu::Instance().GetDataCacheMenu(Scene::CurrentSceneName() + suffix);
}

}  // namespace

void MenuMaps::Awake() {
    MenuBehaviour::Awake();
    if (!centerBtn) centerBtn = engine::Engine::Get().FindObjectOfType<MapsCenterToPlayer>(true);
    // Only the exact text "true" hides the player; otherwise the preset value stands.
    if (Cached(kHidePlayerSuffix) == "true") showPlayerLocation = false;
}

void MenuMaps::Start() {
    MenuBehaviour::Start();
    if (!map) map = platform::MapView::Instance();
    if (showPlayerLocation) {
        ShowPlayer();
    } else if (platform::Location* location = platform::Location::Instance()) {
        // With the player hidden the location service is switched off, not merely ignored.
        location->SetEnabled(false);
    }
    if (map) tooltipListener_ = map->onPrepareTooltipStyle.AddListener(OnPrepareTooltipStyle);
    ShowTrack();
}

void MenuMaps::ShowPlayer() {
    platform::Location* location = platform::Location::Instance();
    if (location) location->SetEnabled(true);
    engine::Log::Debug("Show player current location");
    // The marker starts at 0, 0 and stays there until the first location change; it is made even
    // when the location service is absent.
    if (!playerMarker && map) playerMarker = &map->CreateMarker(0, 0, kPlayerLabel);
    if (!location) {
        engine::Log::Error("MenuMaps: the location service component was not found; add it to the map");
        return;
    }
    engine::Ref<MenuMaps> self(this);
    locationListener_ = location->onLocationChanged.AddListener([self](engine::Vector2 position) {
        if (self) self->OnLocationChanged(position);
    });
    // The listener is added before the service starts, so a position reported during the start is
    // not missed.
    if (!location->IsRunning()) location->Start();
}

void MenuMaps::ShowTrack() {
    if (!logsPath) logsPath = engine::Engine::Get().FindObjectOfType<MapsLogsPath>();
    if (!logsPath) return;
    std::string track = Cached(kTrackSuffix);
    if (track.empty()) {
        logsPath->Init(kCreatorName, true);
        return;
    }
    logsPath->Init(kCreatorName, false);
    // On a stored track the centring button is disabled and hidden, as the view is about the track
    // and not the device.
    if (centerBtn) {
        centerBtn->SetEnabled(false);
        centerBtn->gameObject().SetActive(false);
    }
    // Init has to come first, since it prepares the path object under its creator name before the
    // track is loaded.
    logsPath->Create(track);
}

void MenuMaps::OnLocationChanged(engine::Vector2 position) {
    if (!playerMarker) return;
    playerMarker->SetPosition(position.x, position.y);
    if (map) map->Redraw();
}

void MenuMaps::OnPrepareTooltipStyle(platform::MarkerTooltipStyle& style) {
    // Scales the text with the screen width: 1080 pixels give 1080 / 16 = 67, rounded down.
    style.fontSize = static_cast<int>(engine::Engine::Get().input().screenSize().x) / 16;
}

engine::Vector2 MenuMaps::GetLocation() const {
    // Without a marker the result is 0, 0, the same as for a marker that has not moved yet.
    if (!playerMarker) return {};
    platform::GeoPoint at = playerMarker->position();
    return {static_cast<float>(at.lon), static_cast<float>(at.lat)};
}

void MenuMaps::Update() {
    if (engine::Engine::Get().input().GetBackKeyDown()) OnBackButtonPressed();
}

void MenuMaps::OnDestroy() {
    if (platform::Location* location = platform::Location::Instance())
        location->onLocationChanged.RemoveListener(locationListener_);
    if (map) map->onPrepareTooltipStyle.RemoveListener(tooltipListener_);
}

}  // namespace korvane::main
