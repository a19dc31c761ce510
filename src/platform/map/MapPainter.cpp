/*
 * Draws a map by bringing a tree of interface objects into line with what should be visible now.
 * The tile and line passes take children by index through Child, set them up again and hide the
 * surplus with Deactivate, while notes and marker parts are found by name. MapGeometry supplies
 * offsets from the map's centre, and Place turns them into anchored positions. BuildMarker has to
 * run on a marker's object before PaintMarker can fill in its label.
 */
#include "platform/map/MapPainter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/map/TileLayer.h"

namespace platform {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::ui::Image;
using engine::ui::Text;

constexpr double kPi = 3.14159265358979323846;
const engine::Color kPinRing{1, 1, 1, 1};
const engine::Color kPinCore = engine::Color::FromBytes(215, 17, 6);
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kDark = engine::Color::FromBytes(21, 21, 21);
const engine::Color kCreditBacking{1, 1, 1, 0.85f};
const engine::Color kOfflineBacking{kDark.r, kDark.g, kDark.b, 0.85f};
constexpr float kNoteMargin = 8;

// Anchors and pivot are both in the middle, so `centre` counts from the parent's centre, as
// MapGeometry's offsets do. The rotation is written every time because a reused object would
// otherwise keep its last one.
void Place(GameObject& object, MapOffset centre, Vector2 size, float degrees = 0) {
    engine::RectTransform& t = object.transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition({static_cast<float>(centre.x), static_cast<float>(centre.y)});
    t.SetSizeDelta(size);
    t.SetLocalRotationZ(degrees);
}

// A new image ignores raycasts, so taps go through to the map's own image.
Image& ImageOf(GameObject& object) {
    Image* image = object.GetComponent<Image>();
    if (!image) {
        image = &object.AddComponent<Image>();
        image->raycastTarget = false;
    }
    return *image;
}

// A note on its backing, its lower left corner `bottom` units above the map's; hidden when `text` is empty.
// Returns the height it takes, 0 when hidden.
float PaintNote(GameObject& layer, const char* name, const std::string& text, engine::Color ink,
                engine::Color backing, float bottom) {
    GameObject* note = layer.Find(name);
    if (!note) {
        note = &GameObject::Create(name, &layer);
        GameObject& label = GameObject::Create("Text", note);
        label.transform().Stretch();
        Text& caption = label.AddComponent<Text>();
        caption.raycastTarget = false;
        caption.alignment = engine::ui::TextAnchor::MiddleCenter;
        caption.horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    }
    // This comes before the early return, so a note whose text has become empty disappears.
    note->SetActive(!text.empty());
    GameObject* label = note->Find("Text");
    Text* caption = label ? label->GetComponent<Text>() : nullptr;
    if (text.empty() || !caption) return 0;
    // Text and size must be current before preferredWidth is read below, since the backing is
    // sized from it.
    if (caption->text() != text) caption->SetText(text);
    if (caption->fontSize != MapPainter::kNoteFontSize) caption->SetFontSize(MapPainter::kNoteFontSize);
    caption->color = ink;
    Image& back = ImageOf(*note);
    back.color = backing;
    float height = MapPainter::kNoteFontSize * 1.5f;
    back.cornerRadius = height / 4;
    engine::RectTransform& t = note->transform();
    t.SetAnchors({0, 0}, {0, 0});
    t.SetPivot({0, 0});
    t.SetAnchoredPosition({kNoteMargin, kNoteMargin + bottom});
    t.SetSizeDelta({caption->preferredWidth() + MapPainter::kNoteFontSize * 0.6f, height});
    t.SetLocalRotationZ(0);
    // At font size 36 the backing is 54 high and the result is 62. A note stacked on this one
    // starts at 62 + 8 = 70, which leaves a gap of 8 above the first one's top edge at 62.
    return height + kNoteMargin;
}

void Deactivate(const GameObject& parent, size_t from) {
    for (size_t i = from; i < parent.childCount(); ++i) parent.GetChild(i)->SetActive(false);
}

}  // namespace

