#include "templates/ui/SelectionTemplates.h"

#include "engine/Templates.h"
#include "engine/ui/Build.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "templates/Theme.h"
#include "templates/ui/SheetParts.h"
#include "ui/SelectionBackground.h"
#include "ui/SelectionManager.h"
#include "ui/SelectionSwipeDown.h"

namespace templates {
namespace {

namespace ui = engine::ui;
using sheet::Column;
using sheet::FixedHeight;
using sheet::kHandleColor;
using sheet::Label;
using ui::Node;

// Above the screens and their sheets, below the popup (100), so that a popup can speak over the picker.
constexpr int kSortingOrder = 90;
constexpr float kSheetHeight = 1560;  // 65 % of the reference height; the list scrolls inside
constexpr int kMargin = 48;
constexpr float kSearchHeight = 144;
constexpr float kRowHeight = 152;
const engine::Color kDividerColor = engine::Color::FromBytes(234, 234, 238);
const engine::Color kPressedColor = engine::Color::FromBytes(246, 246, 248);
const engine::Color kIconColor = theme::kGreyDark;

// Decoration only: raycasts are off, so taps on the icon, handle bar or divider go to what lies
// beneath.
void Shape(Node node, engine::Color color, float corner) {
    node.Add<ui::Image>([&](ui::Image& i) {
        i.color = color;
        i.cornerRadius = corner;
        i.raycastTarget = false;
    });
}

void Background(Node popup) { sheet::DimBackground(popup).Add<quil::ui::SelectionBackground>(); }

// Where a finger pulls the sheet down: the handle and the title, above the search field.
constexpr float kGripHeight = 180;

void Handle(Node panel) {
    auto handle = Node::Child(panel, "Handle");
    FixedHeight(handle, 44);
    Shape(Node::Child(handle, "Bar").Size({112, 12}), kHandleColor, 6);
}

void Title(Node panel) {
    auto title = Node::Child(panel, "Title");
    Column(title, {kMargin, kMargin, 8, 24}, 0);
    Label(Node::Child(title, "Text"), theme::kTitleSize - 6, theme::kDark, ui::TextAnchor::MiddleCenter)
        .fontStyle = ui::FontStyle::Bold;
}

// A lens drawn as a ring (a disc with the field's colour inside) and a short turned handle.
void SearchIcon(Node field) {
    // Draw order matters here: the glass must come after the lens to cover its middle. Discs of 32
    // and 22 leave a rim (32 - 22) / 2 = 5 thick. The glass has the field's own colour, so a new
    // field colour must be applied to it as well.
    auto icon = Node::Child(field, "Icon").Anchors({0, 0.5f}, {0, 0.5f}).Size({44, 44}).Position({60, 2});
    Shape(Node::Child(icon, "Handle").Size({18, 7}).Position({14, -14}), kIconColor, 3);
    // Turned to point away from the lens. The two centres are 18 * sqrt(2), about 25.5, apart;
    // less half the handle's length, 9, its inner end is at 16.5, right at the lens's radius of
    // 16.
    icon.object().Find("Handle")->transform().SetLocalRotationZ(-45);
    Shape(Node::Child(icon, "Lens").Size({32, 32}).Position({-4, 4}), kIconColor, 16);
    Shape(Node::Child(icon, "Glass").Size({22, 22}).Position({-4, 4}), theme::kGreyLight, 11);
}

void Search(Node panel) {
    auto search = Node::Child(panel, "Search");
    Column(search, {kMargin, kMargin, 0, 28}, 0);
    auto field = Node::Child(search, "InputField").Size({0, kSearchHeight});
    field.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kGreyLight;
        i.cornerRadius = kSearchHeight / 2;
    });
    FixedHeight(field, kSearchHeight);
    SearchIcon(field);
    // The left inset of 104 keeps typed text clear of the icon. Both labels overflow sideways
    // instead of wrapping, so the mask is what cuts long input off at the field's edges.
    auto area = Node::Child(field, "Text Area").Stretch(104, 0, 40, 0).Add<ui::RectMask2D>();
    auto placeholder = Node::Child(area, "Placeholder").Stretch();
    Label(placeholder, theme::kBodySize, kIconColor, ui::TextAnchor::MiddleLeft).horizontalOverflow =
        ui::HorizontalWrapMode::Overflow;
    // The hint is fixed and set here; the title, footer and option labels are given no text by
    // these builders.
    placeholder.object().GetComponent<ui::Text>()->SetText("Cari");
    auto text = Node::Child(area, "Text").Stretch();
    ui::Text& typed = Label(text, theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft);
    typed.horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    // Added once both labels exist, because it is handed pointers to them.
    field.Add<ui::InputField>([&](ui::InputField& f) {
        f.textComponent = &typed;
        f.placeholder = &placeholder.object();
    });
}

// The scroll view takes the sheet's remaining height; its content grows with the rows.
void List(Node panel) {
    auto list = Node::Child(panel, "List");
    // The only flexible section in the column. Of the sheet's 1560, the handle takes 44, the
    // search part 112 + 28, and the paddings of title and footer 32 and 44, which leaves 1300 less
    // the heights of those two texts.
    list.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetFlexibleHeight(1); });
    // Anchored and pivoted at the top with no height of its own: the fitter sets the height from
    // the rows, and growth goes downwards. With the pivot elsewhere, the first row would shift as
    // rows are added.
    auto content = Node::Child(list, "Content").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
    content.Add<ui::VerticalLayoutGroup>([](ui::VerticalLayoutGroup& g) {
        // The bottom padding lets the last row scroll clear of the list's lower edge.
        g.SetPadding({0, 0, 0, kMargin});
        g.SetChildForceExpandHeight(false);
    });
    content.Add<ui::ContentSizeFitter>(
        [](ui::ContentSizeFitter& f) { f.SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize); });
    list.Add<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.content = &content.object();
        s.horizontal = false;
    });
}

