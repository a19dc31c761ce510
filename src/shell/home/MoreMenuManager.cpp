#include "shell/home/MoreMenuManager.h"

#include "engine/Engine.h"
#include "shell/home/MenuManager.h"

namespace korvane::main {
namespace {

engine::Ref<MoreMenuManager> instance;

// Shares of the screen size for the panel's bottom-centre pivot: on the bottom edge, and a fifth of the
// screen height below it.
constexpr engine::Vector3 kShownShare{0.5f, 0, 0};
constexpr engine::Vector3 kHiddenShare{0.5f, -0.2f, 0};

}  // namespace

MoreMenuManager* MoreMenuManager::Instance() {
    if (!instance) instance = engine::Engine::Get().FindObjectOfType<MoreMenuManager>();
    return instance.Get();
}

void MoreMenuManager::Awake() {
    CustomBehaviour::Awake();
    if (showBtn) {
        engine::Ref<MoreMenuManager> self(this);
        showBtn->onClick.AddListener([self] {
            if (!self || !MenuManager::FrameAllowedNow()) return;
            if (self->isShow)
                self->SlideDown();
            else
                self->SlideUp();
        });
    }
    Toggle(false);
}

void MoreMenuManager::Toggle(bool status) {
    for (auto& object : hiddenOnShow)
        if (object) object->SetActive(!status);
    for (auto& object : displayedOnShow)
        if (object) object->SetActive(status);
}

void MoreMenuManager::SlideUp() {
    if (isShow) return;
    isShow = true;
    Slide(kUpDuration, kShownShare, true, quil::animation::AnimationSwingType::BottomUp);
}

void MoreMenuManager::SlideDown() {
    if (!isShow) return;
    isShow = false;
    Slide(kDownDuration, kHiddenShare, false, quil::animation::AnimationSwingType::TopDown);
}

void MoreMenuManager::Slide(float duration, engine::Vector3 destination, bool arrivedOpen,
                            quil::animation::AnimationSwingType type) {
    if (!animManager) return;
    // NOTE: two swings side by side would both arrive with the callback stored last, and the panel could
    // rest open while isShow is false; the running one is stopped instead.
    if (slide_) animManager->StopRoutine(slide_);
    engine::Ref<MoreMenuManager> self(this);
    animManager->SetSwingSetting(0, duration, destination, [self, arrivedOpen] {
        if (self) self->Toggle(arrivedOpen);
    });
    // With no delay StartMove would call Move at once; calling it here keeps the handle for stopping.
    animManager->swingType = type;
    slide_ = animManager->Move();
}

}  // namespace korvane::main
