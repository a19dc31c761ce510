#pragma once
// Overrides the sizes the other components of its object report to layout: any value set here (not -1)
// wins over theirs, since its priority (1) is above theirs (0). With ignoreLayout its object is left out of
// its parent's layout group and keeps its own placement. A disabled LayoutElement counts as absent.

#include "engine/Component.h"
#include "engine/ui/LayoutSizes.h"

namespace engine::ui {

class LayoutElement : public Component, public ILayoutElement {
    ENGINE_COMPONENT(LayoutElement)
public:
    bool ignoreLayout() const { return ignoreLayout_; }
    float minWidth() const { return min_.x; }
    float minHeight() const { return min_.y; }
    float preferredWidth() const { return preferred_.x; }
    float preferredHeight() const { return preferred_.y; }
    float flexibleWidth() const { return flexible_.x; }
    float flexibleHeight() const { return flexible_.y; }

    void SetIgnoreLayout(bool ignore);
    void SetMinWidth(float value) { Set(min_.x, value); }
    void SetMinHeight(float value) { Set(min_.y, value); }
    void SetPreferredWidth(float value) { Set(preferred_.x, value); }
    void SetPreferredHeight(float value) { Set(preferred_.y, value); }
    void SetFlexibleWidth(float value) { Set(flexible_.x, value); }
    void SetFlexibleHeight(float value) { Set(flexible_.y, value); }
    void SetLayoutPriority(int priority);

    LayoutSizes GetLayoutSizes(Axis axis) const override;
    int layoutPriority() const override { return layoutPriority_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float value);
    void SetDirty();

    bool ignoreLayout_ = false;
    Vector2 min_{-1, -1};
    Vector2 preferred_{-1, -1};
    Vector2 flexible_{-1, -1};
    int layoutPriority_ = 1;
    LayoutPresence presence_;
};

}  // namespace engine::ui
