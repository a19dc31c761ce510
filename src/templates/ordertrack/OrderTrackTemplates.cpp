#include "templates/ordertrack/OrderTrackTemplates.h"

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "platform/map/MapView.h"
#include "sales/ordertrack/MenuOrdersTrack.h"
#include "sales/ordertrack/SharingStatusPanel.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/maps/MapControls.h"
#include "templates/ui/SheetParts.h"
#include "tracking/live/WSHandler.h"
#include "tracking/pathlog/MapsLogsPath.h"
#include "ui/ExpandablePanel.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using korvane::main::MenuOrdersTrack;
using ui::Node;

// The map's buttons stay clear of the collapsed detail panel, which keeps the lower part of the view (the
// map's height at the reference size) under it.
constexpr float kMapButtonsBottom =
    (1 - korvane::main::ExpandablePanel::kCollapsedMargin) * (2400 - home::kBarHeight - theme::kHeaderHeight);
constexpr float kDetailRowHeight = 64;
constexpr float kSeparatorHeight = 24;
constexpr float kLineHeight = 4;
constexpr float kShareButtonHeight = 144;  // a thumb's reach at the reference width
constexpr float kPanelCorner = 48;
constexpr float kStatusLineHeight = 60;

// "Key" on the left half, "Value" on the right half of a row at least 64 high, taller when a long value (an
// address) wraps.
void BuildDetailRow(engine::GameObject& root) {
    Node row(root);
    row.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, kDetailRowHeight});
    row.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetMinHeight(kDetailRowHeight); });
    row.Add<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) {
        g.SetSpacing(theme::kSpacing);
        g.SetChildForceExpandHeight(true);
    });
    auto half = [](Node node) {
        node.Add<ui::LayoutElement>([](ui::LayoutElement& e) {
            e.SetPreferredWidth(0);
            e.SetFlexibleWidth(1);
        });
    };
    half(Node::Child(row, "Key"));
    half(Node::Child(row, "Value"));
    home::Text(row.child("Key"), "", theme::kSmallSize, theme::kGreyDark, ui::TextAnchor::MiddleLeft);
    home::Text(row.child("Value"), "", theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleRight);
}

void BuildSeparator(engine::GameObject& root) {
    Node row(root);
    row.Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, kSeparatorHeight});
    sheet::FixedHeight(row, kSeparatorHeight);
}

// The collapsible detail panel over the lower part of the map: a scroll view whose "Area" holds the white
// "Container" with the detail rows in "Content", followed at first by the divider and the products button.
void DetailPanel(Node canvas) {
    auto view = Node::Child(canvas, MenuOrdersTrack::kDetailPanelPath)
                    .Stretch(0, home::kBarHeight, 0, theme::kHeaderHeight);
    auto area = Node::Child(view, "Area").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
    sheet::Column(area, {}, 0);
    area.Add<ui::ContentSizeFitter>(
        [](ui::ContentSizeFitter& f) { f.SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize); });
    auto container = Node::Child(area, "Container");
    container.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.cornerRadius = kPanelCorner;
    });
    sheet::Column(container, {theme::kMargin, theme::kMargin, theme::kMargin, theme::kMargin}, 0);
    auto content = Node::Child(container, "Content");
    sheet::Column(content, {}, 0);
    auto handle = Node::Child(content, "Handle");
    sheet::FixedHeight(handle, kSeparatorHeight);
    home::Shape(Node::Child(handle, "Bar").Size({120, 10}), sheet::kHandleColor, 5);
    auto line = Node::Child(content, "Line");
    sheet::FixedHeight(line, kLineHeight);
    home::Shape(line, home::kDivider);
    auto products =
        home::PillButton(content, "ShowProductsBtn", theme::kGreyLight, theme::kDark, "Lihat Produk");
    sheet::FixedHeight(products, home::kButtonHeight);
    view.Add<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.content = &area.object();
        s.horizontal = false;
    });
    view.Add<korvane::main::ExpandablePanel>();
}

