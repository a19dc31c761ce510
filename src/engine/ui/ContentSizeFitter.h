#pragma once
// Sizes its own object to the minimum or preferred size its layout elements report (typically the totals
// of a layout group on the same object: a list that grows with its rows), per axis, keeping its anchors and
// growing away from its pivot. Unconstrained leaves that axis alone.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"
#include "engine/ui/LayoutSizes.h"

namespace engine::ui {

class ContentSizeFitter final : public Component {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& other);

    FitMode horizontalFit() const { return horizontalFit_; }
    FitMode verticalFit() const { return verticalFit_; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayout(Axis axis);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutSystem;
    void SetDirty();

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
    // Bookkeeping of the LayoutSystem; never copied.
    Vector2 laidOutSize_{-1, -1};
    long trackIndex_ = -1;
    LayoutPresence presence_;
};

}  // namespace engine::ui
