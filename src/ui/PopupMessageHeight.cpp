/*
 * Reports the content's preferred height plus insets to the layout, and polls it in Update so that
 * the layout is marked dirty only on a change.
 */
#include "ui/PopupMessageHeight.h"

#include "engine/ui/LayoutUtility.h"

namespace quil::ui {

float PopupMessageHeight::ContentHeight() const {
    if (!content) return 0;
    return engine::ui::LayoutUtility::GetPreferredSize(*content, engine::Axis::Vertical);
}

engine::ui::LayoutSizes PopupMessageHeight::GetLayoutSizes(engine::Axis axis) const {
    if (axis == engine::Axis::Horizontal) return {};
    return {-1, ContentHeight() + insets, -1};
}

void PopupMessageHeight::Update() {
    float height = ContentHeight();
    // reported_ starts at -1, so even a first height of 0 is passed on.
    if (height == reported_) return;
    reported_ = height;
    engine::ui::MarkLayoutDirty(gameObject());
}

}  // namespace quil::ui
