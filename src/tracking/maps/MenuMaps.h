#pragma once
// The maps screen. It shows either the device's own position (live: the "Lokasi Saat Ini" marker follows
// the location service, the centre button brings the view to it) or one saved track (the own position and
// the centre button hidden, the track drawn by the path logger). Which one is fixed at start by the cache
// entries "<scene>.hidePlayerLocation" and "<scene>.tracks.filename", which the history screen writes.
//
// Map pieces: this file (the screen), MapsCenterToPlayer (the centre button), MapsCreateMarker (tap to place
// a marker). They use the platform's MapView and Location service and the path logger.

#include <string>

#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "platform/map/MarkerTooltipStyle.h"
#include "shell/MenuBehaviour.h"

namespace platform {
class MapMarker;
class MapView;
}  // namespace platform

namespace korvane::main {

class MapsCenterToPlayer;
class MapsLogsPath;

class MenuMaps : public MenuBehaviour {
    ENGINE_COMPONENT(MenuMaps)
public:
    static constexpr const char* kPlayerLabel = "Lokasi Saat Ini";
    static constexpr const char* kCreatorName = "Domity";
    static constexpr const char* kHidePlayerSuffix = ".hidePlayerLocation";
    static constexpr const char* kTrackSuffix = ".tracks.filename";
    static constexpr const char* kTrackOrderSuffix = ".tracks.id_order";
    static constexpr const char* kTrackStartLabel = "Mulai";
    static constexpr const char* kTrackEndLabel = "Selesai";
    // How far inside the map's edges a fitted track stays, in canvas units.
    static constexpr float kTrackMargin = 120;

    engine::Ref<platform::MapMarker> playerMarker;
    engine::Ref<MapsLogsPath> logsPath;
    bool showPlayerLocation = true;
    engine::Ref<MapsCenterToPlayer> centerBtn;
    // The screen's map; when unset, the first live map among the loaded objects.
    engine::Ref<platform::MapView> map;

    // Longitude and latitude of the own marker ((0, 0) without one).
    engine::Vector2 GetLocation() const;
    void OnLocationChanged(engine::Vector2 position);
    // Marker labels at a sixteenth of the screen's width.
    static void OnPrepareTooltipStyle(platform::MarkerTooltipStyle& style);
    // Forgets the track handed over to this screen, so that it opens live next time.
    static void ForgetTrack();
    // "<order> - <d MMM yyyy>" of a track whose file name starts with its "yyyy-MM-dd" start date; either
    // part alone when the other is missing.
    static std::string TrackTitle(const std::string& orderId, const std::string& trackName);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowPlayer();
    void ShowTrack();
    void FitTrack(const std::string& trackName);

    engine::Event<engine::Vector2>::ListenerId locationListener_ = 0;
    engine::Event<platform::MarkerTooltipStyle&>::ListenerId tooltipListener_ = 0;
};

}  // namespace korvane::main
