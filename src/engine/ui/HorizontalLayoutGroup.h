#pragma once
// Lines its children up from the left, in child order (last child first with reverseArrangement).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
public:
    void SetLayout(Axis axis) override { SetChildrenAlongAxis(axis, false); }

protected:
    void CalculateAlong(Axis axis) override { CalcAlongAxis(axis, false); }
};

}  // namespace engine::ui
