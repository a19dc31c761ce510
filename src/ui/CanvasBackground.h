#pragma once
// Marks the shared background canvas that the home screen creates once and keeps across screen changes;
// finding this component is how it tells that the canvas already exists.

#include "engine/Component.h"

namespace korvane::main {

class CanvasBackground final : public engine::Component {
    ENGINE_COMPONENT(CanvasBackground)
};

}  // namespace korvane::main
