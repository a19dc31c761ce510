/*
 * Collects positions in a GPX document held in memory, streams it to a track file, and loads such
 * a file back to draw it. Init has to come first, since AddLocation while recording, Save and
 * Create all need its document. Save disarms recording, adds the bounds and sends the XML through
 * a StoredTextWriter into the file that TrackFile opens. Create puts the loaded document in place
 * of the current one and hands its points to the map view.
 */
#include "tracking/pathlog/MapsLogsPath.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/map/MapView.h"
#include "support/Tools.h"
#include "tracking/pathlog/StoredTextWriter.h"
#include "tracking/pathlog/TrackFile.h"

namespace korvane::main {
namespace {

using engine::Log;

// A long track is megabytes of XML; the log keeps its start, which is what a reader of the log looks at.
constexpr size_t kLoggedXmlBytes = 64 << 10;

// One set of settings is shared by all loggers. Being local to the function, it is built on first
// use and does not depend on the order in which static objects are initialized.
PathLogSettings& Configured() {
    static PathLogSettings settings;
    return settings;
}

// `size` is the length of the whole XML and `head` its kept start. A text of 200000 bytes logs its
// first 65536 and then the total.
void LogXml(const std::string& head, size_t size) {
    if (size <= head.size()) {
        Log::Debug(head);
        return;
    }
    Log::Debug(head + "\n... (" + std::to_string(size) + " bytes in all)");
}

// Takes the number at the start of the date text, so it relies on DateShortNow putting the year
// first; without a leading number the result is 0.
int CurrentYear() {
    std::string today = Tools::DateShortNow();
    int year = 0;
    std::sscanf(today.c_str(), "%d", &year);
    return year;
}

}  // namespace

void MapsLogsPath::Configure(PathLogSettings settings) { Configured() = std::move(settings); }
const PathLogSettings& MapsLogsPath::Settings() { return Configured(); }

engine::Error MapsLogsPath::NotInitialized() {
    return engine::Error{"The GPX document is not yet initialized: MapsLogsPath.Init() must be executed first"};
}

size_t MapsLogsPath::Count() const { return gpx_.get() ? gpx_.get()->Count() : 0; }

std::unique_ptr<GpxDocument> MapsLogsPath::NewGPX(const std::string& creatorName) {
    GpxMetadata metadata;
    metadata.creator = creatorName;
    metadata.version = engine::Engine::Exists() ? engine::Engine::Get().application().info.version : "";
    metadata.authorName = kAuthorName;
    const std::string& mail = Configured().supportEmail;
    // Splits at the last "@": "id@domain" gives "id" and "domain". An address without "@" goes
    // whole into the id and leaves the domain empty.
    size_t at = mail.rfind('@');
    metadata.emailId = at == std::string::npos ? mail : mail.substr(0, at);
    metadata.emailDomain = at == std::string::npos ? "" : mail.substr(at + 1);
    metadata.copyrightAuthor = std::string("Domity | ") + kAuthorName;
    metadata.copyrightYear = CurrentYear();
    return std::make_unique<GpxDocument>(metadata);
}

void MapsLogsPath::Init(const std::string& creatorName, bool autoRecord) {
    // The settings are copied into the document now, so a later Configure does not reach a
    // document that already exists.
    gpx_ = NewGPX(creatorName);
    gpx_.get()->AddLink(Configured().productPage, kLinkText);
    startRecord = autoRecord;
}

engine::Result<void> MapsLogsPath::AddLocation(const std::string& description, engine::Vector2 location,
                                               const std::string& nodeName) {
    // Tested before the document, so a logger that is not recording accepts calls quietly even
    // when Init never ran.
    if (!startRecord) return {};
    if (!gpx_.get()) return NotInitialized();
    platform::GeoPoint point{static_cast<double>(location.x), static_cast<double>(location.y)};
    // With nodeName "visit" and description "P1" this writes <log:visit>P1_0</log:visit>, then
    // <log:created_at>. A nodeName that is no valid element name refuses the whole waypoint.
    auto added = gpx_.get()->AddWaypoint(point, description,
                                         {{nodeName, description + "_0"}, {"created_at", Tools::DateTimeNow()}});
    if (!added) Log::Warning("MapsLogsPath: waypoint \"" + description + "\" not recorded: " + added.error());
    return added;
}

engine::Result<void> MapsLogsPath::Save(const std::string& fileName) {
    // Cleared before anything can fail, so recording is over even when Save returns an error or
    // finds no waypoints.
    startRecord = false;
    GpxDocument* document = gpx_.get().get();
    if (!document) return NotInitialized();
    auto bounds = document->ComputeBounds();
    if (!bounds) {
        Log::Debug("MapsLogsPath: no waypoints recorded, nothing saved");
        return {};
    }
    // Must precede Serialize, which writes the tree as it stands.
    document->SetBounds(*bounds);
    auto file = TrackFile::Create(fileName);
    if (!file) {
        Log::Error("MapsLogsPath: " + file.error());
        return engine::Error{file.error()};
    }
    StoredTextWriter writer(file.value(), kLoggedXmlBytes);
    document->Serialize(writer);
    engine::Result<void> saved = writer.Finish();
    // Commit is what replaces the old track, so it runs only after Finish has written the rest of
    // the text without an error.
    if (saved) saved = file.value().Commit();
    if (!saved) {
        Log::Error("MapsLogsPath: " + saved.error());
        return saved;
    }
    lastSavedFilePath_ = std::optional<std::string>(TrackFile::PathOf(fileName));
    LogXml(writer.head(), writer.size());
    return {};
}

void MapsLogsPath::Create(const std::string& key) {
    std::vector<platform::GeoPoint> points;
    // A document must exist even though a successful load replaces it, together with any path not
    // yet saved. If loading or parsing fails, the present document stays.
    if (!gpx_.get()) {
        Log::Warning(NotInitialized().message);
    } else if (auto text = TrackFile::Load(key); !text) {
        Log::Warning("The GPX data for the document \"" + key + "\" was not found (" + text.error() + ")");
    } else if (auto parsed = GpxDocument::Parse(std::move(text.value())); !parsed) {
        Log::Warning("The GPX data for the document \"" + key + "\" cannot be read: " + parsed.error());
    } else {
        gpx_ = std::move(parsed.value());
        points = gpx_.get()->Waypoints();
        Log::Debug("waypoints.Length: " + std::to_string(points.size()));
    }
    if (points.empty()) {
        Log::Warning("Tracks log not found!");
        return;
    }
    platform::MapView* view = FindMap();
    if (!view) {
        Log::Error("MapsLogsPath: there is no map to draw the track on");
        return;
    }
    // Copied out first, because the next line moves the vector away.
    platform::GeoPoint first = points.front();
    view->AddLine(std::move(points), engine::Color{0, 1, 0, 1}, static_cast<float>(kTrackWidth));
    FocusOnTarget(first, kFocusZoom);
}

void MapsLogsPath::FocusOnTarget(platform::GeoPoint toPosition, int moveZoom) {
    platform::MapView* view = FindMap();
    if (!view) {
        Log::Error("MapsLogsPath: there is no map to focus");
        return;
    }
    // Longitude goes first, both in this call and in the logged text.
    view->SetPositionAndZoom(toPosition.lon, toPosition.lat, moveZoom);
    char text[96];
    std::snprintf(text, sizeof text, "Coordinate: (%.7f, %.7f)", toPosition.lon, toPosition.lat);
    Log::Debug(text);
}

platform::MapView* MapsLogsPath::FindMap() {
    // A map assigned beforehand wins; otherwise the one found is kept for later calls. The result
    // can be null, which callers have to check.
    if (!map) map = platform::MapView::Instance();
    return map.Get();
}

}  // namespace korvane::main
