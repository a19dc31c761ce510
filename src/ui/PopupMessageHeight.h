#pragma once
// Sizes a scroll view to its content: reports the content's preferred height (plus insets) as the view's
// own, so the view is as tall as its text until a LayoutElement caps it, after which the text scrolls. The
// content keeps its own height (a ContentSizeFitter), since a layout group would squeeze it to the cap.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/LayoutSizes.h"

namespace quil::ui {

class PopupMessageHeight final : public engine::Component, public engine::ui::ILayoutElement {
    ENGINE_COMPONENT(PopupMessageHeight)
public:
    engine::Ref<engine::GameObject> content;
    float insets = 0;  // top and bottom together

    engine::ui::LayoutSizes GetLayoutSizes(engine::Axis axis) const override;

protected:
    // The content's text changes without reaching the sheet's layout, so a changed height is passed on.
    void Update() override;

private:
    float ContentHeight() const;
    float reported_ = -1;
};

}  // namespace quil::ui
