#pragma once
// A detail panel at the bottom of its own vertical scroll view. The scroll content "Area" carries a top
// margin of 87 % of the view's height, so scrolled to the top (collapsed) only the head of the panel
// "Area/Container" shows, and scrolled to the bottom (expanded) all of it does. An upward swipe that starts
// on the panel expands it, a downward one collapses it; swipes that start elsewhere change nothing.
// The expanded state is the scroll position itself, so there is no flag to fall out of step with it.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Transient.h"
#include "ui/CustomBehaviour.h"

namespace korvane::main {

class ExpandablePanel final : public quil::CustomBehaviour {
    ENGINE_COMPONENT(ExpandablePanel)
public:
    static constexpr float kCollapsedMargin = 0.87f;  // share of the view's height above the panel
    static constexpr float kPopUpShare = 0.65f;       // of the canvas height, for SetPopUpHeight

    engine::Ref<engine::ui::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> container;           // "Area/Container"
    engine::Ref<engine::GameObject> panelDetail;         // the same rectangle, where swipes must start
    engine::Ref<engine::GameObject> panelDetailContent;  // "Area/Container/Content"
    int paddingTop = 0;
    engine::Vector3 firstTouchPos{};  // zero while no swipe is recorded
    bool isSwiping = false;

    void Show();
    void Hide();
    // Limits the detail content to 65 % of the canvas height when the view is taller than that.
    void SetPopUpHeight();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine Starting();

    engine::ui::Transient<bool> startedOnPanel_;  // the recorded swipe began on the detail panel
};

}  // namespace korvane::main
