#pragma once
// Stacks its children from the top down, in child order (last child first with reverseArrangement).

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)
public:
    void SetLayout(Axis axis) override { SetChildrenAlongAxis(axis, true); }

protected:
    void CalculateAlong(Axis axis) override { CalcAlongAxis(axis, true); }
};

}  // namespace engine::ui
