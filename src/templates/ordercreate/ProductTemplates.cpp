#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "sales/products/PopupSubMenuContentListProducts.h"
#include "sales/products/StockItem.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/ordercreate/OrderCreateParts.h"
#include "templates/panels/PanelParts.h"
#include "templates/ui/SheetParts.h"

namespace templates::ordercreate {
namespace {

namespace ui = engine::ui;
using ui::Node;

constexpr float kRowHeight = 250;
constexpr float kPictureSize = 170;
constexpr float kQuantityWidth = 144;
const engine::Color kPressed = engine::Color::FromBytes(246, 246, 248);

void Picture(Node row) {
    auto picture = Node::Child(row, "Image");
    picture.Add<ui::LayoutElement>([](ui::LayoutElement& e) {
        e.SetMinWidth(kPictureSize);
        e.SetPreferredWidth(kPictureSize);
        e.SetMinHeight(kPictureSize);
        e.SetPreferredHeight(kPictureSize);
    });
    picture.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kGreyLight;
        i.cornerRadius = theme::kCorner;
        // The picture takes no pointer hits, so a tap on it is left to the row's own button.
        i.raycastTarget = false;
    });
    home::Icon(picture, "Icon", home::IconKind::Stocks, theme::kGreyDark, theme::kGreyLight, 96);
}

// The typed quantity in a box as high as the buttons beside it look; the field takes a finger-high tap.
void Quantity(Node amount) {
    auto field = Node::Child(amount, "Quantity");
    field.Add<ui::Image>([](ui::Image& i) { i.color = {0, 0, 0, 0}; });
    field.Add<ui::LayoutElement>([](ui::LayoutElement& e) {
        e.SetMinWidth(kQuantityWidth);
        e.SetPreferredWidth(kQuantityWidth);
        e.SetMinHeight(theme::kTouchTarget);
        e.SetPreferredHeight(theme::kTouchTarget);
    });
    auto box = Node::Child(field, "Box").Anchors({0, 0.5f}, {1, 0.5f}).Size({0, kSmallButton});
    auto& boxImage = box.object().AddComponent<ui::Image>();
    boxImage.color = theme::kGreyLight;
    boxImage.cornerRadius = theme::kCorner;
    ui::Text& typed = home::Text(Node::Child(field, "Text").Stretch(8, 0, 8, 0), "0", theme::kBodySize,
                                 theme::kDark, ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
    field.Add<ui::InputField>([&](ui::InputField& f) {
        f.contentType = ui::ContentType::IntegerNumber;
        f.characterLimit = 6;
        f.textComponent = &typed;
        f.targetGraphic = &boxImage;
    });
}

void Detail(Node row) {
    auto detail = Node::Child(row, "Detail");
    detail.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetFlexibleWidth(1); });
    sheet::Column(detail, {0, 0, 0, 0}, 4);
    home::Text(Node::Child(detail, "Title"), "", theme::kBodySize, theme::kDark, ui::TextAnchor::MiddleLeft,
               ui::FontStyle::Bold);
    home::Text(Node::Child(detail, "Description"), "", theme::kSmallSize, theme::kGreyDark,
               ui::TextAnchor::MiddleLeft);
    home::Text(Node::Child(detail, "Price"), "", theme::kBodySize - 4, theme::kMaroon,
               ui::TextAnchor::MiddleLeft, ui::FontStyle::Bold);
    auto amount = Node::Child(detail, "Amount");
    amount.Add<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) {
        g.SetSpacing(16);
        g.SetChildAlignment(ui::TextAnchor::MiddleLeft);
        g.SetChildForceExpandWidth(false);
        g.SetChildForceExpandHeight(false);
    });
    auto stock = Node::Child(amount, "Stock");
    home::Text(stock, "", theme::kSmallSize, theme::kGreyDark, ui::TextAnchor::MiddleLeft);
    stock.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetFlexibleWidth(1); });
    RoundButton(amount, "DecreaseBtn", "\u2212", theme::kGreyLight, theme::kDark);
    Quantity(amount);
    RoundButton(amount, "IncreaseBtn", "+", theme::kMaroon, theme::kWhite);
}

// The tick in the row's top right corner while the product is picked.
void SelectedMark(Node row) {
    constexpr float kMark = 64;
    auto mark = Node::Child(row, "Selected")
                    .Anchors({1, 1}, {1, 1})
                    .Pivot({1, 1})
                    .Size({kMark, kMark})
                    .Position({-24, -24})
                    .Active(false);
    // The mark is a child of the row, whose horizontal group would otherwise line it up after the
    // details instead of leaving it in the corner.
    mark.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetIgnoreLayout(true); });
    home::Shape(mark, theme::kMaroon, kMark / 2);
    home::Text(Node::Child(mark, "Text").Stretch(), "\u2713", theme::kBodySize, theme::kWhite,
               ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
}

}  // namespace

void BuildProductRow(engine::GameObject& root) {
    Node row(root);
    row.Size({0, kRowHeight});
    row.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.cornerRadius = theme::kCorner;
    });
    row.Add<ui::Button>([](ui::Button& b) {
        // Only the pressed and disabled colours are changed here. Disabled is copied from normal
        // at this point, so a later change to normal would have to be copied again.
        b.colors.pressed = kPressed;
        // A row that cannot be tapped still reads as a normal row.
        b.colors.disabled = b.colors.normal;
    });
    row.Add<ui::LayoutElement>([](ui::LayoutElement& e) {
        // Only a minimum height is set, so 250 is a floor and not a fixed height.
        e.SetMinHeight(kRowHeight);
        e.SetLayoutPriority(0);
    });
    row.Add<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) {
        g.SetPadding({32, 32, 32, 32});
        g.SetSpacing(32);
        g.SetChildAlignment(ui::TextAnchor::MiddleLeft);
        g.SetChildForceExpandWidth(false);
        g.SetChildForceExpandHeight(false);
    });
    Picture(row);
    Detail(row);
    SelectedMark(row);
    // The width of -64 is relative to the row and takes 32 off each end, which lines the hairline
    // up with the row's padding. Change it together with the padding.
    auto line = Node::Child(row, "Line").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({-64, 2});
    line.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetIgnoreLayout(true); });
    home::Shape(line, home::kDivider);
    row.Add<korvane::main::StockItem>();
}

void BuildProductPicker(engine::GameObject& root) {
    Node panel(root);
    panels::PanelRoot(panel);
    // No side padding and no spacing: each row brings its own 32 of padding and its own hairline,
    // so rows can touch and their pressed colour reaches the panel's edges. The column starts
    // empty, and its returned node is not needed here.
    panels::ScrollingColumn(panel, panels::kBarHeight, {0, 0, 16, 32}, 0);
    auto bar = panels::BottomBar(panel, "Selection");
    auto submit = home::PillButton(bar, "SubmitBtn", theme::kMaroon, theme::kWhite,
                                   korvane::main::PopupSubMenuContentListProducts::kSelectLabel);
    // The only button in the bar, so its flexible width lets it fill the whole line.
    submit.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetFlexibleWidth(1); });
    panel.Add<korvane::main::PopupSubMenuContentListProducts>(
        [](korvane::main::PopupSubMenuContentListProducts& p) { p.title = "Pilih Produk"; });
}

}  // namespace templates::ordercreate
