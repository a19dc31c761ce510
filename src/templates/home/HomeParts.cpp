/*
 * Supplies the building blocks that screens are put together from. Shape and Text dress a node
 * with an image or a label, and the larger parts, such as the scroll area, tile, header and pill
 * button, use one or both of them. ScreenCanvas starts a screen, and the parts are then hung below
 * it. Rule stands apart: it only records when an object is to be hidden.
 */
#include "templates/home/HomeParts.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "shell/VisibilityObject.h"
#include "shell/VisibilityObjectManager.h"
#include "templates/Theme.h"
#include "templates/ui/SheetParts.h"

namespace templates::home {

namespace ui = engine::ui;
using ui::Node;

void Shape(Node node, engine::Color color, float corner) {
    node.Add<ui::Image>([&](ui::Image& i) {
        i.color = color;
        i.cornerRadius = corner;
        // Decoration must not swallow taps meant for what lies behind it; callers that want the
        // shape itself to take them switch this on afterwards.
        i.raycastTarget = false;
    });
}

ui::Text& Text(Node node, const std::string& text, int size, engine::Color color, ui::TextAnchor alignment,
               ui::FontStyle style) {
    ui::Text& label = sheet::Label(node, size, color, alignment);
    label.SetText(text);
    label.fontStyle = style;
    return label;
}

Node ScrollArea(Node screen, ui::RectOffset padding, float spacing, float bottom) {
    auto area = Node::Child(screen, "ParentList").Stretch(0, bottom, 0, theme::kHeaderHeight);
    // Fixed at the top edge with a top pivot, so the column grows downwards as the fitter raises
    // its height from 0.
    auto content = Node::Child(area, "Content").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
    sheet::Column(content, padding, spacing);
    content.Add<ui::ContentSizeFitter>(
        [](ui::ContentSizeFitter& f) { f.SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize); });
    // Something to drag by between the rows.
    Shape(area, kClear);
    // Has to follow Shape, which switches it off; without it, drags that start between rows would
    // find nothing to hit.
    area.object().GetComponent<ui::Image>()->raycastTarget = true;
    area.Add<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.content = &content.object();
        s.horizontal = false;
    });
    return content;
}

Node ScreenCanvas(const std::string& name) {
    auto canvas = Node::Root(name).Add<ui::Canvas>();
    canvas.Add<quil::VisibilityObjectManager>();
    return canvas;
}

void Tile(Node tile, std::optional<IconKind> icon, engine::Color accent, const std::string& label) {
    tile.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.cornerRadius = kTileCorner;
    });
    tile.Add<ui::Button>([](ui::Button& b) { b.colors.pressed = engine::Color::FromBytes(236, 236, 240); });
    constexpr float kBadge = 124;
    const engine::Color tint = accent.WithAlpha(0.12f);
    // The opaque colour that the 12% tint gives on the white tile, used for the icon's cut-outs: a
    // channel of 0 becomes 0.88, and 1 stays 1. The 0.12 must match the tint's alpha, or the
    // cut-outs show as patches on the badge.
    const engine::Color behind{1 - 0.12f * (1 - accent.r), 1 - 0.12f * (1 - accent.g),
                               1 - 0.12f * (1 - accent.b), 1};
    auto badge =
        Node::Child(tile, "Badge").Anchors({0.5f, 1}, {0.5f, 1}).Pivot({0.5f, 1}).Size({kBadge, kBadge});
    badge.Position({0, -40});
    Shape(badge, tint, kBadge / 2);
    if (icon) Icon(badge, "Icon", *icon, accent, behind, 72);
    // The badge covers 40 to 164 from the top and the label 24 to 96 from the bottom, so a tile
    // under 260 tall makes them overlap.
    Text(Node::Child(tile, "Text").Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({-24, 72}).Position({0, 24}),
         label, theme::kSmallSize, theme::kDark, ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
}

void Header(Node canvas, const std::string& title) {
    auto header = Node::Child(canvas, "Header")
                      .Anchors({0, 1}, {1, 1})
                      .Pivot({0.5f, 1})
                      .Size({0, theme::kHeaderHeight});
    Shape(header, theme::kRed);
    Text(Node::Child(header, "Text").Stretch(theme::kMargin, 0, theme::kMargin, 0), title, theme::kTitleSize,
         theme::kWhite, ui::TextAnchor::MiddleLeft, ui::FontStyle::Bold);
}

Node PillButton(Node parent, const std::string& name, engine::Color color, engine::Color textColor,
                const std::string& label) {
    auto button = Node::Child(parent, name).Size({0, kButtonHeight});
    button.Add<ui::Image>([&](ui::Image& i) {
        i.color = color;
        i.cornerRadius = kButtonHeight / 2;
    });
    sheet::FixedHeight(button, kButtonHeight);
    button.Add<ui::Button>();
    Text(Node::Child(button, "Text").Stretch(), label, theme::kButtonSize, textColor,
         ui::TextAnchor::MiddleCenter, ui::FontStyle::Bold);
    return button;
}

// The vectors are taken by value and moved in, but target is kept as a pointer, so the object must
// outlive the rule. Each call appends a rule and leaves earlier ones for the same target in place.
void Rule(quil::VisibilityObject& rules, engine::GameObject& target,
          std::vector<korvane::main::AccountType> types, std::vector<korvane::main::SceneEnum> hiddenOn) {
    quil::VisibilityObject::Object rule;
    rule.target = &target;
    rule.showOnAccountTypes = std::move(types);
    rule.show = false;
    rule.scenes = std::move(hiddenOn);
    rules.objects.push_back(std::move(rule));
}

}  // namespace templates::home
