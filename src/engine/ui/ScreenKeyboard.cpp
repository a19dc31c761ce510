#include "engine/ui/ScreenKeyboard.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {
namespace {

ScrollRect* NearestVerticalScroll(GameObject& from) {
    for (GameObject* o = from.parent(); o; o = o->parent())
        if (auto* scroll = o->GetComponent<ScrollRect>();
            scroll && scroll->vertical && scroll->IsActiveAndEnabled())
            return scroll;
    return nullptr;
}

}  // namespace

void ScreenKeyboard::ScrollAboveKeyboard(InputField& field) {
    ScrollRect* scroll = NearestVerticalScroll(field.gameObject());
    if (scroll_.Get() != scroll) ReleaseScroll();
    if (!scroll || !Engine::Get().application().host().keyboardCoversScreen) return;
    scroll_ = scroll;
    Rect at = field.transform().WorldRect();
    Rect view = scroll->viewportObject().transform().WorldRect();
    float keyboardTop = Engine::Get().input().screenSize().y * kCoveredShare;
    scroll->coveredBottom = std::max(0.0f, keyboardTop + kGap - view.y);
    float lowestBottom = std::max(keyboardTop, view.y) + kGap;
    // Up until it clears the keyboard, but not so far that its top leaves the view.
    float up = std::min(lowestBottom - at.y, view.yMax() - at.yMax());
    if (up <= 0) return;
    scroll->ShiftContent({0, up});
    scroll->LateRefresh();  // back within bounds before the host is told where the field is
}

void ScreenKeyboard::ReleaseScroll() {
    // The content settles back within its own bounds at the view's next refresh.
    if (ScrollRect* scroll = scroll_.Get()) scroll->coveredBottom = 0;
    scroll_ = nullptr;
}

void ScreenKeyboard::Follow(InputField* focused) {
    HostServices& host = Engine::Get().application().host();
    if (!focused) {
        // A press on another field takes the focus away until its release: the keyboard waits for that.
        if (Engine::Get().input().pointerHeld()) return;
        if (shownAt_) host.HideKeyboard();
        shownAt_.reset();
        field_ = nullptr;
        ReleaseScroll();
        return;
    }
    if (field_.Get() != focused) {
        field_ = focused;
        ScrollAboveKeyboard(*focused);
    }
    Rect at = focused->transform().WorldRect();
    if (shownAt_ == at) return;
    shownAt_ = at;
    host.ShowKeyboard(at);
}

}  // namespace engine::ui
