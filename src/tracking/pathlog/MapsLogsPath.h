#pragma once
// Path logging. MapsLogsPath records the positions a screen forwards to it as the waypoints of a GPX
// document, saves the document as a track file when recording ends, and reads a saved track back onto the
// map as a green line. It lives on the map screens (order tracking arms it, the maps screen shows saved
// tracks through it); it owns no timer and draws only through the map view of its screen. GpxDocument holds
// the XML, TrackFile decides where track files lie.
//
// A recording of an order also goes, point by point, into a RecordingJournal, so that it survives the app
// being killed: the journal is removed once the saved track is queued in the outbox, and one left open is
// closed at the next start (JournalRecovery).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Result.h"
#include "engine/ui/Transient.h"
#include "outbox/Outbox.h"
#include "platform/map/GeoPoint.h"
#include "tracking/pathlog/GpxDocument.h"
#include "tracking/pathlog/RecordingJournal.h"
#include "ui/CustomBehaviour.h"

namespace platform {
class MapView;
}

namespace korvane::main {

// The maker's addresses written into every document's metadata; the host sets them from its settings.
struct PathLogSettings {
    std::string supportEmail;  // "id@domain"
    std::string productPage;
};

class MapsLogsPath : public quil::CustomBehaviour {
    ENGINE_COMPONENT(MapsLogsPath)
public:
    static constexpr const char* kAuthorName = "Lumbra Studio";
    static constexpr const char* kLinkText = "Domity";
    static constexpr double kTrackWidth = 3.5;
    static constexpr int kFocusZoom = 19;

    static void Configure(PathLogSettings settings);
    static const PathLogSettings& Settings();

    // Points are accepted only while true.
    bool startRecord = false;
    // The map the track is drawn on; when unset, the first live map among the loaded objects.
    engine::Ref<platform::MapView> map;

    // The number of waypoints; 0 without a document.
    size_t Count() const;
    // The file written by the last Save that wrote one.
    const std::optional<std::string>& LastSavedFilePath() const { return lastSavedFilePath_.get(); }
    const GpxDocument* gpx() const { return gpx_.get().get(); }

    // Starts a fresh document (an unsaved path is dropped) with the metadata link; arms recording or not.
    void Init(const std::string& creatorName = "Domity", bool autoRecord = true);
    // A document with the creator, the app's version, the author and this year's copyright; no waypoints.
    static std::unique_ptr<GpxDocument> NewGPX(const std::string& creatorName);
    // One waypoint while recording (nothing otherwise): `description` in desc, and the extensions
    // `nodeName` = description + "_0" and created_at = the local time. Fails without a document.
    // The single-precision position the location service reports, widened.
    engine::Result<void> AddLocation(const std::string& description, engine::Vector2 location,
                                     const std::string& nodeName);
    // The same for a position already in double precision (a differently named call, so that a braced
    // pair still picks one).
    engine::Result<void> AddGeoLocation(const std::string& description, platform::GeoPoint location,
                                        const std::string& nodeName);
    // Ends recording; with waypoints, stores the bounds and writes the track file under `fileName`. Fails
    // without a document or when the file cannot be written; an empty path writes nothing and succeeds.
    engine::Result<void> Save(const std::string& fileName = "my_location");
    // Reads the track `key` back, draws it and centres the map on its first point. Never fails to the
    // caller: what goes wrong is logged and nothing is drawn.
    void Create(const std::string& key = "my_location");
    void FocusOnTarget(platform::GeoPoint toPosition, int moveZoom = kFocusZoom);

    // Journals the recording started by Init for `orderId` of `username`, started at `startDate` (the key
    // its track is saved under). Without a journal (no data directory, a full disk) recording goes on in
    // memory only, logged.
    void OpenJournal(const std::string& orderId, const std::string& username, const std::string& startDate,
                     const std::string& nodeName = "sales");
    bool HasJournal() const { return journal_.get() != nullptr; }
    // Queues the track saved last with the outbox, ending at `endDate`; `onSettled` hears how its first
    // attempt ended. The journal goes once the outbox has stored it. False (logged) when nothing was saved or
    // the outbox cannot take it: the journal then stays for the next start to close.
    bool QueueUpload(const std::string& username, const std::string& orderId, const std::string& startDate,
                     const std::string& endDate, Outbox::SettledCallback onSettled = {});

    // A document recorded the way AddLocation does, from positions and their times.
    static std::unique_ptr<GpxDocument> Rebuild(const std::vector<JournalPoint>& points,
                                                const std::string& nodeName,
                                                const std::string& creatorName = "Domity");
    // Whether a written track's XML goes to the debug log, as a stop's Save writes it.
    enum class XmlLog { Written, Left };
    // Stores the bounds of `document` and writes it as the track file `fileName`; its path.
    static engine::Result<std::string> WriteTrack(GpxDocument& document, const std::string& fileName,
                                                  XmlLog xmlLog = XmlLog::Written);

protected:
    void Update() override;

private:
    platform::MapView* FindMap();
    static engine::Error NotInitialized();

    // Neither is carried over when a screen template is copied: each logger records its own path.
    engine::ui::Transient<std::unique_ptr<GpxDocument>> gpx_;
    engine::ui::Transient<std::optional<std::string>> lastSavedFilePath_;
    engine::ui::Transient<std::unique_ptr<RecordingJournal>> journal_;
    bool journalFailed_ = false;  // one log line per recording, not one per point
};

}  // namespace korvane::main
