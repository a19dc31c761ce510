#pragma once
// Makes a panel fill its parent when it starts: anchors on the parent's corners, a centred pivot and no
// offsets. The panel is this object, unless the template chose another one through useEditorConfig.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace quil::ui {

class StretchManager final : public engine::Component {
    ENGINE_COMPONENT(StretchManager)
public:
    bool useEditorConfig = false;  // keep the preset thisPanel instead of this object
    engine::Ref<engine::GameObject> thisPanel;

    // Stretches thisPanel over its parent; logged and left alone when there is none.
    void StrectAround();

protected:
    void Start() override;
};

}  // namespace quil::ui
