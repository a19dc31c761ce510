/*
 * Builds the profile screen: an avatar disc, a white card for the user's data, the agreement
 * button and the sign-out button, stacked in one scrolling column. The card starts empty and
 * carries ProfileUser, whose item template is the key and value row registered here. Each row is
 * built with blank texts, to be filled once it is instantiated.
 */
#include "account/signout/LogoutButton.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "shell/home/MenuMore.h"
#include "shell/home/ProfileUser.h"
#include "templates/Theme.h"
#include "templates/agreement/AgreementTemplates.h"
#include "templates/home/HomeParts.h"
#include "templates/home/HomeScreens.h"
#include "templates/ui/SheetParts.h"

namespace templates::home {
namespace {

namespace ui = engine::ui;
using ui::Node;

constexpr float kItemHeight = 132;

// The key on the left in grey, the value on the right, a hairline under both.
void BuildProfileItem(engine::GameObject& root) {
    Node row(root);
    // The size sets the row's own rectangle, while the fixed height tells the surrounding column
    // how much room to reserve; both use the same constant so that they agree.
    row.Size({0, kItemHeight});
    sheet::FixedHeight(row, kItemHeight);
    row.Add<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) {
        g.SetPadding({theme::kMargin, theme::kMargin, 0, 0});
        g.SetSpacing(theme::kSpacing);
    });
    Text(Node::Child(row, "Key"), "", theme::kSmallSize, theme::kGreyDark, ui::TextAnchor::MiddleLeft);
    ui::Text& value = Text(Node::Child(row, "Value"), "", theme::kBodySize - 4, theme::kDark,
                           ui::TextAnchor::MiddleRight, ui::FontStyle::Bold);
    // A long value shrinks from kBodySize - 4 down to kSmallSize before it runs out of room, so
    // the row can keep its fixed height.
    value.resizeTextForBestFit = true;
    value.resizeTextMinSize = theme::kSmallSize;
    value.resizeTextMaxSize = theme::kBodySize - 4;
    // The anchors span the row, so a negative width insets the line by one margin at each end, in
    // step with the row's padding.
    auto line =
        Node::Child(row, "Line").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({-2.0f * theme::kMargin, 2});
    Shape(line, kDivider);
    // Keeps the line out of the horizontal layout, which would otherwise set it beside the value
    // as a third cell.
    line.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetIgnoreLayout(true); });
}

void BuildProfile() {
    auto canvas = ScreenCanvas("Canvas");
    auto content = ScrollArea(canvas, {theme::kMargin, theme::kMargin, 48, theme::kMargin}, 40);

    auto avatar = Node::Child(content, "Avatar");
    sheet::FixedHeight(avatar, 200);
    auto disc = Node::Child(avatar, "Disc").Size({200, 200});
    Shape(disc, theme::kWhite, 100);
    Icon(disc, "Icon", IconKind::Profile, theme::kRed, theme::kWhite, 120);

    auto card = Node::Child(content, "ProfileList");
    Shape(card, theme::kWhite, kTileCorner);
    // No spacing between rows, since each one already has its own height and hairline; the 16
    // above and below keep them off the card's rounded corners.
    sheet::Column(card, {0, 0, 16, 16}, 0);
    card.Add<korvane::main::ProfileUser>();

    AgreementButton(content);
    PillButton(content, "LogoutBtn", theme::kRed, theme::kWhite, "Keluar").Add<korvane::main::LogoutButton>();

    canvas.Add<korvane::main::MenuMore>();
}

}  // namespace

void RegisterProfileScene() {
    engine::Templates::Register(korvane::main::ProfileUser::kItemTemplate, BuildProfileItem);
    engine::SceneManager::Register("MenuProfile", BuildProfile);
}

}  // namespace templates::home
