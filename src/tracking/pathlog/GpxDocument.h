#pragma once
// A GPX 1.1 document of waypoints, on pugixml. The path logger records into it and reads saved files back
// with it. What it writes satisfies the published GPX 1.1 schema: the root's `version` is the schema's
// "1.1" (the app's own version goes into `creator` and the metadata's extensions), and each waypoint carries
// its UTC time in the schema's order of children. Coordinates are written as the shortest decimal text, at
// most 7 decimals (about a centimetre on the ground): pugixml's own "%.17g" would write 106.8 as
// 106.80000000000000, and a position that arrived in single precision would carry its binary noise
// ("-6.1732001304626465"). The document's points are the values that text reads back to, so a saved track
// reads back point for point. Waypoint extensions live in a namespace of this app (prefix "log"), as GPX
// allows there only elements of another namespace than its own; readers that ignore namespaces still find
// them by their local names.

#include <chrono>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"
#include "platform/map/GeoPoint.h"

namespace korvane::main {

struct GpxMetadata {
    std::string creator;
    std::string version;  // the app's version: after the creator and in the metadata's extensions
    std::string authorName;
    std::string emailId;      // the part of the mail address before "@"
    std::string emailDomain;  // the part after it
    std::string copyrightAuthor;
    int copyrightYear = 0;
};

struct GpxBounds {
    double minLat = 0;
    double minLon = 0;
    double maxLat = 0;
    double maxLon = 0;
    friend bool operator==(const GpxBounds&, const GpxBounds&) = default;
};

class GpxDocument {
public:
    static constexpr const char* kNamespace = "http://www.topografix.com/GPX/1/1";
    static constexpr const char* kExtensionPrefix = "log";
    static constexpr const char* kExtensionNamespace = "urn:fieldsales:gpx:path-log:1";
    static constexpr const char* kSchemaVersion = "1.1";
    // The metadata's extension element that holds the app's version.
    static constexpr const char* kAppVersionElement = "app_version";
    static constexpr int kCoordinateDecimals = 7;

    explicit GpxDocument(const GpxMetadata& metadata);
    GpxDocument(const GpxDocument&) = delete;
    GpxDocument& operator=(const GpxDocument&) = delete;

    // A document read from GPX text; the error says why it is not one. Waypoints whose coordinates cannot
    // be read are left out with a warning. The document parses the text where it lies and keeps it.
    static engine::Result<std::unique_ptr<GpxDocument>> Parse(std::string text);

    void AddLink(const std::string& href, const std::string& text);
    // Extension elements are written in the order given, as <log:NAME>TEXT</log:NAME>. Fails (and adds
    // nothing) when a name cannot be an XML element name.
    struct Extension {
        std::string name;
        std::string text;
    };
    // `time` is when the point was recorded, written as UTC; now when not given.
    using Time = std::chrono::system_clock::time_point;
    engine::Result<void> AddWaypoint(platform::GeoPoint point, const std::string& description,
                                     const std::vector<Extension>& extensions,
                                     std::optional<Time> time = std::nullopt);
    // Replaces the metadata's bounds.
    void SetBounds(const GpxBounds& bounds);

    // The waypoints in document order.
    const std::vector<platform::GeoPoint>& Waypoints() const { return points_; }
    size_t Count() const { return points_.size(); }
    // The smallest box around the waypoints; nothing without waypoints.
    std::optional<GpxBounds> ComputeBounds() const;

    // The text a coordinate is written as: the value rounded to 7 decimals, in the shortest decimal form
    // that reads back to that rounded value, never with an exponent. A value that is exactly a float (a
    // position reported in single precision) is written as the float's own shortest text when that has no
    // more than 7 decimals, so 106.8f is "106.8", not "106.8000031".
    static std::string CoordinateText(double value);
    // `time` as ISO 8601 in UTC to the second, "2024-03-05T07:20:00Z".
    static std::string TimeText(Time time);

    std::string Serialize() const;
    // The same text, handed to `writer` in pieces.
    void Serialize(pugi::xml_writer& writer) const;
    const pugi::xml_document& xml() const { return document_; }

private:
    GpxDocument() = default;
    pugi::xml_node Metadata();

    std::string source_;  // the parsed text, which the document's strings point into; before document_
    pugi::xml_document document_;
    // The coordinates again, so bounds and drawing need not re-read the attributes.
    std::vector<platform::GeoPoint> points_;
};

}  // namespace korvane::main
