/*
 * Builds a GPX tree in pugixml or reads one from text, and keeps the coordinates a second time in
 * points_. A document starts either from the metadata constructor, which lays down the root and
 * the metadata block, or from Parse, which fills points_ from the wpt elements it finds.
 * AddWaypoint then extends the tree and points_ together. ComputeBounds looks only at points_ and
 * Serialize writes only the tree, so a box appears in the output only if SetBounds has put it
 * there first.
 */
#include "tracking/pathlog/GpxDocument.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace korvane::main {
namespace {

// Shortest text that reads back to the same double; never locale-dependent.
struct Coordinate {
    // The shortest form of a double takes at most 24 characters, as in "-2.2250738585072014e-308",
    // so 32 bytes suffice; one is held back for the terminator that to_chars does not write.
    explicit Coordinate(double value) {
        auto end = std::to_chars(buffer, buffer + sizeof buffer - 1, value).ptr;
        *end = '\0';
    }
    char buffer[32];
};

// AddWaypoint and Parse both apply this test, so points_ never holds a NaN, an infinity or a value
// off the globe, and ComputeBounds can compare without checking.
bool InRange(platform::GeoPoint point) {
    // The GPX schema allows longitudes up to, but not including, 180.
    return std::isfinite(point.lat) && std::isfinite(point.lon) && point.lat >= -90 && point.lat <= 90 &&
           point.lon >= -180 && point.lon < 180;
}

// Names we write stay within letters, digits, "_", "-" and ".", not starting with a digit, "-" or ".".
bool IsElementName(std::string_view name) {
    // Must come before front(), which is undefined on an empty view.
    if (name.empty()) return false;
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name.front())) return false;
    // A colon fails here too, so a name like "x:y" cannot bring a second prefix besides the one
    // AddWaypoint puts in front.
    for (char c : name)
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '-' && c != '.') return false;
    return true;
}

// pugixml keeps prefixes as part of the name; GPX files from elsewhere may write <gpx:wpt>.
std::string_view LocalName(const char* name) {
    // "gpx:wpt" gives "wpt" and "wpt" stays as it is. The result is a view into the node's own
    // name and lives no longer than that.
    const char* colon = std::strchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

// The whole text must be the number: "106.8" passes, while "106.8x", " 106.8" and "+106.8" fail. A
// missing attribute has the value "", which fails as well. from_chars does accept "nan" and "inf",
// so callers still need InRange.
bool ReadNumber(const pugi::xml_attribute& attribute, double& out) {
    const char* text = attribute.value();
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, out);
    return attribute && error == std::errc() && stop == end;
}

// Lets pugixml append to a string that the caller owns and must keep alive while the writer is in
// use.
class StringWriter final : public pugi::xml_writer {
public:
    explicit StringWriter(std::string& out) : out_(out) {}
    void write(const void* data, size_t size) override { out_.append(static_cast<const char*>(data), size); }

private:
    std::string& out_;
};

}  // namespace

GpxDocument::GpxDocument(const GpxMetadata& metadata) {
    pugi::xml_node declaration = document_.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node gpx = document_.append_child("gpx");
    gpx.append_attribute("version") = metadata.version.c_str();
    gpx.append_attribute("creator") = metadata.creator.c_str();
    gpx.append_attribute("xmlns") = kNamespace;
    // Yields "xmlns:log". Without this declaration the prefix on the extension elements of
    // AddWaypoint would be unbound for namespace-aware readers.
    gpx.append_attribute((std::string("xmlns:") + kExtensionPrefix).c_str()) = kExtensionNamespace;

    pugi::xml_node meta = gpx.append_child("metadata");
    pugi::xml_node author = meta.append_child("author");
    author.append_child("name").text() = metadata.authorName.c_str();
    pugi::xml_node email = author.append_child("email");
    email.append_attribute("id") = metadata.emailId.c_str();
    email.append_attribute("domain") = metadata.emailDomain.c_str();
    pugi::xml_node copyright = meta.append_child("copyright");
    copyright.append_attribute("author") = metadata.copyrightAuthor.c_str();
    copyright.append_child("year").text() = metadata.copyrightYear;
}

pugi::xml_node GpxDocument::Metadata() {
    pugi::xml_node root = document_.document_element();
    pugi::xml_node meta = root.child("metadata");
    // A parsed file may have no metadata; the new element goes to the front because GPX wants it
    // before the waypoints.
    return meta ? meta : root.prepend_child("metadata");
}

void GpxDocument::AddLink(const std::string& href, const std::string& text) {
    pugi::xml_node meta = Metadata();
    // The schema orders link before time, keywords, bounds and extensions.
    pugi::xml_node after;
    // Stops at the first of these that exists, in schema order, so with only bounds present the
    // link lands right before bounds. With none of them, after stays null and the link is
    // appended. Repeated calls keep their order.
    for (const char* name : {"time", "keywords", "bounds", "extensions"})
        if ((after = meta.child(name))) break;
    pugi::xml_node link = after ? meta.insert_child_before("link", after) : meta.append_child("link");
    link.append_attribute("href") = href.c_str();
    link.append_child("text").text() = text.c_str();
}

