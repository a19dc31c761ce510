#pragma once
// The control that opens the user agreement: a tap on the button of its object calls Show on the agreement
// manager of the loaded objects (the one on the same object when there is one).

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace korvane::main {

class AgreementButton : public engine::Component {
    ENGINE_COMPONENT(AgreementButton)
public:
    engine::Ref<engine::ui::Button> btn;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace korvane::main
