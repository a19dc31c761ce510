/*
 * Records positions as GPX waypoints, writes them to a track file, hands that file to the outbox
 * and draws saved tracks on the map. A recording runs Init, then OpenJournal if it is to survive a
 * kill, AddLocation for its points, Save and QueueUpload; Init discards a journal that is already
 * open, so the order matters. Accepted points go to the document in memory first and then to the
 * journal, whose failures are logged without stopping the recording. Rebuild and WriteTrack are
 * static, so a track can also be made from journal points without a live recording.
 */
#include "tracking/pathlog/MapsLogsPath.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <chrono>
#include <cstdio>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "outbox/Outbox.h"
#include "platform/map/MapView.h"
#include "support/Tools.h"
#include "tracking/pathlog/StoredTextWriter.h"
#include "tracking/pathlog/TrackFile.h"
#include "tracking/pathlog/TrackUpload.h"

namespace korvane::main {
namespace {

GpxDocument::Time RecordedAt(int64_t unixMs) { return GpxDocument::Time(std::chrono::milliseconds(unixMs)); }

using engine::Log;

// A long track is megabytes of XML; the log keeps its start, which is what a reader of the log looks at.
constexpr size_t kLoggedXmlBytes = 64 << 10;

PathLogSettings& Configured() {
    static PathLogSettings settings;
    return settings;
}

// The head is the whole text when the size does not exceed it. A 200000-byte track is logged as
// its kept start followed by a line giving 200000 bytes in all.
void LogXml(const std::string& head, size_t size) {
    if (size <= head.size()) {
        Log::Debug(head);
        return;
    }
    Log::Debug(head + "\n... (" + std::to_string(size) + " bytes in all)");
}

int CurrentYear() {
    std::string today = Tools::DateShortNow();
    int year = 0;
    // Reads the leading digits and stops at the first other character, so the date text has to
    // begin with the year. Without a leading number the year stays 0.
    std::sscanf(today.c_str(), "%d", &year);
    return year;
}

int64_t UnixMsNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine::Clock::Now().time_since_epoch())
        .count();
}

// A random UUID that ties a journal to its outbox entry. Its first eight characters also go into
// the journal's file name.
std::string NewRequestId() {
    static boost::uuids::random_generator generator;
    return boost::uuids::to_string(generator());
}

std::string RecordDescription(size_t number) { return "Record " + std::to_string(number); }

}  // namespace

void MapsLogsPath::Configure(PathLogSettings settings) { Configured() = std::move(settings); }
const PathLogSettings& MapsLogsPath::Settings() { return Configured(); }

engine::Error MapsLogsPath::NotInitialized() {
    return engine::Error{
        "The GPX document is not yet initialized: MapsLogsPath.Init() must be executed first"};
}

size_t MapsLogsPath::Count() const { return gpx_.get() ? gpx_.get()->Count() : 0; }

std::unique_ptr<GpxDocument> MapsLogsPath::NewGPX(const std::string& creatorName) {
    GpxMetadata metadata;
    metadata.creator = creatorName;
    // Left empty when no engine is running, so a document can still be built then.
    metadata.version = engine::Engine::Exists() ? engine::Engine::Get().application().info.version : "";
    metadata.authorName = kAuthorName;
    const std::string& mail = Configured().supportEmail;
    // The metadata takes the two halves of the address apart: "id@domain" gives "id" and "domain".
    // Without an "@" the whole text becomes the id and the domain stays empty.
    size_t at = mail.rfind('@');
    metadata.emailId = at == std::string::npos ? mail : mail.substr(0, at);
    metadata.emailDomain = at == std::string::npos ? "" : mail.substr(at + 1);
    metadata.copyrightAuthor = std::string("Domity | ") + kAuthorName;
    metadata.copyrightYear = CurrentYear();
    return std::make_unique<GpxDocument>(metadata);
}

void MapsLogsPath::Init(const std::string& creatorName, bool autoRecord) {
    // The unsaved path is dropped, and its journal with it.
    if (journal_.get()) {
        if (auto removed = journal_.get()->Remove(); !removed)
            Log::Warning("MapsLogsPath: " + removed.error());
        journal_ = nullptr;
    }
    // Re-arms the single error line, so a new recording reports its own first journal failure.
    journalFailed_ = false;
    gpx_ = NewGPX(creatorName);
    gpx_.get()->AddLink(Configured().productPage, kLinkText);
    startRecord = autoRecord;
}

