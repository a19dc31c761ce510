/*
 * Shows one panel at a time on a shared popup card that grows open and shrinks shut. Instance
 * finds or creates the popup, Awake collects the panels and wires the buttons, and Show and Hide
 * switch panels at once but leave the card to a routine. isAnimating is the gate between those
 * routines: each waits for it, and the AnimManager's after-callback opens it again.
 */
#include "ui/CanvasPopup2.h"

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "ui/AnimManager.h"
#include "ui/AnimationTypes.h"

namespace quil::ui {

using animation::AnimationScaleType;

// Tries the cached reference, then a popup already present, then the template, so a copy is made
// only when no other is found. Returns null when the template or its component is absent, so
// callers must check.
CanvasPopup2* CanvasPopup2::Instance() {
    if (CanvasPopup2* cached = instance.Get()) return cached;
    auto& engine = engine::Engine::Get();
    if (auto* present = engine.FindObjectOfType<CanvasPopup2>(true)) {
        instance = present;
        return present;
    }
    engine::GameObject* prototype = LoadResStatic(kTemplate);
    if (!prototype) {
        engine::Log::Error(std::string("CanvasPopup2: no template ") + kTemplate);
        return nullptr;
    }
    engine::GameObject& copy = engine.Instantiate(*prototype);
    engine.DontDestroyOnLoad(copy);
    instance = copy.GetComponent<CanvasPopup2>();
    if (!instance) engine::Log::Error(std::string("CanvasPopup2: ") + kTemplate + " has no CanvasPopup2");
    return instance.Get();
}

void CanvasPopup2::Awake() {
    CustomBehaviour::Awake();
    if (!popup) popup = gameObject().Find("Popup");
    if (!animManager) animManager = gameObject().GetComponentInChildren<animation::AnimManager>(true);
    if (!popup) engine::Log::Warning("CanvasPopup2 on " + gameObject().Path() + ": no Popup child");

    panels.clear();
    // The button listeners may outlive this component, so they hold a reference that they test,
    // not a bare pointer.
    engine::Ref<CanvasPopup2> self(this);
    auto close = [self] {
        if (CanvasPopup2* owner = self.Get()) owner->Hide();
    };
    if (popup) {
        for (auto& child : popup->children()) {
            panels.emplace_back(child.get());
            if (auto* button = FindObject<engine::ui::Button>(kCloseButton, child.get()))
                button->onClick.AddListener(close);
        }
    }
    if (hideBtn) hideBtn->onClick.AddListener(close);

    for (auto& panel : panels)
        if (panel) panel->SetActive(false);
    // Zero height is where ScaleUpY begins, so the first Show does not flash a full-size card.
    if (popup) popup->transform().SetLocalScale({1, 0, 1});
    SetPopupVisible(false);
}

void CanvasPopup2::SetPopupVisible(bool visible) {
    if (popup) popup->SetActive(visible);
    if (hideBtn) hideBtn->gameObject().SetActive(visible);
}

bool CanvasPopup2::CanAnimate() const {
    const animation::AnimManager* manager = animManager.Get();
    return manager && manager->IsActiveAndEnabled();
}

void CanvasPopup2::Show(int index) {
    // Checked before anything is switched, so a bad index leaves the current panel showing.
    if (index < 0 || index >= static_cast<int>(panels.size())) {
        engine::Log::Warning("CanvasPopup2: no panel " + std::to_string(index) + " of " +
                             std::to_string(panels.size()));
        return;
    }
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i]) panels[i]->SetActive(static_cast<int>(i) == index);
    StartRoutine(Showing());
}

void CanvasPopup2::Hide() {
    for (auto& panel : panels)
        if (panel) panel->SetActive(false);
    StartRoutine(Hiding());
}

engine::Routine CanvasPopup2::Showing() {
    while (isAnimating) co_await engine::NextFrame{};
    isAnimating = true;
    // The card must be active before CanAnimate is asked, because a manager on or under an
    // inactive card would not count as active.
    SetPopupVisible(true);
    if (!CanAnimate()) {
        if (popup) popup->transform().SetLocalScale({1, 1, 1});
        // No scale runs on this path, so no callback would open the gate.
        isAnimating = false;
        co_return;
    }
    engine::Ref<CanvasPopup2> self(this);
    // Stored before StartScale, and needed on every show: the callback left by the last Hiding
    // would otherwise hide the card as soon as it had grown.
    animManager->SetScaleSetting(0, kShowDuration, [self] {
        if (CanvasPopup2* owner = self.Get()) owner->isAnimating = false;
    });
    animManager->StartScale(AnimationScaleType::ScaleUpY);
    co_await engine::NextFrame{};
}

engine::Routine CanvasPopup2::Hiding() {
    while (isAnimating) co_await engine::NextFrame{};
    // Already hidden: nothing would end a shrink of an inactive card, and the gate would stay shut.
    if (!popup || !popup->activeSelf() || !CanAnimate()) {
        if (popup) popup->transform().SetLocalScale({1, 0, 1});
        SetPopupVisible(false);
        co_return;
    }
    // Stays set after this routine ends; the callback below clears it when the shrink is over, and
    // only then is the card deactivated.
    isAnimating = true;
    engine::Ref<CanvasPopup2> self(this);
    animManager->SetScaleSetting(0, kHideDuration, [self] {
        if (CanvasPopup2* owner = self.Get()) {
            owner->isAnimating = false;
            owner->SetPopupVisible(false);
        }
    });
    animManager->StartScale(AnimationScaleType::ScaleDownY);
    co_await engine::NextFrame{};
}

}  // namespace quil::ui
