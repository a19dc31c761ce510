/*
 * Sets up the map screen from cache entries keyed by scene name. Awake reads whether the own
 * position is hidden; Start then either creates the player marker and feeds it from the location
 * service or switches that service off, and last sets up the path logger, with or without a saved
 * track. For a saved track the logger's points frame the view, get a start and an end pin, and
 * lead to a title in the header.
 */
#include "tracking/maps/MenuMaps.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "platform/location/Location.h"
#include "platform/map/MapMarker.h"
#include "platform/map/MapView.h"
#include "shell/DataMenu.h"
#include "shell/Scene.h"
#include "shell/SceneEnum.h"
#include "shell/home/MenuManager.h"
#include "support/Tools.h"
#include "tracking/maps/MapsCenterToPlayer.h"
#include "tracking/maps/MapsFollowPlayer.h"
#include "tracking/pathlog/MapsLogsPath.h"

namespace korvane::main {
namespace {

std::string Cached(const char* suffix) {
    return DataMenu::Instance().GetDataCacheMenu(Scene::CurrentSceneName() + suffix);
}

void TintPin(platform::MapMarker& marker, engine::Color color) {
    if (engine::GameObject* core = marker.gameObject().Find("Pin/Core"))
        if (auto* image = core->GetComponent<engine::ui::Image>()) image->color = color;
}

}  // namespace

void MenuMaps::Awake() {
    MenuBehaviour::Awake();
    if (!centerBtn) centerBtn = engine::Engine::Get().FindObjectOfType<MapsCenterToPlayer>(true);
    // Decided here so that Start finds the flag settled; any value but exactly "true" leaves it as
    // it was set.
    if (Cached(kHidePlayerSuffix) == "true") showPlayerLocation = false;
}

void MenuMaps::Start() {
    MenuBehaviour::Start();
    if (!map) map = platform::MapView::Instance();
    if (showPlayerLocation) {
        ShowPlayer();
    } else if (platform::Location* location = platform::Location::Instance()) {
        location->SetEnabled(false);
    }
    if (map) tooltipListener_ = map->onPrepareTooltipStyle.AddListener(OnPrepareTooltipStyle);
    ShowTrack();
}

void MenuMaps::ShowPlayer() {
    platform::Location* location = platform::Location::Instance();
    if (location) location->SetEnabled(true);
    engine::Log::Debug("Show player current location");
    // The marker waits at (0, 0) until the first position arrives, and GetLocation returns that
    // meanwhile. It comes before the service check, so a missing service does not prevent it.
    if (!playerMarker && map) playerMarker = &map->CreateMarker(0, 0, kPlayerLabel);
    if (!location) {
        engine::Log::Error("MenuMaps: the location service component was not found; add it to the map");
        return;
    }
    engine::Ref<MenuMaps> self(this);
    locationListener_ = location->onLocationChanged.AddListener([self](engine::Vector2 position) {
        if (self) self->OnLocationChanged(position);
    });
    // Started only after the listener is added, so that a position reported during the start is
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
    if (centerBtn) {
        centerBtn->SetEnabled(false);
        centerBtn->gameObject().SetActive(false);
    }
    // Disabling is enough to stop it: its OnLocationChanged returns early unless the component is
    // active and enabled, so reports cannot pull the view off the track.
    if (auto* follow = engine::Engine::Get().FindObjectOfType<MapsFollowPlayer>()) follow->SetEnabled(false);
    logsPath->Create(track);
    FitTrack(track);
}

void MenuMaps::FitTrack(const std::string& trackName) {
    const GpxDocument* gpx = logsPath ? logsPath->gpx() : nullptr;
    if (!map || !gpx || gpx->Waypoints().empty()) return;
    const std::vector<platform::GeoPoint>& points = gpx->Waypoints();
    map->FitBounds(points, kTrackMargin);
    // A track of one point gets both pins at the same place, as front and back are then the same
    // element.
    TintPin(map->CreateMarker(points.front().lon, points.front().lat, kTrackStartLabel),
            engine::Color::FromBytes(46, 160, 67));
    TintPin(map->CreateMarker(points.back().lon, points.back().lat, kTrackEndLabel),
            engine::Color::FromBytes(215, 17, 6));
    std::string title = TrackTitle(Cached(kTrackOrderSuffix), trackName);
    if (title.empty()) return;
    // Cached as well, so that coming back to this screen shows it again.
    DataMenu::Instance().AddDataCacheMenu(Scene::CurrentSceneName() + ".title", title);
    if (MenuManager* header = MenuManager::Instance()) header->UpdateTitle(title);
}

// The date comes from the first ten characters: "2024-03-05_a.gpx" passes "2024-03-05" to the
// formatter, while a name of nine characters or fewer skips it. With neither an order nor a date
// the result is empty, and FitTrack then leaves the header alone.
std::string MenuMaps::TrackTitle(const std::string& orderId, const std::string& trackName) {
    std::string date;
    try {
        if (trackName.size() >= 10)
            date = Tools::FormatDate(trackName.substr(0, 10), DateFormat::DD_MMM_YYYY);
    } catch (const std::exception&) {
        date.clear();  // a name that does not start with a date gives no date
    }
    if (orderId.empty()) return date;
    return date.empty() ? orderId : orderId + " - " + date;
}

void MenuMaps::ForgetTrack() {
    DataMenu& cache = DataMenu::Instance();
    // Uses the maps scene's own name, not the current scene as Cached does, because the tap may
    // come while another screen is showing.
    std::string scene(ToString(SceneEnum::MenuMaps));
    for (const char* suffix : {kHidePlayerSuffix, kTrackSuffix, kTrackOrderSuffix})
        cache.AddDataCacheMenu(scene + suffix, "");
}

void MenuMaps::OnLocationChanged(engine::Vector2 position) {
    if (!playerMarker) return;
    playerMarker->SetPosition(position.x, position.y);
    if (map) map->Redraw();
}

void MenuMaps::OnPrepareTooltipStyle(platform::MarkerTooltipStyle& style) {
    // The width loses its fraction first and the division is then whole: 1080 gives 67, not 67.5.
    style.fontSize = static_cast<int>(engine::Engine::Get().input().screenSize().x) / 16;
}

engine::Vector2 MenuMaps::GetLocation() const {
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
