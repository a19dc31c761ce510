#pragma once
// The map widget. A MapView sits on a rectangle of a canvas and shows the world in the Web Mercator
// projection around a centre position at a whole zoom level: tiles underneath, then polylines, then markers
// with their labels. It draws by keeping ordinary interface objects under its own object ("Tiles", "Lines",
// "Markers"), which a RectMask2D clips to the map's rectangle, so the draw list, taps and the automation's
// object queries see the map like any other part of a screen.
//
// Who calls it: screens and components that show positions (the maps screen, order tracking, the path
// logger, the location picker). What it calls: a TileSource for the pixels (a directory, an MBTiles file or
// a URL template over the app's Http with a disk cache), a TileDecoder the host installs to turn PNG or JPEG
// bytes into textures, and nothing else. Without a tile source it draws a plain grid.
//
// Changes (position, zoom, markers, lines) mark the map dirty; the map rebuilds its objects in its own
// Update, or at once on Redraw().
//
// Input: a drag pans (and raises onPanned, so that a component following the device can let go), the wheel
// zooms one level per notch, two fingers pinch-zoom (one level per doubling or halving of their distance)
// and do not pan. Children a screen template puts under the map (buttons, a pin) draw over the layers.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"
#include "platform/map/GeoPoint.h"
#include "platform/map/MapLine.h"
#include "platform/map/MapMarker.h"
#include "platform/map/MarkerTooltipStyle.h"
#include "platform/map/WebMercator.h"

namespace platform {

class TileLayer;

class MapView final : public engine::Component,
                      public engine::ui::IPointerClickHandler,
                      public engine::ui::IDragHandler,
                      public engine::ui::IScrollHandler {
    ENGINE_COMPONENT(MapView)
public:
    // Configuration, set by the screen template before the map wakes.
    // "" (a grid), a directory of z/x/y.png tiles, a file ending in ".mbtiles" (or "mbtiles:FILE"), or an
    // http(s) URL template with {z}, {x} and {y}.
    std::string tileSource;
    // Where fetched URL tiles are kept; empty: "<persistent data path>/maps/tiles".
    std::string tileCacheDirectory;
    int minZoom = 2;
    int maxZoom = 19;
    // The side of one tile on the map's rectangle, in canvas units.
    float tileSize = 512;
    engine::Color backgroundColor = engine::Color::FromBytes(236, 234, 228);
    // A pin "CenterPin" fixed on the centre of the rectangle (a location picker's chosen point), drawn over
    // the lines and under the markers, so that a marker's label on the centre stays readable.
    bool centrePin = false;

    MapView();
    MapView(const MapView& other);
    ~MapView() override;

    // The tile source of maps whose template sets none; the host sets it from its settings.
    static void SetDefaultTileSource(std::string source);
    static const std::string& DefaultTileSource();

    // The first live map among the loaded objects, or nullptr.
    static MapView* Instance();

    // The centre of the map. A position equal to the current one is ignored.
    GeoPoint position() const { return position_; }
    void SetPosition(double lon, double lat);
    int zoom() const { return zoom_; }
    // Clamped to minZoom..maxZoom.
    void SetZoom(int zoom);
    void SetPositionAndZoom(double lon, double lat, int zoom);
    // The user's zoom (a button, the wheel): `steps` levels in or out, within the limits; a fitted box is
    // not fitted again after it.
    void ZoomBy(int steps);
    // Centres the map on the box around `points` at the highest zoom that keeps every point at least
    // `margin` canvas units inside the rectangle. Until the user moves the map it fits again when the
    // rectangle changes (a screen laid out after the call). Nothing happens without points.
    void FitBounds(const std::vector<GeoPoint>& points, float margin);

    // Markers and lines are objects under this map; the map owns them and hands out weak handles.
    MapMarker& CreateMarker(double lon, double lat, std::string label);
    void RemoveAllMarkers();
    std::vector<MapMarker*> markers() const;
    MapLine& AddLine(std::vector<GeoPoint> points, engine::Color color, float width);
    void RemoveAllLines();
    std::vector<MapLine*> lines() const;

    // Rebuilds the drawn objects now.
    void Redraw();
    // Asks for a rebuild at the map's next Update.
    void MarkDirty() { dirty_ = true; }

    // Between a geographic position and world space (screen pixels, origin bottom-left) for the current
    // centre, zoom and rectangle.
    engine::Vector2 WorldOf(GeoPoint point) const;
    GeoPoint CoordinatesOf(engine::Vector2 world) const;

    // The position of the last click (0, 0 before the first).
    GeoPoint lastClick() const { return lastClick_; }
    // A tap that was not a drag, in degrees.
    engine::Event<double, double> onClick;
    // The user dragged the map (not raised by SetPosition).
    engine::Event<> onPanned;
    // Asked before marker labels are laid out; listeners may change the style.
    engine::Event<MarkerTooltipStyle&> onPrepareTooltipStyle;

    // The source in use, after the map woke (nullptr: grid).
    const TileLayer* tileLayer() const { return tiles_.get(); }

    void OnPointerClick(const engine::ui::PointerEventData& data) override;
    void OnBeginDrag(const engine::ui::PointerEventData& data) override;
    void OnDrag(const engine::ui::PointerEventData& data) override;
    void OnEndDrag(const engine::ui::PointerEventData& data) override;
    void OnScroll(const engine::ui::PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::GameObject& Layer(const char* name);
    void BuildCentrePin();
    // Screen pixels per canvas unit of the map's rectangle.
    float PixelScale() const;
    void Rebuild();
    void Fit();
    void Pinch();
    void PanBy(engine::Vector2 moved);
    bool Pinching() const;

    GeoPoint position_;
    int zoom_ = 15;
    GeoPoint lastClick_;
    bool dirty_ = true;
    engine::Rect builtRect_;
    std::vector<GeoPoint> fitPoints_;  // the last FitBounds, until the user moves the map
    float fitMargin_ = 0;
    engine::Rect fittedRect_;
    float pinchDistance_ = 0;  // where the fingers started, 0 without a pinch
    int pinchZoom_ = 0;
    std::shared_ptr<TileLayer> tiles_;  // shared by copies until a copy wakes and opens its own
};

}  // namespace platform
