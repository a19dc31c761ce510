#include "templates/orders/ListScreenParts.h"

#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/ui/SheetParts.h"

namespace templates::lists {

namespace ui = engine::ui;
using home::Shape;
using home::Text;
using ui::Node;

namespace {

constexpr float kRowCorner = 32;
constexpr float kRowInset = 44;
constexpr float kNoteHeight = 160;
const engine::Color kPressed = engine::Color::FromBytes(236, 236, 240);

void Search(Node container) {
    // Anchored to the container's top edge and hung 32 below it; the negative width takes one
    // kMargin off each side.
    auto search = Node::Child(container, "Search")
                      .Anchors({0, 1}, {1, 1})
                      .Pivot({0.5f, 1})
                      .Size({-2.0f * theme::kMargin, kSearchHeight})
                      .Position({0, -32});
    auto field = Node::Child(search, "InputField").Stretch();
    Shape(field, theme::kWhite, kSearchHeight / 2);
    // The mask clips what runs past the 48 side insets. It is needed because both texts overflow
    // instead of wrapping, so a long entry would otherwise be drawn beyond the rounded field.
    auto area = Node::Child(field, "Text Area").Stretch(48, 0, 48, 0).Add<ui::RectMask2D>();
    auto placeholder = Node::Child(area, "Placeholder").Stretch();
    Text(placeholder, "Cari depo", theme::kBodySize, theme::kGreyDark, ui::TextAnchor::MiddleLeft)
        .horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    auto text = Node::Child(area, "Text").Stretch();
    ui::Text& typed = Text(text, "", theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft);
    typed.horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    // Has to follow Shape, which puts the Image on the field. With hits enabled, the whole rounded
    // field can be tapped and not just its text.
    field.object().GetComponent<ui::Image>()->raycastTarget = true;
    field.Add<ui::InputField>([&](ui::InputField& f) {
        f.textComponent = &typed;
        f.placeholder = &placeholder.object();
        f.characterLimit = 64;
    });
}

// The height is set on the node and again through FixedHeight, so that a layout column above the
// row keeps it too.
void Card(Node row, float height) {
    row.Size({0, height});
    sheet::FixedHeight(row, height);
    row.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.cornerRadius = kRowCorner;
    });
    row.Add<ui::Button>([](ui::Button& b) { b.colors.pressed = kPressed; });
}

}  // namespace

Node ListContainer(Node canvas, float bottom, bool withSearch) {
    auto container = Node::Child(canvas, "Container").Stretch(0, bottom, 0, theme::kHeaderHeight);
    float top = 0;
    if (withSearch) {
        Search(container);
        // The search field's lower edge: 32 above it plus its height of 112 puts the viewport 144
        // down. The first of these repeats the offset in Search, so change both together. Without
        // search the viewport starts at the container's top.
        top = kSearchHeight + 32;
    }
    auto viewport = Node::Child(container, "Viewport").Stretch(0, 0, 0, top);
    Shape(viewport, home::kClear);
    // Something to drag by between the rows.
    viewport.object().GetComponent<ui::Image>()->raycastTarget = true;
    viewport.Add<ui::RectMask2D>();
    // Anchored and pivoted at the top, so the column grows downwards as rows are added and the
    // first row keeps its place. Its height starts at 0 and is then set by the fitter below from
    // the rows' preferred heights.
    auto content = Node::Child(viewport, "Content").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
    sheet::Column(content, {theme::kMargin, theme::kMargin, 32, theme::kMargin}, theme::kSpacing);
    content.Add<ui::ContentSizeFitter>(
        [](ui::ContentSizeFitter& f) { f.SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize); });
    viewport.Add<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.content = &content.object();
        s.viewport = &viewport.object();
        // With sideways scrolling off, the list moves only up and down.
        s.horizontal = false;
    });
    return content;
}

void EmptyNote(Node content) {
    Node viewport(*content.object().parent());
    auto note = Node::Child(viewport, "Note")
                    .Anchors({0, 1}, {1, 1})
                    .Pivot({0.5f, 1})
                    .Size({-2.0f * theme::kMargin, kNoteHeight})
                    .Position({0, -32});
    Shape(note, theme::kWhite, kRowCorner);
    Text(Node::Child(note, "Text").Stretch(kRowInset, 0, kRowInset, 0), "", theme::kBodySize,
         theme::kGreyDark, ui::TextAnchor::MiddleCenter);
    note.object().SetActive(false);
}

void TitledRow(engine::GameObject& root, engine::Color statusColor) {
    Node row(root);
    Card(row, kTitledRowHeight);
    auto title = Node::Child(row, "PanelTitle").Stretch(kRowInset, 28, 440, 28);
    auto name = Node::Child(title, "Name").Anchors({0, 0.5f}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
    ui::Text& nameText =
        Text(name, "", theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft, ui::FontStyle::Bold);
    nameText.resizeTextForBestFit = true;
    nameText.resizeTextMinSize = theme::kSmallSize;
    nameText.resizeTextMaxSize = theme::kBodySize;
    auto time = Node::Child(title, "Time").Anchors({0, 0}, {1, 0.5f}).Pivot({0.5f, 0}).Size({0, 0});
    Text(time, "", theme::kSmallSize, theme::kGreyDark, ui::TextAnchor::MiddleLeft);
    auto status = Node::Child(row, "Status").Anchors({1, 0}, {1, 1}).Pivot({1, 0.5f}).Size({440, -56});
    status.Position({-kRowInset, 0});
    ui::Text& statusText =
        Text(status, "", theme::kBodySize - 2, statusColor, ui::TextAnchor::MiddleRight, ui::FontStyle::Bold);
    statusText.resizeTextForBestFit = true;
    statusText.resizeTextMinSize = theme::kSmallSize;
    statusText.resizeTextMaxSize = theme::kBodySize - 2;
}

void TextRow(engine::GameObject& root) {
    Node row(root);
    Card(row, kTextRowHeight);
    auto panel = Node::Child(row, "PanelText").Stretch(kRowInset, 28, 140, 28);
    auto first = Node::Child(panel, "Label1").Anchors({0, 0.55f}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
    Text(first, "", theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft, ui::FontStyle::Bold);
    auto second = Node::Child(panel, "Label2").Anchors({0, 0}, {1, 0.55f}).Pivot({0.5f, 0}).Size({0, 0});
    ui::Text& secondText = Text(second, "", theme::kBodySize, theme::kGreyDark, ui::TextAnchor::UpperLeft);
    secondText.resizeTextForBestFit = true;
    secondText.resizeTextMinSize = theme::kSmallSize;
    secondText.resizeTextMaxSize = theme::kBodySize;
    auto remove = Node::Child(row, "DeleteBtn").Anchors({1, 0.5f}, {1, 0.5f}).Pivot({1, 0.5f}).Size({88, 88});
    remove.Position({-kRowInset + 8, 0});
    Shape(remove, theme::kRed.WithAlpha(0.12f), 44);
    Text(Node::Child(remove, "Text").Stretch(), "x", theme::kBodySize, theme::kRed,
         ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
    remove.Add<ui::Button>();
}

}  // namespace templates::lists
