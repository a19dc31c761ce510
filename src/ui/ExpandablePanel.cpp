#include "ui/ExpandablePanel.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace korvane::main {

void ExpandablePanel::Awake() {
    quil::CustomBehaviour::Awake();
    if (!scrollRect) scrollRect = GetComponent<engine::ui::ScrollRect>();
    if (!container) container = gameObject().Find("Area/Container");
    if (!panelDetail) panelDetail = container;
    if (!panelDetailContent) panelDetailContent = gameObject().Find("Area/Container/Content");
    if (!scrollRect || !container)
        engine::Log::Warning("ExpandablePanel on " + gameObject().Path() +
                             ": no scroll view or Area/Container");
    firstTouchPos = {};
}

void ExpandablePanel::Start() { StartRoutine(Starting()); }

engine::Routine ExpandablePanel::Starting() {
    paddingTop = static_cast<int>(std::fabs(transform().rect().height * kCollapsedMargin));
    engine::Ref<engine::GameObject> area = gameObject().Find("Area");
    if (area) {
        if (auto* layout = area->GetComponent<engine::ui::VerticalLayoutGroup>()) {
            engine::ui::RectOffset padding = layout->padding();
            padding.top = paddingTop;
            layout->SetPadding(padding);
        }
        co_await FixingVerticalLayout(area, true, 0.001f);
    }
    if (panelDetailContent) co_await FixingVerticalLayout(panelDetailContent, true, 0.001f);
    Hide();
}

void ExpandablePanel::Show() {
    if (engine::ui::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(0);
}

void ExpandablePanel::Hide() {
    if (engine::ui::ScrollRect* scroll = scrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
}

// Sampled every frame: the engine hands over one pointer state per frame, so no release between two
// presses can go unseen and two quick swipes are judged one by one.
void ExpandablePanel::Update() {
    const engine::Input& input = engine::Engine::Get().input();
    if (input.pointerHeld()) {
        if (!isSwiping) {
            engine::Vector2 at = input.pointerPosition();
            firstTouchPos = {at.x, at.y, 0};
            isSwiping = true;
            // Judged where the panel is at the touch: the scroll view drags it along with the finger, so by
            // the release a downward swipe may have carried it away from its own start.
            engine::GameObject* panel = panelDetail.Get();
            startedOnPanel_ = panel && panel->transform().WorldRect().Contains(at);
        }
        return;
    }
    if (!isSwiping) return;
    if (startedOnPanel_) {
        float releaseY = input.pointerPosition().y;
        if (releaseY > firstTouchPos.y)
            Show();
        else if (releaseY < firstTouchPos.y)
            Hide();
    }
    firstTouchPos = {};
    isSwiping = false;
    startedOnPanel_ = false;
}

void ExpandablePanel::OnDisable() {
    // A swipe cut short by deactivation must not be judged on the next activation.
    firstTouchPos = {};
    isSwiping = false;
    startedOnPanel_ = false;
    quil::CustomBehaviour::OnDisable();
}

void ExpandablePanel::SetPopUpHeight() {
    auto* canvas = engine::Engine::Get().FindObjectOfType<engine::ui::Canvas>();
    if (!canvas) return;
    float limit = kPopUpShare * canvas->transform().rect().height;
    if (transform().rect().height <= limit) return;
    engine::GameObject* content = panelDetailContent.Get();
    auto* element = content ? content->GetComponent<engine::ui::LayoutElement>() : nullptr;
    if (!element) {
        engine::Log::Warning("ExpandablePanel on " + gameObject().Path() + ": no layout element to limit");
        return;
    }
    element->SetPreferredHeight(limit);
    element->SetEnabled(true);
}

}  // namespace korvane::main
