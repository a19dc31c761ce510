#include "templates/ui/SheetParts.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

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

}  // namespace templates::sheet
