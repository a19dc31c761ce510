/*
 * Builds the live maps screen and the panel for picking a location, both from the shared following
 * map and its buttons. The screen adds components for logged paths and markers; the picker adds a
 * centre pin, a coordinate label and a button that confirms the choice. The two differ in where
 * the map ends, and therefore in the offset given to its buttons.
 */
#include "templates/maps/MapsTemplates.h"

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/map/MapView.h"
#include "sales/mapselect/PopupSubMenuContentMapSelect.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/maps/MapControls.h"
#include "templates/panels/PanelParts.h"
#include "tracking/maps/MapsCreateMarker.h"
#include "tracking/maps/MapsFollowPlayer.h"
#include "tracking/maps/MenuMaps.h"
#include "tracking/pathlog/MapsLogsPath.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using ui::Node;

constexpr float kLabelHeight = 96;

// The chosen point's coordinates (or the wait for the first position) on a white label over the map's top.
void CoordinateLabel(Node panel) {
    // The negative width leaves one margin free on each side, as the anchors already span the
    // panel.
    auto label = Node::Child(panel, "CoordinateLabel")
                     .Anchors({0, 1}, {1, 1})
                     .Pivot({0.5f, 1})
                     .Size({-2.0f * theme::kMargin, kLabelHeight})
                     .Position({0, -theme::kMargin});
    home::Shape(label, theme::kWhite, kLabelHeight / 2);
    home::Text(Node::Child(label, "Text").Stretch(theme::kMargin, 0, theme::kMargin, 0),
               korvane::main::PopupSubMenuContentMapSelect::kWaitingText, theme::kBodySize, theme::kDark,
               ui::TextAnchor::MiddleCenter);
}

void BuildMaps() {
    auto canvas = home::ScreenCanvas("Canvas");
    // The insets run left, bottom, right, top, so the map fills just the space between the button
    // bar and the header.
    maps::FollowingMap(Node::Child(canvas, "Map").Stretch(0, home::kBarHeight, 0, theme::kHeaderHeight));
    // The parent is the whole canvas, so the bar's height has to be added to keep the buttons
    // above it.
    maps::MapButtons(canvas, home::kBarHeight);
    auto tools = Node::Child(canvas, "MapTools");
    tools.Add<korvane::main::MapsLogsPath>();
    tools.Add<korvane::main::MapsCreateMarker>();
    canvas.Add<korvane::main::MenuMaps>();
}

void BuildMapSelect(engine::GameObject& root) {
    Node panel(root);
    panels::PanelRoot(panel);
    auto map = Node::Child(panel, "Map").Stretch(0, panels::kBarHeight, 0, 0);
    maps::FollowingMap(map);
    // FollowingMap must have run first, because it adds the MapView that is fetched here.
    map.object().GetComponent<platform::MapView>()->centrePin = true;
    // This time the parent is the map, which already stops at the panel's bar, so no extra offset
    // is needed.
    maps::MapButtons(map, 0);
    // Comes after the map so that the label is drawn over it.
    CoordinateLabel(panel);
    auto bar = panels::BottomBar(panel, "Panel");
    home::PillButton(bar, "SelectBtn", theme::kRed, theme::kWhite, "Pilih Lokasi")
        .Size({0, home::kButtonHeight});
    panel.Add<korvane::main::MapsCreateMarker>();
    panel.Add<korvane::main::PopupSubMenuContentMapSelect>(
        [](korvane::main::PopupSubMenuContentMapSelect& c) { c.title = "Pilih Lokasi"; });
}

}  // namespace

void RegisterMapsTemplates() {
    engine::Templates::Register(korvane::main::PopupSubMenuContentMapSelect::kTemplatePath, BuildMapSelect);
    engine::SceneManager::Register("MenuMaps", BuildMaps);
}

}  // namespace templates
