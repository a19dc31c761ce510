/*
 * Builds the outbox screen, its entry card and the home screen's counting line, and registers the
 * first two by name. The builders lay out the objects and leave the texts that vary empty for the
 * components to fill. OutboxCountLink finds its label by child name, so renaming such a node
 * breaks the lookup. Registration also hands sign-out a function that reads the outbox's count.
 */
#include "templates/outbox/OutboxTemplates.h"

#include "account/signout/LogoutButton.h"
#include "engine/SceneManager.h"
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "outbox/Outbox.h"
#include "outbox/screen/MenuOutbox.h"
#include "templates/Theme.h"
#include "templates/home/HomeIcons.h"
#include "templates/home/HomeParts.h"
#include "templates/orders/ListScreenParts.h"
#include "templates/outbox/OutboxCountLink.h"
#include "templates/ui/SheetParts.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using korvane::main::MenuOutbox;
using ui::Node;

// Every tap target is at least this tall, a thumb's width on the reference screen.
constexpr float kTarget = 144;
constexpr float kCardCorner = 32;
constexpr int kCardInset = 44;
const engine::Color kPressed = engine::Color::FromBytes(236, 236, 240);

// Adds an empty text line of fixed height and returns its Text, so a caller can go on to tune the
// fit, as the summary does.
ui::Text& Line(Node card, const char* name, float height, int size, engine::Color color,
               ui::FontStyle style = ui::FontStyle::Normal) {
    auto line = Node::Child(card, name);
    sheet::FixedHeight(line, height);
    return home::Text(line, "", size, color, ui::TextAnchor::MiddleLeft, style);
}

Node CardButton(Node parent, const char* name, engine::Color color, engine::Color textColor,
                const char* label) {
    auto button = Node::Child(parent, name);
    button.Add<ui::Image>([&](ui::Image& i) {
        i.color = color;
        // Half of the 144 height is 72, which rounds the ends fully into a pill when the row gives
        // the button that height.
        i.cornerRadius = kTarget / 2;
    });
    button.Add<ui::Button>();
    home::Text(Node::Child(button, "Text").Stretch(), label, theme::kButtonSize - 4, textColor,
               ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
    return button;
}

// A white card whose lines stack from the top; the last failure's line is hidden by the screen when there
// is none, and the card shrinks with it.
void BuildEntryRow(engine::GameObject& root) {
    Node card(root);
    card.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.cornerRadius = kCardCorner;
    });
    // With every line shown the heights make 404, the six gaps 48 and the vertical padding 64, so
    // the card needs 516. Hiding the error line takes off its 56 and one gap of 8, leaving 452.
    sheet::Column(card, {kCardInset, kCardInset, 32, 32}, 8);
    Line(card, "Kind", 44, theme::kSmallSize, theme::kMaroon, ui::FontStyle::Bold);
    ui::Text& summary = Line(card, "Summary", 60, theme::kBodySize, theme::kDark, ui::FontStyle::Bold);
    // A long summary gets a smaller font, from kBodySize down to kSmallSize; past that it runs
    // over on one line rather than wrapping.
    summary.resizeTextForBestFit = true;
    summary.resizeTextMinSize = theme::kSmallSize;
    summary.resizeTextMaxSize = theme::kBodySize;
    summary.horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    Line(card, "State", 48, theme::kSmallSize, theme::kAmber, ui::FontStyle::Bold);
    // A long refusal from the back-end shrinks into two lines rather than pushing the buttons down.
    ui::Text& error = Line(card, "Error", 56, theme::kSmallSize, theme::kGreyDark);
    error.resizeTextForBestFit = true;
    error.resizeTextMinSize = theme::kSmallSize;
    error.resizeTextMaxSize = theme::kSmallSize;
    Line(card, "Time", 44, theme::kSmallSize, theme::kGreyDark);
    sheet::FixedHeight(Node::Child(card, "Gap"), 8);
    auto buttons = Node::Child(card, "Buttons");
    sheet::FixedHeight(buttons, kTarget);
    buttons.Add<ui::HorizontalLayoutGroup>(
        [](ui::HorizontalLayoutGroup& g) { g.SetSpacing(theme::kSpacing); });
    CardButton(buttons, "SendBtn", theme::kRed, theme::kWhite, MenuOutbox::kSendLabel);
    CardButton(buttons, "DiscardBtn", theme::kGreyLight, theme::kRed, MenuOutbox::kDiscardLabel);
}

