// Route::ParseGpx: the points of a GPX file, from its tracks, else its routes, else its waypoints.

#include <cstring>
#include <pugixml.hpp>

#include "platform/location/Route.h"

namespace platform {
namespace {

// pugixml does not resolve namespaces, so a prefixed file ("gpx:trkpt") is matched by local name.
const char* LocalName(const pugi::xml_node& node) {
    // The result points into the node's own name, so it is valid only while the document lives.
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

void Collect(const pugi::xml_node& node, const char* wanted, std::vector<pugi::xml_node>& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        // A match is not searched further but other elements are, so points are found at any
        // depth, such as trk, trkseg, trkpt, and come out in document order.
        if (std::strcmp(LocalName(child), wanted) == 0)
            out.push_back(child);
        else
            Collect(child, wanted, out);
    }
}

// Looks at direct children only, so a time nested deeper in the point is not taken for its own. An
// empty node, which tests false, means there is none.
pugi::xml_node Child(const pugi::xml_node& node, const char* wanted) {
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_element && std::strcmp(LocalName(child), wanted) == 0) return child;
    return {};
}

}  // namespace

engine::Result<Route> Route::ParseGpx(std::string_view text) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) return engine::Error{std::string("not a GPX document: ") + parsed.description()};
    std::vector<pugi::xml_node> nodes;
    // The first kind with any points wins: a file with a track and waypoints gives the track
    // points alone, not both mixed into one path.
    for (const char* kind : {"trkpt", "rtept", "wpt"}) {
        Collect(document, kind, nodes);
        if (!nodes.empty()) break;
    }
    Route route;
    for (const pugi::xml_node& node : nodes) {
        pugi::xml_attribute lat = node.attribute("lat"), lon = node.attribute("lon");
        if (!lat || !lon)
            return engine::Error{"a point without lat and lon at offset " +
                                 std::to_string(node.offset_debug())};
        GeoPoint position{lon.as_double(), lat.as_double()};
        if (position.lon < -180 || position.lon > 180 || position.lat < -90 || position.lat > 90)
            return engine::Error{"a point out of range at offset " + std::to_string(node.offset_debug())};
        std::optional<double> time;
        // A missing or unreadable time is no error here, but one such point makes Offsets use one
        // second per point for the whole route.
        if (pugi::xml_node t = Child(node, "time")) time = ParseIsoTime(t.text().as_string());
        route.points.push_back({position, time});
    }
    return route;
}

}  // namespace platform
