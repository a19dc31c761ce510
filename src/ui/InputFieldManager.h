#pragma once
// A holder of a form's text inputs, in the order the template lists them, for the screen that reads them.
// It has no behaviour of its own; a copy of a template points at the copied fields.

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/InputField.h"

namespace quil::ui {

class InputFieldManager final : public engine::Component {
    ENGINE_COMPONENT(InputFieldManager)
public:
    std::vector<engine::Ref<engine::ui::InputField>> inputFields;
};

}  // namespace quil::ui