void BuildOutbox() {
    auto canvas = home::ScreenCanvas("Canvas");
    lists::ListContainer(canvas, home::kBarHeight, false);
    // The insets centre the note in the space between the header and the bottom bar, not on the
    // whole canvas.
    auto empty =
        Node::Child(canvas, "Empty")
            .Stretch(2.0f * theme::kMargin, home::kBarHeight, 2.0f * theme::kMargin, theme::kHeaderHeight);
    home::Text(empty, MenuOutbox::kEmptyText, theme::kBodySize, theme::kGreyDark,
               ui::TextAnchor::MiddleCenter);
    canvas.Add<MenuOutbox>();
}

size_t UnsentCount() {
    // Asks for the outbox on each call, and reports 0 when there is none.
    korvane::main::Outbox* outbox = korvane::main::Outbox::Instance();
    return outbox ? outbox->Count() : 0;
}

}  // namespace

namespace outbox {

void PendingLink(Node column) {
    auto link = Node::Child(column, "OutboxBtn");
    sheet::FixedHeight(link, kTarget + 16);
    link.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.cornerRadius = home::kTileCorner;
    });
    link.Add<ui::Button>([](ui::Button& b) { b.colors.pressed = kPressed; });
    constexpr float kBadge = 96;
    auto badge =
        Node::Child(link, "Badge").Anchors({0, 0.5f}, {0, 0.5f}).Pivot({0, 0.5f}).Size({kBadge, kBadge});
    // Anchor and pivot both sit at the middle of the left edge, so this x of 44 is the gap between
    // the card's edge and the badge.
    badge.Position({kCardInset, 0});
    constexpr float kTint = 0.12f;
    home::Shape(badge, theme::kAmber.WithAlpha(kTint), kBadge / 2);
    // The icon's cut-outs take the tint as it shows over the white card.
    const engine::Color behind{1 - kTint * (1 - theme::kAmber.r), 1 - kTint * (1 - theme::kAmber.g),
                               1 - kTint * (1 - theme::kAmber.b), 1};
    home::Icon(badge, "Icon", home::IconKind::History, theme::kAmber, behind, 56);
    // The left inset is 44 + 96 + 32 = 172, past the badge with a gap of 32; the right inset of 96
    // is the chevron's width.
    auto text = Node::Child(link, "Text").Stretch(kCardInset + kBadge + 32, 0, 96, 0);
    home::Text(text, "", theme::kBodySize - 2, theme::kDark, ui::TextAnchor::MiddleLeft, ui::FontStyle::Bold);
    auto chevron = Node::Child(link, "Chevron").Anchors({1, 0}, {1, 1}).Pivot({1, 0.5f}).Size({96, 0});
    home::Text(chevron, ">", theme::kBodySize, theme::kGreyDark, ui::TextAnchor::MiddleCenter,
               ui::FontStyle::Bold);
    // Added after the button and the text, since its Awake looks both up and would otherwise leave
    // the tap unwired and the label unset.
    link.Add<korvane::main::OutboxCountLink>();
}

}  // namespace outbox

void RegisterOutboxTemplates() {
    engine::Templates::Register(MenuOutbox::kRowTemplate, BuildEntryRow);
    engine::SceneManager::Register("MenuOutbox", BuildOutbox);
    // The function itself is stored, not its result, so the count is taken at the time of the
    // call.
    korvane::main::LogoutButton::unsentCount = UnsentCount;
}

}  // namespace templates
