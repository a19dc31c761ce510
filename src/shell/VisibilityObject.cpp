/*
 * Decides per rule whether a target shows, then slides it in or out if it has a
 * SlowDownMoveAnimation, or else switches it on or off. Check starts one routine per rule, and
 * each reads the account type and current scene for itself.
 */
#include "shell/VisibilityObject.h"

#include <algorithm>

#include "account/Account.h"
#include "shell/Scene.h"
#include "ui/SlowDownMoveAnimation.h"

namespace quil {

bool VisibilityObject::IsVisible(const Object& rule, korvane::main::AccountType account,
                                 korvane::main::SceneEnum scene) {
    auto& types = rule.showOnAccountTypes;
    bool allowed = types.empty() || std::find(types.begin(), types.end(), account) != types.end();
    // Without scenes the account alone decides and `show` is ignored.
    if (rule.scenes.empty() || !allowed) return allowed;
    bool onListed = std::find(rule.scenes.begin(), rule.scenes.end(), scene) != rule.scenes.end();
    // With MenuHome listed, `show` true gives visible on MenuHome and hidden on MenuStocks; `show`
    // false gives the reverse.
    return rule.show == onListed;
}

void VisibilityObject::Check() {
    for (auto& rule : objects) StartRoutine(Apply(rule));
}

// The rule is taken by value so that the routine owns its copy and does not depend on `objects`
// staying unchanged.
engine::Routine VisibilityObject::Apply(Object rule) {
    if (rule.target) {
        bool visible = IsVisible(rule, korvane::main::Account::Type(), korvane::main::Scene::CurrentScene());
        if (auto* slide = rule.target->GetComponent<animation::SlowDownMoveAnimation>()) {
            if (visible)
                slide->Play(nullptr);
            else
                slide->PlayRevert();
        } else {
            rule.target->SetActive(visible);
        }
    }
    co_await engine::NextFrame();
}

}  // namespace quil
