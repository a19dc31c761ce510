/*
 * Runs one panel's appearance and disappearance as routines on the panel itself, at the sheet
 * manager's call. Activation leads to OnEnable, which sets the sheet's title, so the title is
 * right on first opening and on return alike. Closing ends with the destruction of the panel's
 * object.
 */
#include "shell/panels/PopupSubMenuContent.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "shell/DataMenu.h"
#include "shell/MenuBehaviour.h"
#include "shell/panels/PopupSubMenuManager.h"
#include "ui/AnimManager.h"

namespace korvane::main {

void PopupSubMenuContent::Init() {
    if (!anim) anim = GetComponent<quil::animation::AnimManager>();
}

void PopupSubMenuContent::OnEnable() {
    std::string cached = DataMenu::Instance().GetDataCacheMenu(kTitleKey);
    if (!cached.empty()) title = cached;
    // A panel inside a sheet talks to that sheet; Instance, which may create one, is only the
    // fallback.
    PopupSubMenuManager* sheet = gameObject().GetComponentInParent<PopupSubMenuManager>();
    if (!sheet) sheet = PopupSubMenuManager::Instance();
    if (sheet) sheet->SetTitle(title);
}

void PopupSubMenuContent::Show(bool isPrevious) {
    Init();
    gameObject().SetActive(true);
    engine::RectTransform& rect = transform();
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    if (anim && !isPrevious) StartRoutine(Opening());
}

void PopupSubMenuContent::Hide() {
    Init();
    gameObject().SetActive(false);
}

void PopupSubMenuContent::Kill() {
    Init();
    // Without an animator nothing would run the callback that destroys the panel, and an inactive
    // panel has nothing to fade, so both go at once.
    if (!anim || !gameObject().activeInHierarchy()) {
        engine::Engine::Get().Destroy(gameObject());
        return;
    }
    StartRoutine(Closing());
}

void PopupSubMenuContent::ShowRetryPopup(const std::string& message, std::function<void()> retryCallback,
                                         bool keepPanel) {
    if (auto* screen = engine::Engine::Get().FindObjectOfType<MenuBehaviour>())
        screen->ShowRetryPopup(message, std::move(retryCallback), keepPanel);
}

engine::Routine PopupSubMenuContent::Opening() {
    engine::Ref<quil::animation::AnimManager> animation = anim;
    // With the pivot on the bottom edge, scaling Y moves only the top edge.
    animation->SetPivot({0.5f, 0});
    engine::Vector3 scale = transform().localScale();
    transform().SetLocalScale({scale.x, 0, scale.z});
    animation->SetScaleSetting(0, kOpenDuration);
    co_await animation->PlayScaleUpY();
}

engine::Routine PopupSubMenuContent::Closing() {
    engine::Ref<quil::animation::AnimManager> animation = anim;
    engine::Ref<engine::GameObject> object(&gameObject());
    // The object is destroyed when the fade ends, not when Kill returns; the Ref covers a panel
    // that has gone sooner.
    animation->SetOpacitySetting(0, kCloseDuration, [object] {
        if (engine::GameObject* panel = object.Get()) engine::Engine::Get().Destroy(*panel);
    });
    co_await animation->PlayDisappear();
}

}  // namespace korvane::main
