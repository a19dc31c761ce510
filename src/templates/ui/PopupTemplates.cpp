#include "templates/ui/PopupTemplates.h"

#include <string>

#include "engine/Templates.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "templates/Theme.h"
#include "templates/ui/SheetParts.h"
#include "ui/PopupManager.h"
#include "ui/PopupMessageHeight.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using sheet::Column;
using sheet::FixedHeight;
using sheet::kHandleColor;
using sheet::Label;
using ui::Node;

constexpr const char* kCanvasPath = "Prefabs/DontDestroy/CanvasPopup";
// Above the screens, the loading overlay and the option picker: a failure shows over them.
constexpr int kSortingOrder = 100;
constexpr int kSheetMargin = 48;
constexpr float kButtonHeight = 144;
constexpr float kInputHeight = 144;
// The hidden place: 80 % of the reference height below the bottom edge, where the hiding swing leaves it.
constexpr float kHiddenY = -0.8f * 2400;
const engine::Color kMessageColor = engine::Color::FromBytes(72, 72, 78);

// A tap on the dim closes the popup unless the popup forbids it.
void Background(Node canvas) { sheet::DimBackground(canvas).Active(false); }

void Title(Node panel) {
    auto title = Node::Child(panel, "PanelTitle");
    Column(title, {kSheetMargin, kSheetMargin, 12, 16}, 0);
    Label(Node::Child(title, "Title"), theme::kTitleSize - 6, theme::kDark, ui::TextAnchor::MiddleCenter)
        .fontStyle = ui::FontStyle::Bold;
}

// A scroll view as tall as its text, until the popup caps it.
void Message(Node panel) {
    constexpr float kInset = 12;
    auto view = Node::Child(panel, "PanelMessage");
    auto message = Node::Child(view, "Message")
                       .Anchors({0, 1}, {1, 1})
                       .Pivot({0.5f, 1})
                       .Size({-2.0f * kSheetMargin, 0})
                       .Position({0, -kInset});
    ui::Text& text = Label(message, theme::kBodySize, kMessageColor, ui::TextAnchor::UpperCenter);
    text.lineSpacing = 1.15f;
    message.Add<ui::ContentSizeFitter>(
        [](ui::ContentSizeFitter& f) { f.SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize); });
    view.Add<ui::LayoutElement>();
    view.Add<quil::ui::PopupMessageHeight>([&](quil::ui::PopupMessageHeight& h) {
        h.content = &message.object();
        h.insets = 2 * kInset;
    });
    view.Add<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.content = &message.object();
        s.horizontal = false;
    });
}

void Notice(Node panel) {
    auto notice = Node::Child(panel, "PanelNotice");
    Column(notice, {kSheetMargin, kSheetMargin, 4, 12}, 0);
    Label(Node::Child(notice, "Notice"), theme::kSmallSize, theme::kRed, ui::TextAnchor::MiddleCenter);
    notice.Active(false);
}

// The sheet: pivot at its bottom centre and as wide as the screen, so that the swing's destinations (bottom
// centre, and below the screen) put it in place.
void Panel(Node canvas) {
    auto panel = Node::Child(canvas, "PanelPopup")
                     .Anchors({0, 0}, {1, 0})
                     .Pivot({0.5f, 0})
                     .Size({0, 0})
                     .Position({0, kHiddenY});
    Column(panel, {0, 0, 0, 0}, 0);
    panel.Add<ui::ContentSizeFitter>(
        [](ui::ContentSizeFitter& f) { f.SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize); });
    sheet::Animated(panel);

    sheet::RoundedBackground(panel);

    auto handle = Node::Child(panel, "Handle");
    FixedHeight(handle, 44);
    Node::Child(handle, "Bar").Size({112, 12}).Add<ui::Image>([](ui::Image& i) {
        i.color = kHandleColor;
        i.cornerRadius = 6;
        i.raycastTarget = false;
    });

    Title(panel);
    Message(panel);
    Notice(panel);
}

