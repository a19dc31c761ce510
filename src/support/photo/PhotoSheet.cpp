/*
 * Slides the panel and keeps the background button and isShowUp in step with it. One routine runs
 * at a time: SlideIn and SlideOut each stop the previous one, so the latest call wins and an
 * interrupted slide-out never runs its `after`.
 */
#include "support/photo/PhotoSheet.h"

#include "support/photo/PhotoSheetBackKey.h"

namespace korvane::main {
namespace {

// Both positions share x and z, so the panel moves only vertically.
constexpr engine::Vector3 kShown{0.5f, 0, 0};
constexpr engine::Vector3 kHidden{0.5f, -0.8f, 0};

}  // namespace

void PhotoSheet::Awake() {
    CustomBehaviour::Awake();
    if (!animManager)
        if (auto* panel = gameObject().Find("PanelPopup"))
            animManager = panel->GetComponent<quil::animation::AnimManager>();
    if (!outsidePopupBtn)
        if (auto* background = gameObject().Find("Background"))
            outsidePopupBtn = background->GetComponent<engine::ui::Button>();
}

void PhotoSheet::Start() {
    CustomBehaviour::Start();
    PhotoSheetBackKey::Install();
}

void PhotoSheet::SlideIn() {
    if (outsidePopupBtn) outsidePopupBtn->gameObject().SetActive(true);
    // A slide-out still waiting would otherwise switch the background off and clear isShowUp under
    // the panel now coming in.
    if (slide_) StopRoutine(slide_);
    slide_ = StartRoutine(ShowingUp());
}

void PhotoSheet::SlideOut(std::function<void()> after) {
    if (slide_) StopRoutine(slide_);
    slide_ = StartRoutine(GoingAway(std::move(after)));
}

engine::Routine PhotoSheet::ShowingUp() {
    if (animManager) {
        animManager->SetSwingSetting(-1, kInDuration, kShown);
        animManager->StartMove(quil::animation::AnimationSwingType::BottomUp);
    }
    co_await engine::NextFrame();
    isShowUp = true;
}

engine::Routine PhotoSheet::GoingAway(std::function<void()> after) {
    if (animManager) {
        animManager->SetSwingSetting(-1, kOutDuration, kHidden);
        animManager->StartMove(quil::animation::AnimationSwingType::TopDown);
    }
    // The wait equals the slide's duration, so the background stays until the panel is out.
    // `after` comes last and already sees isShowUp as false.
    co_await engine::WaitSeconds(kOutDuration);
    if (outsidePopupBtn) outsidePopupBtn->gameObject().SetActive(false);
    isShowUp = false;
    if (after) after();
}

}  // namespace korvane::main
