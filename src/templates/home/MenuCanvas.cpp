/*
 * Builds the two canvases that surround the screens: a menu canvas sorted above them with header,
 * button bar and sliding "more" panel, and a background canvas sorted below them. BuildCanvasMenu
 * creates one VisibilityObject and passes it to MoreItems and ButtonBar, so all rules of the menu
 * live together. ButtonBar returns the "more" button, which is then wired to the panel through
 * MoreMenuManager. Children made later are drawn over earlier ones, so the order of the build
 * steps is also the stacking order.
 */
#include "account/signout/LogoutButton.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "shell/ChangeScene.h"
#include "shell/VisibilityObject.h"
#include "shell/home/MenuButtonGroup.h"
#include "shell/home/MenuHome.h"
#include "shell/home/MenuManager.h"
#include "shell/home/MoreMenuManager.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/home/HomeScreens.h"
#include "templates/ui/SheetParts.h"
#include "tracking/maps/MapsLiveButton.h"
#include "ui/CanvasBackground.h"

namespace templates::home {
namespace {

namespace ui = engine::ui;
using korvane::main::AccountType;
using korvane::main::SceneEnum;
using ui::Node;

// The panel is a fifth of the reference height, where its hiding swing puts its top edge on the bottom one.
constexpr float kPanelHeight = 0.2f * 2400;
constexpr float kPillWidth = 132;
constexpr float kPillHeight = 76;

// A bar button: a pill that greys for the current screen, an icon in it and the label "Text" under it.
Node BarButton(Node bar, const std::string& name, IconKind icon, const std::string& label) {
    // In a cell as tall as the bar (190) the pill covers 24 to 100 from the top and the label 106
    // to 162, which leaves 6 units between them. Changing one height or offset means checking the
    // others.
    auto button = Node::Child(bar, name);
    // The whole cell takes the tap; only the pill shows the button's state.
    Shape(button, kClear);
    // Shape makes graphics that let taps through, so the transparent one that fills the cell has
    // to be switched back on.
    button.object().GetComponent<ui::Image>()->raycastTarget = true;
    auto pill = Node::Child(button, "Pill")
                    .Anchors({0.5f, 1}, {0.5f, 1})
                    .Pivot({0.5f, 1})
                    .Size({kPillWidth, kPillHeight});
    pill.Position({0, -24});
    Shape(pill, theme::kWhite, kPillHeight / 2);
    // Needs the pill's Image, which Shape added just above; the button then tints the pill and not
    // the transparent cell.
    button.Add<ui::Button>([&](ui::Button& b) { b.targetGraphic = pill.object().GetComponent<ui::Image>(); });
    Icon(pill, "Icon", icon, theme::kDark, theme::kWhite, 56);
    Text(Node::Child(button, "Text").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 56}).Position({0, 28}),
         label, theme::kSmallSize, theme::kGreyDark, ui::TextAnchor::MiddleCenter);
    return button;
}

// Returns the "more" button, which opens a panel instead of a screen and so stays out of the group
// of scene buttons.
ui::Button& ButtonBar(Node canvas, quil::VisibilityObject& rules) {
    auto bar =
        Node::Child(canvas, "ButtonBar").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, kBarHeight});
    Shape(bar, theme::kWhite);
    bar.object().GetComponent<ui::Image>()->raycastTarget = true;  // taps on the bar stay on the bar
    bar.Add<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) { g.SetPadding({16, 16, 0, 0}); });
    Shape(Node::Child(bar, "Line").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 2}), kDivider);
    // Without this the layout group would treat the hairline as one more button and give it a cell
    // of its own.
    bar.object().Find("Line")->AddComponent<ui::LayoutElement>().SetIgnoreLayout(true);

    struct Entry {
        const char* name;
        SceneEnum target;
        IconKind icon;
        const char* label;
        std::vector<AccountType> types;
    };
    // Listed from left to right. With "more" added at the end, sales staff see five buttons,
    // supervisors four and office employees three.
    const Entry entries[] = {
        {"MenuHomeBtn", SceneEnum::MenuHome, IconKind::Home, "Beranda", {}},
        {"MenuOrdersBtn", SceneEnum::MenuOrders, IconKind::Orders, "Pesanan", {AccountType::Sales}},
        {"MenuMapsBtn",
         SceneEnum::MenuMaps,
         IconKind::Maps,
         "Peta",
         {AccountType::Sales, AccountType::Supervisor}},
        {"MenuProfileBtn", SceneEnum::MenuProfile, IconKind::Profile, "Profil", {}},
    };
    // Collects the ChangeScene of each entry while the loop builds it, so the group's order
    // matches the bar's.
    auto& group = bar.object().AddComponent<korvane::main::MenuButtonGroup>();
    for (const Entry& entry : entries) {
        auto button = BarButton(bar, entry.name, entry.icon, entry.label);
        // The target is set rather than read from the name: the bar colours its buttons on the very first
        // load, before a name could be read.
        button.Add<korvane::main::ChangeScene>([&](korvane::main::ChangeScene& c) {
            c.useSceneEnum = true;
            c.targetScene = entry.target;
            c.customMenuTitle = entry.label;
            group.buttons.emplace_back(&c);
        });
        // The bar's map is always the live one, whatever track was viewed last.
        if (entry.target == SceneEnum::MenuMaps) button.Add<korvane::main::MapsLiveButton>();
        // Home and profile have no types and get no rule, so they stay visible for everyone.
        if (!entry.types.empty()) Rule(rules, button.object(), entry.types);
    }
    auto more = BarButton(bar, "MoreBtn", IconKind::More, "Lainnya");
    auto* pill = more.object().Find("Pill");
    // The pill carries two icons in the same place. The first is renamed because BuildCanvasMenu
    // looks them up as "Dots" and "Close" to swap them when the panel opens.
    pill->Find("Icon")->SetName("Dots");
    Icon(Node(*pill), "Close", IconKind::Close, theme::kDark, theme::kWhite, 48);
    return *more.object().GetComponent<ui::Button>();
}

