/*
 * Builds the home screen as a scrolling column: a greeting, a title, the grid of menu tiles and
 * the link to the writes that wait on the device. The grid comes from one table, whose rows give a
 * tile its node name, icon, tint, label and account types. BuildHome turns each row into a tile, a
 * scene change and a visibility rule, and one VisibilityObject on the canvas holds those rules.
 * Registration passes the builders as functions, the blank tile template beside the screen.
 */
#include <vector>

#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "shell/ChangeScene.h"
#include "shell/VisibilityObject.h"
#include "shell/home/GreetingUser.h"
#include "shell/home/MenuHome.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/home/HomeScreens.h"
#include "templates/outbox/OutboxTemplates.h"

namespace templates::home {
namespace {

namespace ui = engine::ui;
using korvane::main::AccountType;
using ui::Node;

constexpr engine::Vector2 kTileSize{312, 300};
const engine::Color kGreetingSubtle = theme::kWhite.WithAlpha(0.92f);

struct Entry {
    // ChangeScene gets no explicit target on this screen, so the name also decides where the tile
    // leads, and renaming a row changes its navigation.
    const char* name;  // the target screen's name and "Btn"
    IconKind icon;
    engine::Color accent;
    const char* label;
    std::vector<AccountType> types;  // empty: every signed-in user
};

// Sales staff take orders; supervisors oversee stocks, outlets and routes and, like office employees, keep
// attendance; every signed-in user has a profile.
std::vector<Entry> Entries() {
    // Row order is grid order. Of the eight rows sales staff see six (orders, stocks, outlet,
    // maps, history, profile), supervisors seven and office employees three.
    return {
        {"MenuOrdersBtn", IconKind::Orders, theme::kRed, "Pesanan", {AccountType::Sales}},
        {"MenuStocksBtn",
         IconKind::Stocks,
         engine::Color::FromBytes(230, 120, 20),
         "Stok Depo",
         {AccountType::Sales, AccountType::Supervisor}},
        {"MenuOutletBtn",
         IconKind::Outlet,
         engine::Color::FromBytes(40, 150, 85),
         "Outlet",
         {AccountType::Sales, AccountType::Supervisor}},
        {"MenuMapsBtn",
         IconKind::Maps,
         engine::Color::FromBytes(30, 115, 215),
         "Peta",
         {AccountType::Sales, AccountType::Supervisor}},
        {"MenuHistoryBtn",
         IconKind::History,
         theme::kMaroon,
         "Riwayat",
         {AccountType::Sales, AccountType::Supervisor}},
        {"MenuAttendenceLocationBtn",
         IconKind::Attendance,
         engine::Color::FromBytes(120, 70, 200),
         "Absensi",
         {AccountType::Supervisor, AccountType::Employee}},
        {"MenuAttendenceLogsBtn",
         IconKind::History,
         engine::Color::FromBytes(120, 70, 200),
         "Riwayat Absensi",
         {AccountType::Supervisor, AccountType::Employee}},
        {"MenuProfileBtn", IconKind::Profile, engine::Color::FromBytes(70, 70, 80), "Profil", {}},
    };
}

void FixedHeight(Node node, float height) {
    node.Add<ui::LayoutElement>([&](ui::LayoutElement& e) { e.SetPreferredHeight(height); });
}

// With no icon the badge stays empty and the label blank, so whoever instantiates this tile has to
// fill both.
void BuildGridItem(engine::GameObject& root) { Tile(Node(root), std::nullopt, theme::kRed, ""); }

void BuildHome() {
    auto canvas = ScreenCanvas("Canvas");
    // Must exist before the loop over the entries, which adds its rules to this object by
    // reference.
    auto& rules = canvas.object().AddComponent<quil::VisibilityObject>();
    auto content = ScrollArea(canvas, {theme::kMargin, theme::kMargin, 48, theme::kMargin}, 12);

    auto greeting = Node::Child(content, "GreetingUserTxt");
    Text(greeting, "Halo, ", theme::kTitleSize, theme::kWhite, ui::TextAnchor::MiddleLeft,
         ui::FontStyle::Bold);
    FixedHeight(greeting, 80);
    greeting.Add<korvane::main::GreetingUser>();
    auto title = Node::Child(content, "TitleMitraTxt");
    Text(title, "Mau kerja apa hari ini?", theme::kBodySize, kGreetingSubtle, ui::TextAnchor::MiddleLeft);
    FixedHeight(title, 64);
    // The column's spacing of 12 applies on both sides of this spacer, so title and grid end up 12
    // + 56 + 12 = 80 apart.
    FixedHeight(Node::Child(content, "Gap"), 56);

    auto list = Node::Child(content, "ListMenuApp");
    // Three columns take 3 * 312 = 936 units plus two gaps of kSpacing, so a wider tile or a
    // fourth column needs a check against the width left between the margins.
    list.Add<ui::GridLayoutGroup>([](ui::GridLayoutGroup& g) {
        g.SetCellSize(kTileSize);
        g.SetSpacing({theme::kSpacing, theme::kSpacing});
        g.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
        g.SetConstraintCount(3);
        g.SetChildAlignment(ui::TextAnchor::UpperCenter);
    });
    for (const Entry& entry : Entries()) {
        auto tile = Node::Child(list, entry.name);
        Tile(tile, entry.icon, entry.accent, entry.label);
        tile.Add<korvane::main::ChangeScene>(
            [&](korvane::main::ChangeScene& c) { c.customMenuTitle = entry.label; });
        // The profile row passes an empty list, which Rule takes as every account type.
        Rule(rules, tile.object(), entry.types);
    }
    // Shown by the screen one frame after the rules ran, so no entry flashes up for the wrong user.
    list.Active(false);
    // Every account type's writes can wait on the device, so the line has no rule of its own.
    FixedHeight(Node::Child(content, "OutboxGap"), 24);
    outbox::PendingLink(content);
    canvas.Add<korvane::main::MenuHome>();
}

}  // namespace

void RegisterHomeScene() {
    engine::Templates::Register(korvane::main::MenuHome::kEntryTemplate, BuildGridItem);
    engine::SceneManager::Register("MenuHome", BuildHome);
}

}  // namespace templates::home