engine::Result<void> GpxDocument::AddWaypoint(platform::GeoPoint point, const std::string& description,
                                              const std::vector<Extension>& extensions) {
    // Both checks run before the tree is touched, so a refused waypoint leaves neither a partial
    // element nor an entry in points_.
    if (!InRange(point))
        return engine::Error{"the position (" + std::to_string(point.lon) + ", " + std::to_string(point.lat) +
                             ") is not a coordinate on the earth"};
    for (const Extension& extension : extensions)
        if (!IsElementName(extension.name))
            return engine::Error{"\"" + extension.name + "\" cannot name an XML element"};

    pugi::xml_node wpt = document_.document_element().append_child("wpt");
    // The temporary lives until the end of the statement, and pugixml copies the text during the
    // assignment, so no pointer into buffer is left behind.
    wpt.append_attribute("lat") = Coordinate(point.lat).buffer;
    wpt.append_attribute("lon") = Coordinate(point.lon).buffer;
    wpt.append_child("desc").text() = description.c_str();
    if (!extensions.empty()) {
        pugi::xml_node holder = wpt.append_child("extensions");
        std::string qualified = std::string(kExtensionPrefix) + ":";
        const size_t prefixLength = qualified.size();
        for (const Extension& extension : extensions) {
            // Cuts the string back to "log:" before the next name is added; otherwise the second
            // element would carry the first one's name as well.
            qualified.resize(prefixLength);
            qualified += extension.name;
            holder.append_child(qualified.c_str()).text() = extension.text.c_str();
        }
    }
    points_.push_back(point);
    return {};
}

void GpxDocument::SetBounds(const GpxBounds& bounds) {
    // Old bounds are removed first, so saving the same document again does not pile up boxes. The
    // new element goes before extensions, which the schema puts last.
    pugi::xml_node meta = Metadata();
    while (pugi::xml_node old = meta.child("bounds")) meta.remove_child(old);
    pugi::xml_node extensions = meta.child("extensions");
    pugi::xml_node node = extensions ? meta.insert_child_before("bounds", extensions) : meta.append_child("bounds");
    node.append_attribute("minlat") = Coordinate(bounds.minLat).buffer;
    node.append_attribute("minlon") = Coordinate(bounds.minLon).buffer;
    node.append_attribute("maxlat") = Coordinate(bounds.maxLat).buffer;
    node.append_attribute("maxlon") = Coordinate(bounds.maxLon).buffer;
}

std::optional<GpxBounds> GpxDocument::ComputeBounds() const {
    if (points_.empty()) return std::nullopt;
    // Starts from a real point, since a box starting at zeros would always stretch to (0, 0).
    // Latitudes -6.2 and -6.3 with longitudes 106.8 and 106.9 give minimum (-6.3, 106.8) and
    // maximum (-6.2, 106.9).
    GpxBounds box{points_.front().lat, points_.front().lon, points_.front().lat, points_.front().lon};
    for (const platform::GeoPoint& p : points_) {
        box.minLat = std::min(box.minLat, p.lat);
        box.maxLat = std::max(box.maxLat, p.lat);
        box.minLon = std::min(box.minLon, p.lon);
        box.maxLon = std::max(box.maxLon, p.lon);
    }
    return box;
}

std::string GpxDocument::Serialize() const {
    std::string out;
    // About 300 bytes per indented waypoint; one reservation spares the doubling copies of a long track.
    out.reserve(1024 + points_.size() * 320);
    StringWriter writer(out);
    Serialize(writer);
    return out;
}

void GpxDocument::Serialize(pugi::xml_writer& writer) const {
    document_.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
}

engine::Result<std::unique_ptr<GpxDocument>> GpxDocument::Parse(std::string text) {
    // The default constructor is private, which rules out make_unique here.
    std::unique_ptr<GpxDocument> parsed(new GpxDocument());
    // Moved in before parsing, because names and values in the tree will point into source_. The
    // string must not be changed afterwards while document_ is in use.
    parsed->source_ = std::move(text);
    // In place: a long track is tens of megabytes, and a copy of it costs as much as walking its points.
    pugi::xml_parse_result read = parsed->document_.load_buffer_inplace(
        parsed->source_.data(), parsed->source_.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!read)
        return engine::Error{std::string("not XML: ") + read.description() + " at offset " +
                             std::to_string(read.offset)};
    pugi::xml_node root = parsed->document_.document_element();
    if (LocalName(root.name()) != "gpx")
        return engine::Error{std::string("not a GPX document (its root is <") + root.name() + ">)"};
    size_t skipped = 0;
    for (pugi::xml_node node = root.first_child(); node; node = node.next_sibling()) {
        // Only direct children of the root count as waypoints; whatever is nested deeper is not
        // read.
        if (node.type() != pugi::node_element || LocalName(node.name()) != "wpt") continue;
        platform::GeoPoint point;
        // A waypoint that fails here stays in the tree, so Count() can be lower than the number of
        // wpt elements that Serialize writes.
        if (ReadNumber(node.attribute("lat"), point.lat) && ReadNumber(node.attribute("lon"), point.lon) &&
            InRange(point))
            parsed->points_.push_back(point);
        else
            ++skipped;
    }
    if (skipped > 0)
        engine::Log::Warning("GPX: left out " + std::to_string(skipped) +
                             " waypoints without readable coordinates");
    return parsed;
}

}  // namespace korvane::main
