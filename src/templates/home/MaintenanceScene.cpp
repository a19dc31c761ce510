/*
 * Builds the maintenance and update notice: a grey ground, a header, a scrolling message under a
 * large exclamation mark, and a fixed panel with two buttons. The message and both button labels
 * are created blank, so their wording has to come from elsewhere at run time.
 */
#include "engine/SceneManager.h"
#include "shell/startup/MenuMaintenance.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/home/HomeScreens.h"
#include "templates/ui/SheetParts.h"

namespace templates::home {
namespace {

namespace ui = engine::ui;
using ui::Node;

// Two buttons, the gap between them and the padding above and below: 288 + 24 + 96 = 408. The
// scroll area ends at the same height, so text never runs under the buttons.
constexpr float kPanelHeight = 2 * kButtonHeight + 24 + 2 * 48;

// The notice comes before sign-in, with no shared header or background: the screen brings its own.
void BuildMaintenance() {
    auto canvas = ScreenCanvas("Canvas");
    Shape(Node::Child(canvas, "Fill").Stretch(), theme::kGreyLight);
    Header(canvas, "Informasi");

    // No bar on this screen: the message may scroll down to the button panel.
    auto content =
        ScrollArea(canvas, {theme::kMargin, theme::kMargin, 120, theme::kMargin}, 64, kPanelHeight);
    auto mark = Node::Child(content, "Mark");
    sheet::FixedHeight(mark, 240);
    // A child of the row rather than the row itself, so it stays 240 by 240 and round whatever
    // width the column gives the row.
    auto disc = Node::Child(mark, "Disc").Size({240, 240});
    Shape(disc, theme::kRed.WithAlpha(0.12f), 120);
    Text(Node::Child(disc, "Text").Stretch(), "!", 150, theme::kMaroon, ui::TextAnchor::MiddleCenter,
         ui::FontStyle::Bold);
    ui::Text& message = Text(Node::Child(content, "Message"), "", theme::kBodySize, theme::kDark,
                             ui::TextAnchor::UpperCenter);
    message.lineSpacing = 1.2f;

    auto panel =
        Node::Child(canvas, "Panel").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, kPanelHeight});
    sheet::Column(panel, {theme::kMargin, theme::kMargin, 48, 48}, 24);
    PillButton(panel, "Submit2Btn", theme::kDark, theme::kWhite);
    PillButton(panel, "SubmitBtn", theme::kWhite, theme::kGreyDark);

    canvas.Add<korvane::main::MenuMaintenance>();
}

}  // namespace

void RegisterMaintenanceScene() { engine::SceneManager::Register("MenuMaintenance", BuildMaintenance); }

}  // namespace templates::home
