/*
 * Keeps a map's centre, zoom, markers and lines, and turns input into changes of them. Setters
 * mostly just mark the map dirty; Update then handles a pinch, repeats a pending fit if the
 * rectangle changed, and rebuilds the picture through MapGeometry and MapPainter. Awake has to run
 * first, as it creates the layers and opens the tile source. Points given to FitBounds stay in
 * force across resizes until the user pans, scrolls or pinches.
 */
#include "platform/map/MapView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "platform/http/Http.h"
#include "platform/map/MapGeometry.h"
#include "platform/map/MapPainter.h"
#include "platform/map/TileLayer.h"

namespace platform {
namespace {

// Layers are found again by these names, both when painting and when items are added or removed.
constexpr const char* kTiles = "Tiles";
constexpr const char* kLines = "Lines";
constexpr const char* kMarkers = "Markers";
constexpr const char* kNotes = "Notes";
constexpr const char* kCentrePin = "CenterPin";
// Fingers closer than this are not a pinch (screen pixels).
constexpr float kMinPinch = 20;

// The colour of the grid lines between plain cells.
engine::Color GridLineColor(engine::Color background) {
    return {background.r * 0.85f, background.g * 0.85f, background.b * 0.85f, 1};
}

// Removed items stay among the children until the frame ends, so hidden and dying ones are passed
// over here; otherwise a rebuild in the same frame would still paint them.
template <class T>
std::vector<T*> LiveItems(const engine::GameObject* layer) {
    std::vector<T*> items;
    if (!layer) return items;
    for (size_t i = 0; i < layer->childCount(); ++i) {
        engine::GameObject* child = layer->GetChild(i);
        if (!child->activeSelf() || child->IsDestroyPending()) continue;
        if (T* item = child->GetComponent<T>()) items.push_back(item);
    }
    return items;
}

void RemoveAll(engine::GameObject* layer) {
    if (!layer) return;
    // Hidden at once so that a marker made in the same frame is the only one seen; freed at the frame's end.
    for (size_t i = 0; i < layer->childCount(); ++i) {
        engine::GameObject* child = layer->GetChild(i);
        // Two removals in one frame would otherwise destroy the same child twice.
        if (child->IsDestroyPending()) continue;
        child->SetActive(false);
        engine::Engine::Get().Destroy(*child);
    }
}

}  // namespace

MapView::MapView() = default;
MapView::MapView(const MapView& other) = default;
MapView::~MapView() = default;

namespace {
// A local static is built on first use, so the default can be set even during the start-up of
// other static objects.
std::string& DefaultSource() {
    static std::string source;
    return source;
}
}  // namespace

void MapView::SetDefaultTileSource(std::string source) { DefaultSource() = std::move(source); }

const std::string& MapView::DefaultTileSource() { return DefaultSource(); }

MapView* MapView::Instance() {
    if (!engine::Engine::Exists()) return nullptr;
    return engine::Engine::Get().FindObjectOfType<MapView>();
}

void MapView::Awake() {
    engine::GameObject& self = gameObject();
    // The map's own image is what taps hit; the mask keeps tiles, lines and markers inside the rectangle.
    auto* background = self.GetComponent<engine::ui::Image>();
    if (!background) background = &self.AddComponent<engine::ui::Image>();
    background->color = backgroundColor;
    if (!self.GetComponent<engine::ui::RectMask2D>()) self.AddComponent<engine::ui::RectMask2D>();
    // The layers go first, so that what a template puts under the map draws over them.
    size_t order = 0;
    Layer(kTiles).SetSiblingIndex(order++);
    Layer(kLines).SetSiblingIndex(order++);
    // The pin goes between lines and markers, so it covers the lines while markers and notes draw
    // over it.
    if (centrePin) {
        BuildCentrePin();
        if (engine::GameObject* pin = self.Find(kCentrePin)) pin->SetSiblingIndex(order++);
    }
    Layer(kMarkers).SetSiblingIndex(order++);
    Layer(kNotes).SetSiblingIndex(order);
    // The starting zoom has not passed through SetZoom, so the limits are applied to it here.
    zoom_ = std::clamp(zoom_, minZoom, maxZoom);

    engine::Engine& engine = engine::Engine::Get();
    std::string cache = tileCacheDirectory;
    if (cache.empty()) cache = engine.application().persistentDataPath() + "/maps/tiles";
    // The map's own source wins over the shared default. The clock callback holds the engine by
    // reference, so the engine must outlive the tile layer.
    auto opened = TileLayer::Open(tileSource.empty() ? DefaultTileSource() : tileSource, cache,
                                  engine.GetSystem<Http>(), [&engine] { return engine.time().unscaledTime; });
    if (opened) {
        tiles_ = std::move(opened.value());
    } else {
        // Without a tile layer the painter fills the grid with plain cells, and markers, lines and
        // gestures go on working.
        tiles_.reset();
        engine::Log::Warning("map: showing a grid, the tile source is unusable: " + opened.error());
    }
    dirty_ = true;
}

// Finds the layer or creates it, so markers and lines can be added whether or not the layer exists
// yet.
engine::GameObject& MapView::Layer(const char* name) {
    engine::GameObject& self = gameObject();
    if (engine::GameObject* found = self.Find(name)) return *found;
    engine::GameObject& layer = engine::GameObject::Create(name, &self);
    layer.transform().Stretch();
    // Compared as a string_view because == on two char pointers would compare addresses. Only the
    // tile layer needs an image: its colour shows through the gaps between plain cells.
    if (std::string_view(name) == kTiles) {
        auto& lines = layer.AddComponent<engine::ui::Image>();
        lines.color = GridLineColor(backgroundColor);
        lines.raycastTarget = false;
    }
    return layer;
}

void MapView::BuildCentrePin() {
    engine::GameObject& self = gameObject();
    if (self.Find(kCentrePin)) return;
    // A round head on a stem tall enough to clear a marker's label; the foot is the centre.
    constexpr float kHead = 64, kStem = 104, kFoot = 16, kStemWidth = 8;
    const engine::Color red = engine::Color::FromBytes(215, 17, 6);
    auto shape = [](engine::GameObject& parent, const char* name, engine::Vector2 anchor,
                    engine::Vector2 pivot, engine::Vector2 size, engine::Color color,
                    float corner) -> engine::GameObject& {
        engine::GameObject& object = engine::GameObject::Create(name, &parent);
        engine::RectTransform& rect = object.transform();
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        auto& image = object.AddComponent<engine::ui::Image>();
        image.color = color;
        image.cornerRadius = corner;
        image.raycastTarget = false;  // taps reach the map
        return object;
    };
    engine::GameObject& pin = engine::GameObject::Create(kCentrePin, &self);
    pin.transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot at the bottom middle puts the pin's lower end, not its middle, on the map's
    // centre.
    pin.transform().SetPivot({0.5f, 0});
    pin.transform().SetSizeDelta({kHead, kHead + kStem});
    // The head takes up 104 to 168 of the pin's height and the stem reaches 112, so the two
    // overlap by 8 and no gap can show.
    shape(pin, "Stem", {0.5f, 0}, {0.5f, 0}, {kStemWidth, kStem + kStemWidth},
          engine::Color::FromBytes(21, 21, 21), kStemWidth / 2);
    engine::GameObject& head = shape(pin, "Head", {0.5f, 1}, {0.5f, 1}, {kHead, kHead}, red, kHead / 2);
    shape(head, "Hole", {0.5f, 0.5f}, {0.5f, 0.5f}, {24, 24}, engine::Color::FromBytes(255, 255, 255), 12);
    shape(pin, "Foot", {0.5f, 0}, {0.5f, 0.5f}, {kFoot, kFoot}, red, kFoot / 2);
}

// The order matters: a pinch may end the fit, and a fit may mark the map dirty, so rebuilding last
// shows both in this frame. While tiles are awaited the map is rebuilt every frame, which is how
// arriving tiles get on screen.
void MapView::Update() {
    Pinch();
    engine::Rect rect = transform().rect();
    if (!fitPoints_.empty() && rect != fittedRect_) Fit();
    if (dirty_ || rect != builtRect_ || (tiles_ && tiles_->waiting())) Rebuild();
}

void MapView::Redraw() { Rebuild(); }

void MapView::SetPosition(double lon, double lat) {
    // The Mercator projection runs to infinity at the poles, so the latitude is held within the
    // range it can show.
    GeoPoint next{lon, std::clamp(lat, -WebMercator::kMaxLatitude, WebMercator::kMaxLatitude)};
    if (next == position_) return;
    position_ = next;
    dirty_ = true;
}

void MapView::SetZoom(int zoom) {
    zoom = std::clamp(zoom, minZoom, maxZoom);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    dirty_ = true;
}

void MapView::ZoomBy(int steps) {
    // Without this, the next change of the rectangle would fit again and undo the user's zoom.
    // SetZoom and SetPosition leave the fit alone because Fit itself calls them.
    fitPoints_.clear();
    SetZoom(zoom_ + steps);
}

void MapView::SetPositionAndZoom(double lon, double lat, int zoom) {
    SetPosition(lon, lat);
    SetZoom(zoom);
}

// The points are kept so that Update can fit again when the rectangle changes, for instance when
// the layout settles after this call. An empty list ends the fit and leaves the view as it is.
void MapView::FitBounds(const std::vector<GeoPoint>& points, float margin) {
    fitPoints_ = points;
    fitMargin_ = margin;
    Fit();
}

void MapView::Fit() {
    if (fitPoints_.empty()) return;
    fittedRect_ = transform().rect();
    // At zoom 0 the world is one tile, so the box's extent in tiles doubles with every level.
    // FIXME: a box across the antimeridian is taken the long way round.
    TilePoint low = WebMercator::CoordinatesToTile(fitPoints_.front(), 0);
    TilePoint high = low;
    for (GeoPoint point : fitPoints_) {
        TilePoint at = WebMercator::CoordinatesToTile(point, 0);
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    // Margins wider than the rectangle would give a negative size, so at least one unit remains.
    double width = std::max(1.0, static_cast<double>(fittedRect_.width) - 2 * fitMargin_);
    double height = std::max(1.0, static_cast<double>(fittedRect_.height) - 2 * fitMargin_);
    int zoom = minZoom;
    // Takes the closest zoom at which the box fits, or minZoom if none does. For a box 0.01 of the
    // world wide, tiles of 256 and 1000 units of room, zoom 9 needs about 1311 and fails, while
    // zoom 8 needs about 655 and fits. A single point has no extent, so it gets maxZoom.
    for (int z = maxZoom; z > minZoom; --z) {
        double scale = WebMercator::TilesPerSide(z) * tileSize;
        if ((high.x - low.x) * scale <= width && (high.y - low.y) * scale <= height) {
            zoom = z;
            break;
        }
    }
    // The middle is taken on the projected map, not between the latitudes, because Mercator
    // stretches towards the poles and the box would sit off centre.
    GeoPoint centre = WebMercator::TileToCoordinates({(low.x + high.x) / 2, (low.y + high.y) / 2}, 0);
    SetPositionAndZoom(centre.lon, centre.lat, zoom);
}

MapMarker& MapView::CreateMarker(double lon, double lat, std::string label) {
    engine::GameObject& object =
        engine::GameObject::Create(label.empty() ? "Marker" : label, &Layer(kMarkers));
    // PaintMarker looks for the parts made here and shows no label without them.
    MapPainter::BuildMarker(object);
    MapMarker& marker = object.AddComponent<MapMarker>();
    // The fields are written directly, so the map is marked dirty here. The label is moved only
    // now, after it has served as the object's name.
    marker.position_ = {lon, lat};
    marker.label_ = std::move(label);
    dirty_ = true;
    return marker;
}

void MapView::RemoveAllMarkers() {
    RemoveAll(gameObject().Find(kMarkers));
    dirty_ = true;
}

std::vector<MapMarker*> MapView::markers() const { return LiveItems<MapMarker>(gameObject().Find(kMarkers)); }

MapLine& MapView::AddLine(std::vector<GeoPoint> points, engine::Color color, float width) {
    engine::GameObject& object = engine::GameObject::Create("Line", &Layer(kLines));
    object.transform().Stretch();
    MapLine& line = object.AddComponent<MapLine>();
    line.points_ = std::move(points);
    line.color_ = color;
    line.width_ = width;
    dirty_ = true;
    return line;
}

void MapView::RemoveAllLines() {
    RemoveAll(gameObject().Find(kLines));
    dirty_ = true;
}

std::vector<MapLine*> MapView::lines() const { return LiveItems<MapLine>(gameObject().Find(kLines)); }

// Screen pixels per local unit, taken as the length of (a, b) so that rotation does not affect it:
// 0.6 and 0.8 give 1. A collapsed transform gives 1 rather than 0.
float MapView::PixelScale() const {
    engine::Affine m = transform().LocalToWorld();
    float scale = std::sqrt(m.a * m.a + m.b * m.b);
    return scale > 0 ? scale : 1;
}

void MapView::Rebuild() {
    // Cleared before painting, so a change made by a tooltip style handler during this pass is
    // kept for the next Update.
    dirty_ = false;
    builtRect_ = transform().rect();
    if (tiles_) tiles_->BeginFrame();
    MapGeometry geometry(position_, zoom_, tileSize);
    // The painter refers to `geometry`, which therefore has to be a named local that lives as long
    // as it does.
    MapPainter painter(geometry, builtRect_, PixelScale());
    if (engine::GameObject* layer = gameObject().Find(kTiles))
        painter.PaintTiles(*layer, tiles_.get(), backgroundColor);
    for (MapLine* line : lines()) painter.PaintLine(*line);
    MarkerTooltipStyle style;
    // Runs once per rebuild; all markers then share the one style.
    onPrepareTooltipStyle.Invoke(style);
    for (MapMarker* marker : markers()) painter.PaintMarker(*marker, style);
    if (engine::GameObject* notes = gameObject().Find(kNotes)) painter.PaintNotes(*notes, tiles_.get());
}

engine::Vector2 MapView::WorldOf(GeoPoint point) const {
    MapOffset offset = MapGeometry(position_, zoom_, tileSize).OffsetOf(point);
    // Map offsets count from the middle of the rectangle, which need not be the transform's local
    // origin, so the middle is added here and subtracted again in CoordinatesOf.
    engine::Vector2 centre = transform().rect().center();
    return transform().LocalToWorld().Apply(
        {centre.x + static_cast<float>(offset.x), centre.y + static_cast<float>(offset.y)});
}

GeoPoint MapView::CoordinatesOf(engine::Vector2 world) const {
    engine::Vector2 local = transform().LocalToWorld().Inverse().Apply(world);
    engine::Vector2 centre = transform().rect().center();
    return MapGeometry(position_, zoom_, tileSize).CoordinatesOf({local.x - centre.x, local.y - centre.y});
}

void MapView::OnPointerClick(const engine::ui::PointerEventData& data) {
    // Stored before the event goes out, so handlers can already read the new click.
    lastClick_ = CoordinatesOf(data.position);
    onClick.Invoke(lastClick_.lon, lastClick_.lat);
}

void MapView::OnBeginDrag(const engine::ui::PointerEventData& data) {
    // The movement that made the press a drag counts too, so the point pressed stays under the finger.
    PanBy(data.position - data.pressPosition);
}

void MapView::OnDrag(const engine::ui::PointerEventData& data) { PanBy(data.delta); }

void MapView::PanBy(engine::Vector2 moved) {
    // Two fingers zoom; the first finger's movement is not a pan then.
    if (Pinching()) return;
    fitPoints_.clear();
    // The centre moves against the finger.
    engine::Vector2 centreWorld = WorldOf(position_);
    // The shift is made in world space and converted back, which accounts for the map's scale and
    // rotation. Dragging to the right moves the centre west on an unrotated map.
    GeoPoint next = CoordinatesOf(centreWorld - moved);
    SetPosition(next.lon, next.lat);
    onPanned.Invoke();
}

void MapView::OnEndDrag(const engine::ui::PointerEventData&) {}

void MapView::OnScroll(const engine::ui::PointerEventData& data) {
    // Each event moves one level, however large the scroll delta is.
    if (data.scrollDelta != 0) ZoomBy(data.scrollDelta > 0 ? 1 : -1);
}

bool MapView::Pinching() const {
    // The stored distance keeps drags from panning after one finger lifts, until the next Pinch
    // resets it. The touch count covers two fingers that Pinch has not yet accepted, or that lie
    // off the map.
    return pinchDistance_ > 0 || engine::Engine::Get().input().touches().size() >= 2;
}

void MapView::Pinch() {
    const std::vector<engine::Vector2>& touches = engine::Engine::Get().input().touches();
    if (touches.size() < 2) {
        pinchDistance_ = 0;
        return;
    }
    float distance = (touches[1] - touches[0]).Length();
    if (pinchDistance_ <= 0) {
        // A pinch belongs to the map when it starts between two fingers over the map.
        auto* background = gameObject().GetComponent<engine::ui::Image>();
        engine::Vector2 middle = (touches[0] + touches[1]) * 0.5f;
        // A pair that is turned down is tested again each frame, so fingers that start too close
        // begin the pinch once they are 20 pixels apart.
        if (distance < kMinPinch || !background || !background->ContainsWorldPoint(middle)) return;
        pinchDistance_ = distance;
        pinchZoom_ = zoom_;
        fitPoints_.clear();
        return;
    }
    // Doubling the distance is one level, with the switch at a factor of about 1.41: from 100
    // pixels, 140 gives 0 steps, 150 gives 1 and 400 gives 2. Steps count from the zoom at the
    // start of the pinch, so they do not add up from frame to frame. The minimum of 1 keeps the
    // logarithm finite when the fingers meet.
    int steps = static_cast<int>(std::lround(std::log2(std::max(distance, 1.0f) / pinchDistance_)));
    SetZoom(pinchZoom_ + steps);
}

}  // namespace platform