// The geometry is kept by reference and must outlive the painter. The scale is used as a divisor,
// so zero or less is replaced by 1.
MapPainter::MapPainter(const MapGeometry& geometry, engine::Rect rect, float pixelScale)
    : geometry_(geometry), rect_(rect), pixelScale_(pixelScale > 0 ? pixelScale : 1) {}

// Callers ask for indices from 0 upward without gaps, so a missing child is the next one to
// create. Activating it undoes an earlier Deactivate.
GameObject& MapPainter::Child(GameObject& parent, size_t index, const char* name) {
    GameObject* child = parent.GetChild(index);
    if (!child) child = &GameObject::Create(name, &parent);
    child->SetActive(true);
    return *child;
}

// Compares the bounding box of a and b with the rectangle widened by `margin`. A diagonal that
// just misses a corner can still pass, which costs one unseen object but never drops a visible
// segment.
bool MapPainter::Visible(MapOffset a, MapOffset b, double margin) const {
    double halfW = rect_.width / 2.0 + margin, halfH = rect_.height / 2.0 + margin;
    return std::max(a.x, b.x) >= -halfW && std::min(a.x, b.x) <= halfW && std::max(a.y, b.y) >= -halfH &&
           std::min(a.y, b.y) <= halfH;
}

void MapPainter::PaintTiles(GameObject& layer, TileLayer* tiles, engine::Color cellColor) const {
    double size = geometry_.tileSize();
    TilePoint c = geometry_.centreTile();
    double n = geometry_.tilesPerSide();
    // Columns may run past either edge of the world because they wrap, but rows are clamped since
    // nothing lies beyond the first and last. With a width of 1000, tiles of 256 and c.x at 2.5,
    // the columns are 0 to 4.
    int x0 = static_cast<int>(std::floor(c.x - rect_.width / 2.0 / size));
    int x1 = static_cast<int>(std::floor(c.x + rect_.width / 2.0 / size));
    int y0 = std::max(0, static_cast<int>(std::floor(c.y - rect_.height / 2.0 / size)));
    int y1 = std::min(static_cast<int>(n) - 1, static_cast<int>(std::floor(c.y + rect_.height / 2.0 / size)));
    size_t used = 0;
    for (int ty = y0; ty <= y1; ++ty) {
        for (int tx = x0; tx <= x1; ++tx) {
            // Brings the column into 0 to n - 1: with n = 4, tx = -1 becomes 3. The cell's place
            // still uses the unwrapped tx, so the tile appears to the left of column 0.
            int column = static_cast<int>(std::fmod(std::fmod(tx, n) + n, n));
            MapOffset centre{(tx + 0.5 - c.x) * size, -(ty + 0.5 - c.y) * size};
            GameObject& cell = Child(layer, used++, "Tile");
            Image& image = ImageOf(cell);
            auto texture = tiles ? tiles->Get({geometry_.zoom(), column, ty}) : nullptr;
            if (texture) {
                image.SetSprite({texture, {}, {0.5f, 0.5f}, 100});
                image.color = {1, 1, 1, 1};
                // A pixel of overlap hides the seams that rounding would open between neighbours.
                float side = static_cast<float>(size) + 1 / pixelScale_;
                Place(cell, centre, {side, side});
            } else {
                // The cell may have shown another tile in the last pass, so its sprite is cleared.
                image.SetSprite({});
                image.color = cellColor;
                float side = static_cast<float>(size) - kGridLine;
                Place(cell, centre, {side, side});
            }
        }
    }
    Deactivate(layer, used);
}