// The start and stop controls side by side over the top of the map.
void SharingButtons(Node canvas) {
    auto start = home::PillButton(canvas, MenuOrdersTrack::kStartSharingPath, theme::kRed, theme::kWhite,
                                  "Bagikan Lokasi");
    start.Anchors({0, 1}, {0.5f, 1})
        .Pivot({0, 1})
        .Size({-1.5f * theme::kMargin, kShareButtonHeight})
        .Position({theme::kMargin, -theme::kHeaderHeight - theme::kMargin});
    auto stop = home::PillButton(canvas, MenuOrdersTrack::kStopSharingPath, theme::kWhite, theme::kRed,
                                 "Berhenti Berbagi");
    stop.Anchors({0.5f, 1}, {1, 1})
        .Pivot({1, 1})
        .Size({-1.5f * theme::kMargin, kShareButtonHeight})
        .Position({-theme::kMargin, -theme::kHeaderHeight - theme::kMargin});
}

// Under the sharing controls, over the map: the sharing and channel states on one line, then the
// recording's figures and a notice, each line only while it has something to say.
void StatusCard(Node canvas) {
    using korvane::main::SharingStatusPanel;
    auto card = Node::Child(canvas, MenuOrdersTrack::kStatusPanelPath)
                    .Anchors({0, 1}, {1, 1})
                    .Pivot({0.5f, 1})
                    .Size({-2.0f * theme::kMargin, 0})
                    .Position({0, -theme::kHeaderHeight - 2 * theme::kMargin - kShareButtonHeight});
    card.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.cornerRadius = theme::kCorner;
        i.raycastTarget = false;
    });
    sheet::Column(card, {theme::kMargin, theme::kMargin, 20, 20}, 4);
    card.Add<ui::ContentSizeFitter>(
        [](ui::ContentSizeFitter& f) { f.SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize); });
    auto top = Node::Child(card, "Top");
    // The state over the channel: side by side, the longer ones do not fit on one line.
    sheet::FixedHeight(top, 2 * kStatusLineHeight);
    home::Text(Node::Child(top, "State").Anchors({0, 0.5f}, {1, 1}).Size({0, 0}), "", theme::kSmallSize,
               theme::kDark, ui::TextAnchor::MiddleLeft, ui::FontStyle::Bold);
    home::Text(Node::Child(top, "Channel").Anchors({0, 0}, {1, 0.5f}).Size({0, 0}), "", theme::kSmallSize,
               theme::kGreyDark, ui::TextAnchor::MiddleLeft, ui::FontStyle::Bold);
    for (const char* line : {SharingStatusPanel::kStatsPath, SharingStatusPanel::kNoticePath}) {
        auto text = Node::Child(card, line);
        sheet::FixedHeight(text, kStatusLineHeight);
        home::Text(text, "", theme::kSmallSize, theme::kDark, ui::TextAnchor::MiddleLeft);
    }
    card.Add<SharingStatusPanel>();
}

void BuildOrderTrack() {
    auto canvas = home::ScreenCanvas("Canvas");
    // The map follows the device until the user drags it; its buttons zoom and bring it back.
    auto map = Node::Child(canvas, "Map").Stretch(0, home::kBarHeight, 0, theme::kHeaderHeight);
    maps::FollowingMap(map);
    maps::MapButtons(map, kMapButtonsBottom);
    SharingButtons(canvas);
    StatusCard(canvas);
    DetailPanel(canvas);
    auto tools = Node::Child(canvas, "MapTools");
    tools.Add<korvane::main::MapsLogsPath>();
    canvas.Add<MenuOrdersTrack>();
    // A root of its own: the channel keeps the first handler across screen loads, and only a root can be
    // kept without keeping this screen with it.
    Node::Root("LiveChannel").Add<korvane::main::WSHandler>();
}

}  // namespace

void RegisterOrderTrackTemplates() {
    engine::Templates::Register(MenuOrdersTrack::kDetailRowTemplate, BuildDetailRow);
    engine::Templates::Register(MenuOrdersTrack::kSeparatorTemplate, BuildSeparator);
    engine::SceneManager::Register("MenuOrdersTrack", BuildOrderTrack);
}

}  // namespace templates