// Over the handle and the title, which let taps through to it.
void Grip(Node panel) {
    auto grip = Node::Child(panel, "Grip").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, kGripHeight});
    grip.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetIgnoreLayout(true); });
    grip.Add<ui::Image>([](ui::Image& i) { i.color = {0, 0, 0, 0}; });
    grip.Add<quil::ui::SelectionSwipeDown>();
}

// Below the search field, shown while a keyword matches no option.
void NoHits(Node panel) {
    auto noHits = Node::Child(panel, "NoHits");
    Column(noHits, {kMargin, kMargin, 48, 48}, 0);
    Label(Node::Child(noHits, "Text"), theme::kBodySize, theme::kGreyDark, ui::TextAnchor::MiddleCenter)
        .SetText(quil::ui::SelectionManager::kNoHits);
    noHits.object().SetActive(false);
}

void Footer(Node panel) {
    auto footer = Node::Child(panel, "Footer");
    Column(footer, {kMargin, kMargin, 12, 32}, 0);
    Label(Node::Child(footer, "Text"), theme::kSmallSize, theme::kGreyDark, ui::TextAnchor::MiddleCenter);
}

// A sheet on the bottom edge, as wide as the screen, that grows upwards from its bottom edge.
void Panel(Node popup) {
    auto panel = Node::Child(popup, "PanelPopup")
                     .Anchors({0, 0}, {1, 0})
                     .Pivot({0.5f, 0})
                     .Size({0, kSheetHeight})
                     .Scale({1, 0, 1});
    Column(panel, {0, 0, 0, 0}, 0);
    sheet::Animated(panel);
    sheet::RoundedBackground(panel);
    Handle(panel);
    Title(panel);
    Grip(panel);
    Search(panel);
    NoHits(panel);
    List(panel);
    Footer(panel);
    // Last, so that it is on top of the grip.
    sheet::CloseButton(panel, {-kMargin + (theme::kTouchTarget - sheet::kCloseSize) / 2, 0});
}

void BuildCanvas(engine::GameObject& root) {
    Node canvas(root);
    canvas.Add<ui::Canvas>([](ui::Canvas& c) { c.sortingOrder = kSortingOrder; });
    auto popup = Node::Child(canvas, "Popup").Stretch();
    Background(popup);
    Panel(popup);
    // Last, so that it finds every part when it wakes.
    canvas.Add<quil::ui::SelectionManager>();
}

// As tall as its texts, and never less than a comfortable tap.
void BuildOption(engine::GameObject& root) {
    Node row(root);
    row.Size({0, kRowHeight});
    row.Add<ui::Image>([](ui::Image& i) { i.color = theme::kWhite; });
    row.Add<ui::Button>([](ui::Button& b) {
        b.colors.pressed = kPressedColor;
        b.colors.highlighted = theme::kWhite;
    });
    // At the priority of the row's own group, so that the taller of the two wins.
    row.Add<ui::LayoutElement>([](ui::LayoutElement& e) {
        e.SetMinHeight(kRowHeight);
        e.SetLayoutPriority(0);
    });
    row.Add<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) {
        g.SetPadding({kMargin, kMargin, 28, 28});
        g.SetSpacing(24);
        g.SetChildAlignment(ui::TextAnchor::MiddleLeft);
        g.SetChildForceExpandWidth(false);
        g.SetChildForceExpandHeight(false);
    });

    auto texts = Node::Child(row, "PanelText");
    texts.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetFlexibleWidth(1); });
    texts.Add<ui::VerticalLayoutGroup>([](ui::VerticalLayoutGroup& g) {
        g.SetSpacing(6);
        g.SetChildAlignment(ui::TextAnchor::MiddleLeft);
        g.SetChildForceExpandHeight(false);
    });
    Label(Node::Child(texts, "Label1"), theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft);
    Label(Node::Child(texts, "Label2"), theme::kSmallSize, theme::kGreyDark, ui::TextAnchor::MiddleLeft)
        .lineSpacing = 1.1f;

    constexpr float kDeleteSize = 80;
    auto remove = Node::Child(row, "DeleteBtn");
    remove.Add<ui::LayoutElement>([](ui::LayoutElement& e) {
        e.SetMinWidth(kDeleteSize);
        e.SetPreferredWidth(kDeleteSize);
        e.SetMinHeight(kDeleteSize);
        e.SetPreferredHeight(kDeleteSize);
    });
    remove.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kGreyLight;
        i.cornerRadius = kDeleteSize / 2;
    });
    remove.Add<ui::Button>();
    Label(Node::Child(remove, "Text").Stretch(), theme::kBodySize, theme::kGreyDark,
          ui::TextAnchor::MiddleCenter)
        .SetText("\u00d7");

    auto divider =
        Node::Child(row, "Divider").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({-2.0f * kMargin, 2});
    divider.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetIgnoreLayout(true); });
    Shape(divider, kDividerColor, 0);
}

}  // namespace

// The canvas goes under the name SelectionManager itself defines, the option row under the path
// constant; both must be registered before a picker is opened.
void RegisterSelectionTemplates() {
    engine::Templates::Register(quil::ui::SelectionManager::kTemplate, BuildCanvas);
    engine::Templates::Register(kSelectionOptionPath, BuildOption);
}

}  // namespace templates
