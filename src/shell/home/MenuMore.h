#pragma once
// A screen whose only behaviour of its own is the back key (the profile screen).

#include "shell/MenuBehaviour.h"

namespace korvane::main {

class MenuMore : public MenuBehaviour {
    ENGINE_COMPONENT(MenuMore)

protected:
    void Update() override;
};

}  // namespace korvane::main
