#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "sales/ordercreate/PopupSubMenuContentOrderCreate.h"
#include "shell/panels/PopupSubMenuButton.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/ordercreate/OrderCreateParts.h"
#include "templates/panels/PanelParts.h"
#include "templates/ui/SheetParts.h"
#include "ui/CustomToggle.h"

namespace templates::ordercreate {
namespace {

namespace ui = engine::ui;
using ui::Node;

constexpr float kSwitchWidth = 150;
constexpr float kSwitchHeight = 84;
constexpr float kKnob = 68;
constexpr float kSectionHeight = 72;
constexpr float kTotalHeight = 104;

void SectionTitle(Node parent, const std::string& name, const std::string& text) {
    auto title = Node::Child(parent, name);
    sheet::FixedHeight(title, kSectionHeight);
    home::Text(title, text, theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft, ui::FontStyle::Bold);
}

// A track with a knob: the knob "On" on the right (maroon track) shows while the switch is on, "Off" on the
// left otherwise. It starts off: an existing outlet. The tap area is a finger high around the track.
void Switch(Node orderType) {
    auto toggle = sheet::PaddedButton(orderType, "Switch", {kSwitchWidth, kSwitchHeight});
    toggle.Add<ui::LayoutElement>([](ui::LayoutElement& e) {
        e.SetMinWidth(kSwitchWidth);
        e.SetPreferredWidth(kSwitchWidth);
        e.SetMinHeight(theme::kTouchTarget);
        e.SetPreferredHeight(theme::kTouchTarget);
    });
    auto track = toggle.child("Face");
    auto* trackImage = track.object().GetComponent<ui::Image>();
    trackImage->color = theme::kGrey;
    trackImage->cornerRadius = kSwitchHeight / 2;
    auto off = Node::Child(track, "Off")
                   .Anchors({0, 0.5f}, {0, 0.5f})
                   .Size({kKnob, kKnob})
                   .Position({kSwitchHeight / 2, 0});
    home::Shape(off, theme::kWhite, kKnob / 2);
    auto on = Node::Child(track, "On").Stretch().Active(false);
    home::Shape(on, theme::kMaroon, kSwitchHeight / 2);
    auto knob = Node::Child(on, "Knob")
                    .Anchors({1, 0.5f}, {1, 0.5f})
                    .Size({kKnob, kKnob})
                    .Position({-kSwitchHeight / 2, 0});
    home::Shape(knob, theme::kWhite, kKnob / 2);
    toggle.Add<korvane::main::CustomToggle>([&](korvane::main::CustomToggle& t) {
        t.isOnObjectTarget = &on.object();
        t.hideOther = true;
        t.otherObject = &off.object();
    });
}

void OrderType(Node outlet) {
    auto row = Node::Child(outlet, "OrderType");
    sheet::FixedHeight(row, theme::kTouchTarget);
    row.Add<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) {
        g.SetSpacing(theme::kSpacing);
        g.SetChildAlignment(ui::TextAnchor::MiddleLeft);
        g.SetChildForceExpandWidth(false);
        g.SetChildForceExpandHeight(false);
    });
    auto label = Node::Child(row, "Label");
    home::Text(label, "Outlet baru", theme::kBodySize - 4, theme::kDark, ui::TextAnchor::MiddleLeft);
    label.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetFlexibleWidth(1); });
    Switch(row);
}

void OutletInfo(Node outlet) {
    auto info = Node::Child(outlet, "Info").Active(false);
    home::Shape(info, theme::kGreyLight, theme::kCorner);
    sheet::Column(info, {32, 32, 28, 28}, 20);
    panels::Field(info, "Code", "Kode");
    panels::Field(info, "Name", "Nama Outlet");
    // An address wraps, and wrapped text reads at body size.
    auto* address = panels::Field(info, "Address", "Alamat").object().GetComponent<ui::Text>();
    address->fontSize = theme::kBodySize;
    address->lineSpacing = 1.1f;
    panels::Field(info, "PhoneNumber", "No. Telepon");
}

void Outlet(Node content) {
    auto outlet = Node::Child(content, "Outlet");
    sheet::Column(outlet, {0, 0, 0, 0}, theme::kSpacing);
    SectionTitle(outlet, "Title", "Outlet");
    OrderType(outlet);
    home::PillButton(outlet, "ChooseBtn", theme::kDark, theme::kWhite, "Pilih Outlet");
    // Only one of the two buttons is active at first: "ChooseBtn" fits the switch's off state, and
    // this one starts hidden. The chain ends on the button node, which therefore receives
    // PopupSubMenuButton.
    home::PillButton(outlet, "CreateBtn", theme::kMaroon, theme::kWhite, "Daftarkan Outlet Baru")
        .Active(false)
        .Add<korvane::main::PopupSubMenuButton>();
    OutletInfo(outlet);
}

void AddItems(Node content) {
    auto row = Node::Child(content, "AddItems").Active(false);
    sheet::FixedHeight(row, kSmallButton + 16);
    row.Add<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) {
        g.SetChildAlignment(ui::TextAnchor::MiddleLeft);
        g.SetChildForceExpandWidth(false);
        g.SetChildForceExpandHeight(false);
    });
    auto label = Node::Child(row, "Label");
    home::Text(label, "Produk", theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft,
               ui::FontStyle::Bold);
    label.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetFlexibleWidth(1); });
    RoundButton(row, "AddBtn", "+", theme::kMaroon, theme::kWhite).Add<korvane::main::PopupSubMenuButton>();
}

void Payment(Node panel) {
    auto bar = panels::BottomBar(panel, "Payment");
    // Equal flexible widths share out the bar's spare width evenly between the three buttons.
    auto flexible = [](Node button) {
        button.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetFlexibleWidth(1); });
    };
    flexible(home::PillButton(bar, "MethodBtn", theme::kGreyLight, theme::kDark, "Cash"));
    flexible(home::PillButton(bar, "DateBtn", theme::kGreyLight, theme::kDark, "Jatuh Tempo"));
    flexible(home::PillButton(bar, "PayBtn", theme::kMaroon, theme::kWhite, "Kirim"));
}

// The order's total, on a strip right above the send button so that it is read before sending.
void Total(Node panel) {
    auto strip = Node::Child(panel, "Total")
                     .Anchors({0, 0}, {1, 0})
                     .Pivot({0.5f, 0})
                     .Size({-2.0f * panels::kPadding, kTotalHeight})
                     .Position({0, panels::kBarHeight});
    home::Text(Node::Child(strip, "Label").Stretch(), "Total", theme::kBodySize, theme::kDark,
               ui::TextAnchor::MiddleLeft, ui::FontStyle::Bold);
    home::Text(Node::Child(strip, "Value").Stretch(), "Rp 0", theme::kBodySize, theme::kMaroon,
               ui::TextAnchor::MiddleRight, ui::FontStyle::Bold);
}

}  // namespace

void BuildOrderForm(engine::GameObject& root) {
    Node panel(root);
    panels::PanelRoot(panel);
    auto content = panels::ScrollingColumn(panel, panels::kBarHeight + kTotalHeight,
                                           {panels::kPadding, panels::kPadding, 32, 48}, 36);
    Outlet(content);
    AddItems(content);
    auto items = Node::Child(content, "Items");
    sheet::Column(items, {0, 0, 0, 0}, 16);
    Total(panel);
    Payment(panel);
    panel.Add<korvane::main::PopupSubMenuContentOrderCreate>(
        [](korvane::main::PopupSubMenuContentOrderCreate& p) { p.title = "Buat Pesanan"; });
}

}  // namespace templates::ordercreate
