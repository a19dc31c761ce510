/*
 * Builds the shared pieces of a sheet by adding components and child nodes to the nodes that
 * callers pass in. The builders keep no state of their own; what they make lives in the node tree.
 * DimBackground, PaddedButton and CloseButton return the new node so that the caller can place it
 * or attach an action. CloseButton is put together from PaddedButton and Label, so a change to
 * either one shows in it too.
 */
#include "templates/ui/SheetParts.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "templates/Theme.h"
#include "ui/AnimManager.h"

namespace templates::sheet {

namespace ui = engine::ui;

ui::Text& Label(ui::Node node, int size, engine::Color color, ui::TextAnchor alignment) {
    node.Add<ui::Text>([&](ui::Text& t) {
        t.fontSize = size;
        t.color = color;
        t.alignment = alignment;
        t.raycastTarget = false;
    });
    return *node.object().GetComponent<ui::Text>();
}

void Column(ui::Node node, ui::RectOffset padding, float spacing) {
    node.Add<ui::VerticalLayoutGroup>([&](ui::VerticalLayoutGroup& g) {
        g.SetPadding(padding);
        g.SetSpacing(spacing);
        g.SetChildForceExpandHeight(false);
    });
}

void FixedHeight(ui::Node node, float height) {
    node.Add<ui::LayoutElement>([&](ui::LayoutElement& e) {
        e.SetMinHeight(height);
        e.SetPreferredHeight(height);
    });
}

void Animated(ui::Node panel) {
    // The group has to be there first, because the animation manager's setup below looks it up on
    // the panel as its target image.
    panel.Add<ui::CanvasGroup>();
    panel.Add<quil::animation::AnimManager>([&](quil::animation::AnimManager& a) {
        a.target = &panel.object();
        a.targetImage = panel.object().GetComponent<ui::CanvasGroup>();
    });
}

ui::Node DimBackground(ui::Node parent) {
    auto background = ui::Node::Child(parent, "Background").Stretch();
    background.Add<ui::Image>([](ui::Image& i) { i.color = kDim; });
    background.Add<ui::Button>(
        [](ui::Button& b) { b.colors.highlighted = b.colors.pressed = b.colors.disabled = b.colors.normal; });
    return background;
}

ui::Node PaddedButton(ui::Node parent, const std::string& name, engine::Vector2 face) {
    auto button = ui::Node::Child(parent, name)
                      .Size({std::max(face.x, theme::kTouchTarget), std::max(face.y, theme::kTouchTarget)});
    // The clear image spans the whole tap area, while the press tint goes to the centred face
    // through targetGraphic.
    button.Add<ui::Image>([](ui::Image& i) { i.color = {0, 0, 0, 0}; });
    auto faceNode = ui::Node::Child(button, "Face").Anchors({0.5f, 0.5f}, {0.5f, 0.5f}).Size(face);
    auto& faceImage = faceNode.object().AddComponent<ui::Image>();
    button.Add<ui::Button>([&](ui::Button& b) { b.targetGraphic = &faceImage; });
    return button;
}

ui::Node CloseButton(ui::Node parent, engine::Vector2 offset) {
    auto close = PaddedButton(parent, "CloseBtn", {kCloseSize, kCloseSize})
                     .Anchors({1, 1}, {1, 1})
                     .Pivot({1, 1})
                     .Position(offset);
    close.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetIgnoreLayout(true); });
    close.object().GetComponent<ui::Button>()->colors.pressed = theme::kGrey;
    auto face = close.child("Face");
    auto* faceImage = face.object().GetComponent<ui::Image>();
    faceImage->color = theme::kGreyLight;
    // Half the side turns the square face into a circle: 96 / 2 = 48.
    faceImage->cornerRadius = kCloseSize / 2;
    Label(ui::Node::Child(face, "Text").Stretch(), theme::kTitleSize, theme::kGreyDark,
          ui::TextAnchor::MiddleCenter)
        .SetText("\u00d7");
    return close;
}

void RoundedBackground(ui::Node panel) {
    // The lower edge goes down by the corner radius, 48, so the lower rounding lies wholly below
    // the panel and the sides stay straight to its edge.
    auto sheet = ui::Node::Child(panel, "Sheet").Stretch(0, -kSheetCorner, 0, 0);
    sheet.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetIgnoreLayout(true); });
    sheet.Add<ui::Image>([](ui::Image& i) {
        i.color = theme::kWhite;
        i.cornerRadius = kSheetCorner;
    });
}

}  // namespace templates::sheet
