#pragma once
// A GPX 1.1 document of waypoints, on pugixml. The path logger records into it and reads saved files back
// with it. Coordinates are written in the shortest form that reads back to the same double (pugixml's own
// "%.17g" would write 106.8 as 106.80000000000000). Waypoint extensions live in a namespace of this app
// (prefix "log"), as GPX allows there only elements of another namespace than its own; readers that ignore
// namespaces still find them by their local names.

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"
#include "platform/map/GeoPoint.h"

namespace korvane::main {

struct GpxMetadata {
    std::string creator;
    std::string version;       // written in the root's `version`
    std::string authorName;
    std::string emailId;       // the part of the mail address before "@"
    std::string emailDomain;   // the part after it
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
    engine::Result<void> AddWaypoint(platform::GeoPoint point, const std::string& description,
                                     const std::vector<Extension>& extensions);
    // Replaces the metadata's bounds.
    void SetBounds(const GpxBounds& bounds);

    // The waypoints in document order.
    const std::vector<platform::GeoPoint>& Waypoints() const { return points_; }
    size_t Count() const { return points_.size(); }
    // The smallest box around the waypoints; nothing without waypoints.
    std::optional<GpxBounds> ComputeBounds() const;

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
