/*
 * Lays out two map views: the full maps scene, and a picker panel with a confirm button in its
 * bottom bar. Both create their map through Map, so they start at the same position and zoom, and
 * both attach MapsCreateMarker, the scene on its "MapTools" node and the panel on its root. The
 * scene alone adds the centring button and the path component. RegisterMapsTemplates registers the
 * panel as a template and the scene by name.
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
#include "templates/panels/PanelParts.h"
#include "tracking/maps/MapsCenterToPlayer.h"
#include "tracking/maps/MapsCreateMarker.h"
#include "tracking/maps/MenuMaps.h"
#include "tracking/pathlog/MapsLogsPath.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using ui::Node;

// The maps open over the centre of Jakarta until a position or a track moves them.
constexpr double kStartLon = 106.8272;
constexpr double kStartLat = -6.1754;
constexpr int kStartZoom = 15;
constexpr float kRoundButton = 144;

// Longitude is passed before latitude; swapped, 106.8272 would land in the latitude slot, outside
// its range of -90 to 90.
void Map(Node node) {
    node.Add<platform::MapView>([](platform::MapView& map) { map.SetPositionAndZoom(kStartLon, kStartLat, kStartZoom); });
}

// A round white button with a red target mark, over the map's lower right corner.
void CenterButton(Node canvas) {
    auto button = Node::Child(canvas, "CenterBtn")
                      .Anchors({1, 0}, {1, 0})
                      .Pivot({1, 0})
                      .Size({kRoundButton, kRoundButton})
                      .Position({-theme::kMargin, home::kBarHeight + theme::kMargin});
    button.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.cornerRadius = kRoundButton / 2;
    });
    button.Add<ui::Button>();
    // Three nested discs make the mark: 56 red, 36 white and 20 red, which leaves a red band 10
    // wide, a white gap of 8 and a solid centre. Each radius is half its disc's size, so change
    // the two together.
    auto ring = Node::Child(button, "Ring").Size({56, 56});
    home::Shape(ring, theme::kRed, 28);
    auto hole = Node::Child(ring, "Hole").Size({36, 36});
    home::Shape(hole, theme::kWhite, 18);
    auto dot = Node::Child(hole, "Dot").Size({20, 20});
    home::Shape(dot, theme::kRed, 10);
    button.Add<korvane::main::MapsCenterToPlayer>();
}

void BuildMaps() {
    auto canvas = home::ScreenCanvas("Canvas");
    // The insets run left, bottom, right, top: the map stops above the bar and below the header.
    Map(Node::Child(canvas, "Map").Stretch(0, home::kBarHeight, 0, theme::kHeaderHeight));
    CenterButton(canvas);
    auto tools = Node::Child(canvas, "MapTools");
    tools.Add<korvane::main::MapsLogsPath>();
    tools.Add<korvane::main::MapsCreateMarker>();
    canvas.Add<korvane::main::MenuMaps>();
}

void BuildMapSelect(engine::GameObject& root) {
    Node panel(root);
    panels::PanelRoot(panel);
    Map(Node::Child(panel, "Map").Stretch(0, panels::kBarHeight, 0, 0));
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
