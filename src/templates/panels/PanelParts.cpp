/*
 * Assembles the shared pieces of a sheet panel from nodes, images and layout components. The
 * functions keep no state: each works under the node passed in, and those that make something to
 * fill return the node to fill. A form starts with PanelRoot, then puts its rows in the column and
 * its buttons in the bar; the column's bottom inset has to match the bar's height, or the two
 * overlap.
 */
#include "templates/panels/PanelParts.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "templates/Theme.h"
#include "templates/home/HomeParts.h"
#include "templates/ui/SheetParts.h"

namespace templates::panels {

namespace ui = engine::ui;
using ui::Node;

void PanelRoot(Node panel) {
    panel.Stretch();
    panel.Add<ui::Image>([](ui::Image& i) { i.color = theme::kWhite; });
    sheet::Animated(panel);
}

Node ScrollingColumn(Node panel, float bottom, ui::RectOffset padding, float spacing) {
    auto viewport = Node::Child(panel, "Viewport").Stretch(0, bottom, 0, 0);
    viewport.Add<ui::Image>([](ui::Image& i) { i.color = home::kClear; });
    viewport.Add<ui::RectMask2D>();
    // Anchored and pivoted at the top with height 0, so the fitter's growth goes downward and the
    // first row starts at the top edge.
    auto content = Node::Child(viewport, "Content").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 0});
    sheet::Column(content, padding, spacing);
    content.Add<ui::ContentSizeFitter>(
        [](ui::ContentSizeFitter& f) { f.SetVerticalFit(ui::ContentSizeFitter::FitMode::PreferredSize); });
    viewport.Add<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.content = &content.object();
        s.horizontal = false;
    });
    return content;
}

Node BottomBar(Node panel, const std::string& name, float height) {
    auto bar = Node::Child(panel, name).Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size({0, height});
    bar.Add<ui::Image>([](ui::Image& i) { i.color = theme::kWhite; });
    bar.Add<ui::HorizontalLayoutGroup>([](ui::HorizontalLayoutGroup& g) {
        // At the default bar height of 200 the vertical padding leaves 128 for the children, which
        // are centred in it rather than stretched to fill it.
        g.SetPadding({kPadding, kPadding, 36, 36});
        g.SetSpacing(theme::kSpacing);
        g.SetChildAlignment(ui::TextAnchor::MiddleCenter);
        g.SetChildForceExpandHeight(false);
    });
    auto line = Node::Child(bar, "Line").Anchors({0, 1}, {1, 1}).Pivot({0.5f, 1}).Size({0, 2});
    // Without this the hairline would be laid out as one more item of the row.
    line.Add<ui::LayoutElement>([](ui::LayoutElement& e) { e.SetIgnoreLayout(true); });
    home::Shape(line, home::kDivider);
    return bar;
}

Node Field(Node parent, const std::string& name, const std::string& key) {
    auto field = Node::Child(parent, name);
    sheet::Column(field, {0, 0, 0, 0}, 6);
    home::Text(Node::Child(field, "Key"), key, theme::kSmallSize, theme::kGreyDark,
               ui::TextAnchor::MiddleLeft);
    auto value = Node::Child(field, "Value");
    home::Text(value, "", theme::kBodySize - 4, theme::kDark, ui::TextAnchor::MiddleLeft);
    return value;
}

}  // namespace templates::panels