void MapPainter::PaintNotes(GameObject& layer, const TileLayer* tiles) const {
    layer.transform().Stretch();
    // The credit's height lifts the offline note above it; without a credit it is 0 and the
    // offline note takes the corner itself.
    float credit = PaintNote(layer, "Attribution", tiles ? tiles->attribution() : std::string(), kDark,
                             kCreditBacking, 0);
    PaintNote(layer, "Offline", tiles && tiles->offline() ? kOfflineNote : "", kWhite, kOfflineBacking,
              credit);
}

void MapPainter::PaintLine(MapLine& line) const {
    GameObject& object = line.gameObject();
    object.transform().Stretch();
    const auto& points = line.points();
    float width = std::max(line.width(), 0.5f);
    size_t used = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        MapOffset a = geometry_.OffsetOf(points[i]), b = geometry_.OffsetOf(points[i + 1]);
        double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        // Skipped segments use no index, so the children in use stay contiguous. The margin of one
        // width covers the half width by which a segment overhangs its ends.
        if (length < 1e-3 || !Visible(a, b, width)) continue;
        GameObject& segment = Child(object, used++, "Segment");
        ImageOf(segment).color = line.color();
        // Each segment reaches half a width past its ends, so consecutive segments meet without a notch.
        Place(segment, {(a.x + b.x) / 2, (a.y + b.y) / 2}, {static_cast<float>(length) + width, width},
              static_cast<float>(std::atan2(dy, dx) * 180 / kPi));
    }
    Deactivate(object, used);
}

// Creates the parts once; the label gets its text, size and place only in PaintMarker, which
// relies on the names "Label" and "Text".
void MapPainter::BuildMarker(GameObject& marker) {
    GameObject& pin = GameObject::Create("Pin", &marker);
    Image& ring = ImageOf(pin);
    ring.color = kPinRing;
    ring.cornerRadius = kPinSize / 2;
    Place(pin, {}, {kPinSize, kPinSize});
    GameObject& core = GameObject::Create("Core", &pin);
    Image& dot = ImageOf(core);
    dot.color = kPinCore;
    // A radius of half the side makes a circle: the core is 28 across with radius 14, leaving a
    // ring 6 wide inside the pin's 40.
    dot.cornerRadius = kPinSize * 0.35f;
    Place(core, {}, {kPinSize * 0.7f, kPinSize * 0.7f});
    GameObject& label = GameObject::Create("Label", &marker);
    ImageOf(label);
    GameObject& text = GameObject::Create("Text", &label);
    text.transform().Stretch();
    Text& caption = text.AddComponent<Text>();
    caption.raycastTarget = false;
    caption.alignment = engine::ui::TextAnchor::MiddleCenter;
    caption.horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
}

void MapPainter::PaintMarker(MapMarker& marker, const MarkerTooltipStyle& style) const {
    GameObject& object = marker.gameObject();
    // The marker's own object has no size; it is just the point around which pin and label are
    // placed.
    Place(object, geometry_.OffsetOf(marker.position()), {0, 0});
    GameObject* label = object.Find("Label");
    GameObject* textObject = label ? label->Find("Text") : nullptr;
    Text* caption = textObject ? textObject->GetComponent<Text>() : nullptr;
    if (!label || !caption) return;
    label->SetActive(!marker.label().empty());
    if (marker.label().empty()) return;
    // The style speaks in screen pixels; the label lives in the map's units.
    int fontSize = std::max(1, static_cast<int>(std::lround(style.fontSize / pixelScale_)));
    if (caption->text() != marker.label()) caption->SetText(marker.label());
    if (caption->fontSize != fontSize) caption->SetFontSize(fontSize);
    caption->color = style.textColor;
    Image& back = ImageOf(*label);
    back.color = style.background;
    float height = fontSize * 1.5f;
    back.cornerRadius = height / 4;
    float width = caption->preferredWidth() + fontSize;
    // The label's lower edge stays 8 units above the pin whatever its height: at font size 20 it
    // is 30 high, centred at 43, and so spans 28 to 58.
    Place(*label, {0, kPinSize / 2 + 8 + height / 2}, {width, height});
}

}  // namespace platform
