#pragma once
// Visibility rules of one screen object: for which account types and on which screens each target shows.
// Applied at every screen start through the VisibilityObjectManager.

#include <vector>

#include "account/AccountType.h"
#include "engine/GameObject.h"
#include "shell/SceneEnum.h"
#include "ui/CustomBehaviour.h"

namespace quil {

class VisibilityObject : public CustomBehaviour {
    ENGINE_COMPONENT(VisibilityObject)
public:
    struct Object {
        engine::Ref<engine::GameObject> target;
        std::vector<korvane::main::AccountType> showOnAccountTypes;  // empty: every type
        bool show = true;  // true: only on `scenes`; false: everywhere but on them
        std::vector<korvane::main::SceneEnum> scenes;  // empty: no screen condition
    };

    std::vector<Object> objects;

    // Whether a rule lets its target show for this account on this screen.
    static bool IsVisible(const Object& rule, korvane::main::AccountType account,
                          korvane::main::SceneEnum scene);
    void Check();

private:
    engine::Routine Apply(Object rule);
};

}  // namespace quil