void MoreItems(Node panel, quil::VisibilityObject& rules) {
    // Hung 14 below the panel's top and 260 high, the row leaves 480 - 14 - 260 = 206 units
    // beneath it. With the panel resting on the bottom edge, the tiles clear the 190 high bar by
    // 16.
    auto items = Node::Child(panel, "Items")
                     .Anchors({0, 1}, {1, 1})
                     .Pivot({0.5f, 1})
                     .Size({0, 260})
                     .Position({0, -14});
    items.Add<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) {
        g.SetPadding({theme::kMargin, theme::kMargin, 0, 0});
        g.SetSpacing(theme::kSpacing);
    });
    auto history = Node::Child(items, "MenuHistoryBtn");
    Tile(history, IconKind::History, theme::kMaroon, "Riwayat");
    // As no target is set, the node's name decides which screen opens; the same goes for the
    // attendance tile.
    history.Add<korvane::main::ChangeScene>(
        [](korvane::main::ChangeScene& c) { c.customMenuTitle = "Riwayat"; });
    Rule(rules, history.object(), {AccountType::Sales, AccountType::Supervisor});
    auto attendance = Node::Child(items, "MenuAttendenceLocationBtn");
    Tile(attendance, IconKind::Attendance, theme::kMaroon, "Absensi");
    attendance.Add<korvane::main::ChangeScene>(
        [](korvane::main::ChangeScene& c) { c.customMenuTitle = "Absensi"; });
    Rule(rules, attendance.object(), {AccountType::Supervisor, AccountType::Employee});
    // Signing out has no rule, so this tile is there for every account type.
    auto logout = Node::Child(items, "LogoutBtn");
    Tile(logout, IconKind::Logout, theme::kRed, "Keluar");
    logout.Add<korvane::main::LogoutButton>();
}

void BuildCanvasMenu(engine::GameObject& root) {
    Node canvas(root);
    canvas.Add<ui::Canvas>([](ui::Canvas& c) { c.sortingOrder = kSortingMenu; });
    // Created before the panel and the bar, since both builders take it by reference.
    auto& rules = root.AddComponent<quil::VisibilityObject>();
    Header(canvas, "");
    // Made after the header but before the panel and the bar: it dims the header and the screen
    // underneath, while the panel and the bar stay bright above it.
    auto shade = Node::Child(canvas, "Shade").Stretch();
    Shape(shade, sheet::kDim);

    auto panel =
        Node::Child(canvas, "MorePanel").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, kPanelHeight});
    // The pivot is on the panel's lower edge, so moving it down by its full height of 480 puts its
    // top exactly on the bottom of the canvas, just out of sight.
    panel.Position({0, -kPanelHeight});
    // Has to come before MoreMenuManager is added, because that step fetches the AnimManager from
    // this node.
    sheet::Animated(panel);
    sheet::RoundedBackground(panel);
    MoreItems(panel, rules);

    // Built after the panel, so the panel slides up behind the bar and the "more" button stays
    // reachable to close it.
    ui::Button& showBtn = ButtonBar(canvas, rules);
    engine::GameObject& pill = *showBtn.gameObject().Find("Pill");
    panel.Add<korvane::main::MoreMenuManager>([&](korvane::main::MoreMenuManager& m) {
        m.animManager = panel.object().GetComponent<quil::animation::AnimManager>();
        m.showBtn = &showBtn;
        // Opening the panel swaps the dots for the cross and brings in the shade; closing it
        // reverses both lists.
        m.hiddenOnShow = {pill.Find("Dots")};
        m.displayedOnShow = {pill.Find("Close"), &shade.object()};
    });
    // The notice screen is a dead end with a header of its own.
    for (const char* part : {"Header", "MorePanel", "ButtonBar"})
        Rule(rules, *root.Find(part), {}, {SceneEnum::MenuMaintenance});
    canvas.Add<korvane::main::MenuManager>();
}

void BuildCanvasBackground(engine::GameObject& root) {
    Node canvas(root);
    canvas.Add<ui::Canvas>([](ui::Canvas& c) { c.sortingOrder = kSortingBackground; });
    canvas.Add<korvane::main::CanvasBackground>();
    Shape(Node::Child(canvas, "Fill").Stretch(), theme::kGreyLight);
    // Red from under the header down behind the greeting; only its lower corners show rounded.
    constexpr float kBandCorner = 72;
    // The band is 560 + 72 = 632 high and raised by 72, so its rounded upper corners lie above the
    // canvas and exactly 560 units remain visible.
    auto band =
        Node::Child(canvas, "Band").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 560 + kBandCorner});
    band.Position({0, kBandCorner});
    Shape(band, theme::kRed, kBandCorner);
}

}  // namespace

// The keys are constants of the classes that use these templates, so a changed path stays in step
// with its registration.
void RegisterMenuCanvases() {
    engine::Templates::Register(korvane::main::MenuManager::kTemplatePath, BuildCanvasMenu);
    engine::Templates::Register(korvane::main::MenuHome::kBackgroundTemplate, BuildCanvasBackground);
}

}  // namespace templates::home
