/*
 * Builds the modal date dialog and the field that opens it, and gives the one call that registers
 * all the attendance templates. BuildDateDialog puts a dimmed background and a panel on a canvas
 * of its own, then fills the panel with head, navigation, day cells and actions at fixed offsets.
 * DateDialogView holds the colours and month names and is set up first, because the day cells copy
 * its colours. BuildDateButton combines a label, a button and the two date components on one
 * rounded field.
 */
#include "engine/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "platform/datedialog/DateDialog.h"
#include "platform/datedialog/DateDialogView.h"
#include "templates/Theme.h"
#include "templates/attendance/AttendanceParts.h"
#include "templates/attendance/AttendanceTemplates.h"
#include "templates/home/HomeParts.h"
#include "tracking/calendar/DatePickerManager.h"

namespace templates::attendance {
namespace {

namespace ui = engine::ui;
using home::Shape;
using home::Text;
using ui::Node;

constexpr const char* kButtonPath = "Prefabs/DatePicker/DatePickerButton";
// Over the screens and the header, under the popups.
constexpr int kSortingOrder = 90;
// Wide enough for seven finger-sized days.
constexpr engine::Vector2 kPanelSize{1040, 1560};
constexpr engine::Vector2 kCell{theme::kTouchTarget, theme::kTouchTarget};
constexpr float kCellGap = 0;
constexpr float kHeadHeight = 240;

// Add runs its callback before it returns, so the pointer is set by the time it is dereferenced.
// Only the disabled and highlighted colours are levelled; the pressed one is kept.
ui::Button& InertButton(Node node) {
    ui::Button* button = nullptr;
    node.Add<ui::Button>([&](ui::Button& b) {
        // Looks the same whether it can be pressed or not.
        b.colors.disabled = b.colors.normal;
        b.colors.highlighted = b.colors.normal;
        button = &b;
    });
    return *button;
}

Node TextButton(Node parent, const std::string& name, const std::string& label, engine::Color color) {
    auto button = Node::Child(parent, name);
    Shape(button, engine::Color{1, 1, 1, 0}, 28);
    // Shape turned this off. The image is fully clear, but it is there to take taps over the whole
    // rectangle.
    button.object().GetComponent<ui::Image>()->raycastTarget = true;
    button.Add<ui::Button>();
    Text(Node::Child(button, "Text").Stretch(), label, theme::kButtonSize, color,
         ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
    return button;
}

// Top-down placement inside the panel: `top` below its upper edge, `height` tall, the panel's width less
// the margins.
Node Band(Node panel, const std::string& name, float top, float height, float margin = 0) {
    // Anchored along the panel's whole top edge, so the width is given as what to take off, and
    // the offset is negative to go down: Nav, with a top of 240 + 24, lies 264 below the edge.
    return Node::Child(panel, name)
        .Anchors({0, 1}, {1, 1})
        .Pivot({0.5f, 1})
        .Size({-2 * margin, height})
        .Position({0, -top});
}

void Head(Node panel) {
    auto head = Band(panel, "Head", 0, kHeadHeight);
    Shape(head, theme::kRed, 48);
    Text(Node::Child(head, "Label")
             .Anchors({0, 1}, {1, 1})
             .Pivot({0, 1})
             .Size({-2 * theme::kMargin, 70})
             .Position({theme::kMargin, -30}),
         "Pilih tanggal", theme::kSmallSize, theme::kWhite.WithAlpha(0.92f), ui::TextAnchor::MiddleLeft);
    // The label covers 30 to 100 below the head's top; this text, 110 tall and 30 above the
    // bottom, covers 100 to 210 of the 240, so they meet without overlapping.
    Text(Node::Child(head, "DateText")
             .Anchors({0, 0}, {1, 0})
             .Pivot({0, 0})
             .Size({-2 * theme::kMargin, 110})
             .Position({theme::kMargin, 30}),
         "", theme::kTitleSize + 8, theme::kWhite, ui::TextAnchor::MiddleLeft, ui::FontStyle::Bold);
}

void Navigation(Node panel) {
    auto nav = Band(panel, "Nav", kHeadHeight + 24, theme::kTouchTarget, theme::kMargin);
    TextButton(nav, "PrevBtn", "<", theme::kDark)
        .Anchors({0, 0.5f}, {0, 0.5f})
        .Pivot({0, 0.5f})
        .Size({theme::kTouchTarget, theme::kTouchTarget});
    TextButton(nav, "NextBtn", ">", theme::kDark)
        .Anchors({1, 0.5f}, {1, 0.5f})
        .Pivot({1, 0.5f})
        .Size({theme::kTouchTarget, theme::kTouchTarget});
    Text(Node::Child(nav, "MonthText").Stretch(theme::kTouchTarget, 0, theme::kTouchTarget, 0), "",
         theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
}

void Days(Node panel, platform::DateDialogView& view) {
    const float gridWidth = 7 * kCell.x + 6 * kCellGap;
    // This is 420. Nav starts at 264, so it has 156 units before the weekday names; those end at
    // 480 and the days start at 490.
    const float weekTop = kHeadHeight + 180;
    // Band's edge-to-edge anchors are replaced by a centred point, so Size now gives the full
    // width instead of an inset.
    auto week = Band(panel, "Week", weekTop, 60).Anchors({0.5f, 1}, {0.5f, 1}).Size({gridWidth, 60});
    week.Add<ui::GridLayoutGroup>([](ui::GridLayoutGroup& g) {
        g.SetCellSize({kCell.x, 60});
        g.SetSpacing({kCellGap, 0});
        g.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
        g.SetConstraintCount(7);
    });
    for (const char* day : kWeekdays)
        Text(Node::Child(week, day), day, theme::kSmallSize, theme::kGreyDark, ui::TextAnchor::MiddleCenter);

    auto days = Band(panel, "Days", weekTop + 70, 6 * kCell.y + 5 * kCellGap)
                    .Anchors({0.5f, 1}, {0.5f, 1})
                    .Size({gridWidth, 6 * kCell.y + 5 * kCellGap});
    days.Add<ui::GridLayoutGroup>([](ui::GridLayoutGroup& g) {
        g.SetCellSize(kCell);
        g.SetSpacing({kCellGap, kCellGap});
        g.SetConstraint(ui::GridLayoutGroup::Constraint::FixedColumnCount);
        g.SetConstraintCount(7);
    });
    // The grid's height is for six rows of seven, so kCells may be at most 42.
    for (int i = 0; i < platform::DateDialogView::kCells; ++i) {
        auto cell = Node::Child(days, "Day");
        cell.Add<ui::Image>([&](ui::Image& image) {
            image.color = view.dayColor;
            image.cornerRadius = kCell.y / 2;
        });
        InertButton(cell);
        Text(Node::Child(cell, "Text").Stretch(), "", theme::kBodySize - 4, view.dayTextColor,
             ui::TextAnchor::MiddleCenter);
    }
}

void Actions(Node panel) {
    // Hung from the bottom edge, unlike the bands. The days end at 490 plus six cells and this row
    // starts at 1528 less its own height, so a touch target above about 148 would make them
    // overlap.
    auto actions = Node::Child(panel, "Actions")
                       .Anchors({0, 0}, {1, 0})
                       .Pivot({0.5f, 0})
                       .Size({-2 * theme::kMargin, theme::kTouchTarget});
    actions.Position({0, 32});
    TextButton(actions, "OkBtn", "OK", theme::kRed).Anchors({1, 0}, {1, 1}).Pivot({1, 0.5f}).Size({200, 0});
    // Its right edge is 220 from the end, past the 200 of OK, which leaves 20 between the two.
    TextButton(actions, "CancelBtn", "Batal", theme::kGreyDark)
        .Anchors({1, 0}, {1, 1})
        .Pivot({1, 0.5f})
        .Size({220, 0})
        .Position({-220, 0});
}

void BuildDateDialog(engine::GameObject& root) {
    Node canvas(root);
    canvas.Add<ui::Canvas>([](ui::Canvas& c) { c.sortingOrder = kSortingOrder; });
    auto& view = canvas.object().AddComponent<platform::DateDialogView>();
    view.monthNames = MonthNames();
    view.shortMonthNames = ShortMonthNames();
    view.dayColor = {1, 1, 1, 0};
    view.selectedColor = theme::kRed;
    view.dayTextColor = theme::kDark;
    view.selectedTextColor = theme::kWhite;

    // Created before the panel, so it lies behind it. It spans the canvas and takes the taps
    // beside the panel, which keeps them from the screen below.
    auto background = Node::Child(canvas, "Background").Stretch();
    background.Add<ui::Image>([](ui::Image& i) { i.color = engine::Color{0, 0, 0, 0.5f}; });
    InertButton(background);

    auto panel = Node::Child(canvas, "Panel").Size(kPanelSize);
    panel.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.cornerRadius = 48;
    });
    // Taps on the panel stop here instead of reaching the background behind it.
    InertButton(panel);
    Head(panel);
    Navigation(panel);
    Days(panel, view);
    Actions(panel);
}

// A rounded field with the chosen date and a calendar mark; a tap opens the dialog.
void BuildDateButton(engine::GameObject& root) {
    Node field(root);
    field.Size({0, home::kButtonHeight});
    field.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.cornerRadius = home::kButtonHeight / 2;
    });
    auto& button = field.object().AddComponent<ui::Button>();
    // The 120 on the right keep the text off the mark, which takes up kMargin + 64 from that side,
    // so kMargin can be at most 56.
    auto& label = Text(Node::Child(field, "Text").Stretch(theme::kMargin, 0, 120, 0), "", theme::kBodySize,
                       theme::kDark, ui::TextAnchor::MiddleLeft);
    auto mark = Node::Child(field, "Mark").Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Size({64, 64});
    mark.Position({-theme::kMargin, 0});
    Shape(mark, theme::kRed.WithAlpha(0.15f), 16);
    Shape(Node::Child(mark, "Bar").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 18}), theme::kRed, 8);
    field.Add<platform::DateDialog>();
    field.Add<quil::ui::DatePickerManager>([&](quil::ui::DatePickerManager& picker) {
        picker.pickerBtn = &button;
        picker.labelTxt = &label;
    });
}

}  // namespace

void RegisterDateTemplates() {
    engine::Templates::Register(platform::DateDialog::kTemplatePath, BuildDateDialog);
    engine::Templates::Register(kButtonPath, BuildDateButton);
}

}  // namespace templates::attendance

namespace templates {

// One call covers both screens and the date widgets; it must come before one of them is loaded by
// name.
void RegisterAttendanceTemplates() {
    attendance::RegisterAttendanceScene();
    attendance::RegisterLogsScene();
    attendance::RegisterDateTemplates();
}

}  // namespace templates
