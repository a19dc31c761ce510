/*
 * Supplies the map and the round buttons that map screens share. FollowingMap puts a MapView and
 * the component that follows the device on one node. MapButtons stacks its buttons by slot number,
 * counted upwards from the lowest place, and RoundButton turns a slot into a position.
 */
#include "templates/maps/MapControls.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/map/MapView.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "tracking/maps/MapsCenterToPlayer.h"
#include "tracking/maps/MapsFollowPlayer.h"
#include "tracking/maps/MapsZoomButton.h"

namespace templates::maps {
namespace {

namespace ui = engine::ui;
using ui::Node;

// A round white button with a soft grey rim, `slot` buttons up from the lowest place.
Node RoundButton(Node parent, const std::string& name, float bottom, int slot) {
    // For example, with `bottom` 190 slot 0 sits one margin above 190, and slot 2 another 2 * 144
    // units and two spacings higher.
    float y = bottom + theme::kMargin + slot * (kRoundButton + theme::kSpacing);
    auto button = Node::Child(parent, name)
                      .Anchors({1, 0}, {1, 0})
                      .Pivot({1, 0})
                      .Size({kRoundButton, kRoundButton})
                      .Position({-theme::kMargin, y});
    button.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.cornerRadius = kRoundButton / 2;
    });
    button.Add<ui::Button>();
    return button;
}

void ZoomButton(Node parent, const std::string& name, float bottom, int slot, const char* sign, int step) {
    auto button = RoundButton(parent, name, bottom, slot);
    home::Text(Node::Child(button, "Text").Stretch(), sign, theme::kTitleSize + 16, theme::kDark,
               ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
    button.Add<korvane::main::MapsZoomButton>([step](korvane::main::MapsZoomButton& z) { z.step = step; });
}

// Longitude comes first here and in the call to SetPositionAndZoom; swapping the two would put the
// map in the wrong place.
constexpr double kStartLon = 106.8272;
constexpr double kStartLat = -6.1754;
constexpr int kStartZoom = 15;

}  // namespace

void FollowingMap(Node node) {
    node.Add<platform::MapView>(
        [](platform::MapView& map) { map.SetPositionAndZoom(kStartLon, kStartLat, kStartZoom); });
    node.Add<korvane::main::MapsFollowPlayer>();
}

void MapButtons(Node parent, float bottom, bool centre) {
    // Advances only when a button takes a place, so without the centre button the zoom buttons
    // move down to slots 0 and 1 and leave no hole.
    int slot = 0;
    if (centre) {
        // A red target mark.
        auto button = RoundButton(parent, "CenterBtn", bottom, slot++);
        // Three nested discs, each with a corner of half its size: 56, 36 and 20 across give a red
        // ring 10 wide, a white gap of 8 and a red dot.
        auto ring = Node::Child(button, "Ring").Size({56, 56});
        home::Shape(ring, theme::kRed, 28);
        auto hole = Node::Child(ring, "Hole").Size({36, 36});
        home::Shape(hole, theme::kWhite, 18);
        auto dot = Node::Child(hole, "Dot").Size({20, 20});
        home::Shape(dot, theme::kRed, 10);
        button.Add<korvane::main::MapsCenterToPlayer>();
    }
    ZoomButton(parent, "ZoomOutBtn", bottom, slot++, "-", -1);
    ZoomButton(parent, "ZoomInBtn", bottom, slot, "+", 1);
}

}  // namespace templates::maps