void BuildCanvas(engine::GameObject& root) {
    Node canvas(root);
    canvas.Add<ui::Canvas>([](ui::Canvas& c) { c.sortingOrder = kSortingOrder; });
    Background(canvas);
    Panel(canvas);
    // Last, so that it finds every part when it wakes.
    canvas.Add<quil::ui::PopupManager>();
}

void BuildButton(engine::GameObject& root) {
    Node button(root);
    button.Size({0, kButtonHeight});
    button.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kGreyLight;
        i.cornerRadius = kButtonHeight / 2;
    });
    FixedHeight(button, kButtonHeight);
    button.Add<ui::Button>();
    Label(Node::Child(button, "Text").Stretch(24, 0, 24, 0), theme::kButtonSize, theme::kDark,
          ui::TextAnchor::MiddleCenter)
        .fontStyle = ui::FontStyle::Bold;
}

ui::ContentType ContentTypeOf(quil::ui::InputFieldValidation validation) {
    using quil::ui::InputFieldValidation;
    switch (validation) {
        case InputFieldValidation::Password:
            return ui::ContentType::Password;
        case InputFieldValidation::Standard:
            return ui::ContentType::Standard;
        case InputFieldValidation::Email:
            return ui::ContentType::Email;
        case InputFieldValidation::NumberOnly:
            return ui::ContentType::IntegerNumber;
    }
    return ui::ContentType::Standard;
}

// A label over a rounded field; the popup hides the label and sets the margins.
void BuildInputRow(engine::GameObject& root, quil::ui::InputFieldValidation validation) {
    Node row(root);
    Column(row, {0, 0, 8, 0}, 8);
    Label(Node::Child(row, "Label"), theme::kSmallSize, theme::kGreyDark, ui::TextAnchor::MiddleLeft);

    // Sized as well as laid out: while the popup nudges the row's layout, the row reads its own height.
    auto field = Node::Child(row, "InputField").Size({0, kInputHeight});
    field.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kGreyLight;
        i.cornerRadius = theme::kCorner + 4;
    });
    FixedHeight(field, kInputHeight);
    auto area = Node::Child(field, "Text Area").Stretch(32, 0, 32, 0).Add<ui::RectMask2D>();
    auto placeholder = Node::Child(area, "Placeholder").Stretch();
    Label(placeholder, theme::kBodySize, theme::kGreyDark, ui::TextAnchor::MiddleLeft).horizontalOverflow =
        ui::HorizontalWrapMode::Overflow;
    auto text = Node::Child(area, "Text").Stretch();
    ui::Text& label = Label(text, theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft);
    label.horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    field.Add<ui::InputField>([&](ui::InputField& f) {
        f.contentType = ContentTypeOf(validation);
        f.textComponent = &label;
        f.placeholder = &placeholder.object();
    });
}

void BuildListBottomVertical(engine::GameObject& root) {
    Node list(root);
    list.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0});
    Column(list, {kSheetMargin, kSheetMargin, 16, kSheetMargin}, 20);
    // The popup caps this list's height for long detail lists.
    list.Add<ui::LayoutElement>();
}

}  // namespace

void RegisterPopupTemplates() {
    using quil::ui::InputFieldValidation;
    using quil::ui::PopupManager;
    engine::Templates::Register(kCanvasPath, BuildCanvas);
    engine::Templates::Register(PopupManager::kButtonTemplate, BuildButton);
    for (auto validation : {InputFieldValidation::Password, InputFieldValidation::Standard,
                            InputFieldValidation::Email, InputFieldValidation::NumberOnly})
        engine::Templates::Register(
            PopupManager::InputTemplate(validation),
            [validation](engine::GameObject& root) { BuildInputRow(root, validation); });
    engine::Templates::Register(PopupManager::ListTemplate(quil::ui::PopupListType::BottomVertical),
                                BuildListBottomVertical);
}

}  // namespace templates