engine::Result<void> MapsLogsPath::AddLocation(const std::string& description, engine::Vector2 location,
                                               const std::string& nodeName) {
    // x is the longitude and y the latitude, the order GeoPoint is filled in throughout this code.
    return AddGeoLocation(description, platform::GeoPoint{location.x, location.y}, nodeName);
}

engine::Result<void> MapsLogsPath::AddGeoLocation(const std::string& description, platform::GeoPoint location,
                                                  const std::string& nodeName) {
    // Tested before the document, so a call while recording is off succeeds even if Init was never
    // run.
    if (!startRecord) return {};
    if (!gpx_.get()) return NotInitialized();
    // Read once, so the waypoint time, created_at and the journal line agree. A track rebuilt from
    // the journal then carries the same times.
    int64_t now = UnixMsNow();
    auto added = gpx_.get()->AddWaypoint(
        location, description,
        {{nodeName, description + "_0"}, {"created_at", Tools::DateTimeText(now / 1000)}}, RecordedAt(now));
    if (!added) {
        Log::Warning("MapsLogsPath: waypoint \"" + description + "\" not recorded: " + added.error());
        return added;
    }
    // Reached only for a point the document accepted, so the journal gets no point the document
    // refused. A failed append does not fail the call, because the point is already in memory.
    if (RecordingJournal* journal = journal_.get().get()) {
        auto appended = journal->Append({now, location.lon, location.lat});
        if (!appended && !journalFailed_) {
            journalFailed_ = true;
            Log::Error("MapsLogsPath: the recording goes on in memory only: " + appended.error());
        }
    }
    return added;
}

void MapsLogsPath::OpenJournal(const std::string& orderId, const std::string& username,
                               const std::string& startDate, const std::string& nodeName) {
    // An open journal is deleted, not closed: left on the disk, it would be taken for an
    // unfinished recording at a later start.
    if (journal_.get()) (void)journal_.get()->Remove();
    auto opened = RecordingJournal::Open({orderId, username, startDate, NewRequestId(), nodeName});
    if (!opened) {
        journal_ = nullptr;
        Log::Error("MapsLogsPath: no journal, the recording lives in memory only: " + opened.error());
        return;
    }
    journal_ = std::move(opened.value());
}

void MapsLogsPath::Update() {
    // Append flushes only when a point arrives. This check gets the last points to the disk when
    // no further ones come.
    if (RecordingJournal* journal = journal_.get().get()) {
        auto flushed = journal->FlushIfDue();
        if (!flushed && !journalFailed_) {
            journalFailed_ = true;
            Log::Error("MapsLogsPath: " + flushed.error());
        }
    }
}

engine::Result<void> MapsLogsPath::Save(const std::string& fileName) {
    // Recording ends even if the save fails below, so no point is added after the attempt.
    startRecord = false;
    GpxDocument* document = gpx_.get().get();
    if (!document) return NotInitialized();
    // With no points there is no track to upload, so the journal goes as well and the next start
    // has nothing to close.
    if (document->Count() == 0) {
        Log::Debug("MapsLogsPath: no waypoints recorded, nothing saved");
        if (journal_.get()) (void)journal_.get()->Remove();
        journal_ = nullptr;
        return {};
    }
    // Every point is on the disk before the track that holds them is.
    if (RecordingJournal* journal = journal_.get().get())
        if (auto flushed = journal->Flush(); !flushed) Log::Error("MapsLogsPath: " + flushed.error());
    // The journal is kept after a successful save, because the track still has to reach the
    // outbox. QueueUpload removes it.
    auto saved = WriteTrack(*document, fileName);
    if (!saved) return engine::Error{saved.error()};
    lastSavedFilePath_ = std::optional<std::string>(saved.value());
    return {};
}

