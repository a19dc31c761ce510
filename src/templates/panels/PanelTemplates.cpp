#include "templates/panels/PanelTemplates.h"

#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/ui/SheetParts.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using ui::Node;

// Over the screens and the persistent header, under the option picker (90) and the popup (100), which the
// panels open over themselves.
constexpr int kSortingOrder = 50;
constexpr float kTopGap = 150;  // the dimmed screen stays visible above the sheet
constexpr float kTitleHeight = 160;

void Title(Node panel) {
    auto title = Node::Child(panel, "Title").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, kTitleHeight});
    home::Text(Node::Child(title, "Text")
                   .Stretch(theme::kMargin + sheet::kCloseSize, 0, theme::kMargin + sheet::kCloseSize, 0),
               "", theme::kTitleSize - 6, theme::kDark, ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
    auto line = Node::Child(title, "Line").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, 2});
    home::Shape(line, home::kDivider);
}

void CloseButton(Node panel) {
    sheet::CloseButton(panel, {-theme::kMargin + 8 + (theme::kTouchTarget - sheet::kCloseSize) / 2,
                               -(kTitleHeight - theme::kTouchTarget) / 2});
}

void BuildCanvas(engine::GameObject& root) {
    Node canvas(root);
    canvas.Add<ui::Canvas>([](ui::Canvas& c) { c.sortingOrder = kSortingOrder; });
    auto popup = Node::Child(canvas, "Popup").Stretch();
    // Takes the taps meant for the screen underneath.
    auto background = Node::Child(popup, "Background").Stretch();
    background.Add<ui::Image>([](ui::Image& i) { i.color = sheet::kDim; });

    auto panel = Node::Child(popup, "Panel").Stretch(0, 0, 0, kTopGap);
    sheet::RoundedBackground(panel);
    Title(panel);
    auto content = Node::Child(panel, "Content").Stretch(0, 0, 0, kTitleHeight);
    // Cuts off whatever a panel draws outside the area, so it can't run over the title.
    content.Add<ui::RectMask2D>();
    CloseButton(panel);
    // Last, so that it finds every part when it wakes.
    canvas.Add<korvane::main::PopupSubMenuManager>();
}

}  // namespace

void RegisterPanelTemplates() {
    engine::Templates::Register(korvane::main::PopupSubMenuManager::kTemplate, BuildCanvas);
}

}  // namespace templates
