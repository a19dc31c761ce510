#pragma once
// Settings that apply to a whole subtree and multiply down it: alpha (drawing), interactable (Selectables
// below) and blocksRaycasts (whether graphics below can be hit at all; alpha does not matter for that).

#include "engine/Component.h"

namespace engine::ui {

class CanvasGroup final : public Component {
    ENGINE_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine::ui