engine::Result<std::string> MapsLogsPath::WriteTrack(GpxDocument& document, const std::string& fileName,
                                                     XmlLog xmlLog) {
    // The bounds belong to the document's metadata, so they are set before Serialize. No bounds
    // means no waypoints, and the check comes before a file is created.
    auto bounds = document.ComputeBounds();
    if (!bounds) return engine::Error{"no waypoints to save"};
    document.SetBounds(*bounds);
    auto file = TrackFile::Create(fileName);
    if (!file) {
        Log::Error("MapsLogsPath: " + file.error());
        return engine::Error{file.error()};
    }
    StoredTextWriter writer(file.value(), kLoggedXmlBytes);
    document.Serialize(writer);
    // Commit runs only after the writer has finished without an error, so a track cut off by a
    // failed write is not committed.
    engine::Result<void> saved = writer.Finish();
    if (saved) saved = file.value().Commit();
    if (!saved) {
        Log::Error("MapsLogsPath: " + saved.error());
        return engine::Error{saved.error()};
    }
    if (xmlLog == XmlLog::Written) LogXml(writer.head(), writer.size());
    return TrackFile::PathOf(fileName);
}

std::unique_ptr<GpxDocument> MapsLogsPath::Rebuild(const std::vector<JournalPoint>& points,
                                                   const std::string& nodeName,
                                                   const std::string& creatorName) {
    std::unique_ptr<GpxDocument> document = NewGPX(creatorName);
    document->AddLink(Configured().productPage, kLinkText);
    for (const JournalPoint& point : points) {
        // Numbering starts at 1 and follows the document's count: the first point becomes "Record
        // 1" and its node extension "Record 1_0".
        std::string description = RecordDescription(document->Count() + 1);
        // Each point keeps the time it was recorded at, not the time it was rebuilt.
        auto added = document->AddWaypoint(
            {point.lon, point.lat}, description,
            {{nodeName, description + "_0"}, {"created_at", Tools::DateTimeText(point.unixMs / 1000)}},
            RecordedAt(point.unixMs));
        // One refused point costs only itself; the rest of the track is still rebuilt.
        if (!added)
            Log::Warning("MapsLogsPath: waypoint \"" + description + "\" not rebuilt: " + added.error());
    }
    return document;
}

bool MapsLogsPath::QueueUpload(const std::string& username, const std::string& orderId,
                               const std::string& startDate, const std::string& endDate,
                               Outbox::SettledCallback onSettled) {
    const std::optional<std::string>& path = LastSavedFilePath();
    if (!path) {
        Log::Error("MapsLogsPath: no saved track to upload");
        return false;
    }
    Outbox* outbox = Outbox::Instance();
    if (!outbox) {
        Log::Error("MapsLogsPath: no outbox; the path stays in its file only");
        return false;
    }
    RecordingJournal* journal = journal_.get().get();
    // The journal's own request id goes with the upload. Recovery compares that id with the outbox
    // entries, so any other id here would let a surviving journal be queued again.
    TrackUpload upload{username, orderId, startDate, endDate,
                       journal ? journal->header().clientRequestId : ""};
    // On failure the journal and the saved path are both left in place, so the call can be
    // repeated or the next start can take over.
    if (!upload.Queue(*path, *outbox, std::move(onSettled))) return false;
    if (journal) {
        // A kill before this line leaves the journal beside its entry; the next start finds the entry by the
        // journal's request id and only removes the journal.
        if (auto removed = journal->Remove(); !removed) Log::Warning("MapsLogsPath: " + removed.error());
        // Destroys the object that the local journal pointer refers to, so nothing may use that
        // pointer afterwards.
        journal_ = nullptr;
    }
    return true;
}

// Each failing branch leaves points empty, so they all end at the one check below. Init must have
// run first, and a track that parses replaces the current document.
void MapsLogsPath::Create(const std::string& key) {
    std::vector<platform::GeoPoint> points;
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
    // Copied before the list is moved into the map view, because points may not be read after
    // that.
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
    view->SetPositionAndZoom(toPosition.lon, toPosition.lat, moveZoom);
    char text[96];
    std::snprintf(text, sizeof text, "Coordinate: (%.7f, %.7f)", toPosition.lon, toPosition.lat);
    Log::Debug(text);
}

platform::MapView* MapsLogsPath::FindMap() {
    // Looked up only while map is unset, and the result is kept there, so a map assigned by a
    // screen takes precedence.
    if (!map) map = platform::MapView::Instance();
    return map.Get();
}

}  // namespace korvane::main
