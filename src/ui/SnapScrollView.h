#pragma once
// A horizontal page carousel. The pages are the children of "PanelSnap", laid out in a row by a horizontal
// layout; "SnapPoint" marks the spot whose horizontal position picks the nearest page while dragging.
// Releasing a drag jumps the row onto that page. With autoSlide the view rests countDown seconds on a page,
// then eases to the next (back to the first after the last), covering slideSpeed x the unscaled frame time
// of the remaining distance each frame. The screen that fills the row calls Init afterwards; deactivating
// the view destroys its pages.

#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"

namespace quil::ui {

class SnapScrollView final : public engine::Component, public engine::ui::IDragHandler {
    ENGINE_COMPONENT(SnapScrollView)
public:
    // Within this distance of its target the row counts as arrived.
    static constexpr float kArrivalDistance = 0.02f;

    engine::Ref<engine::GameObject> panelSnap;
    engine::Ref<engine::GameObject> snapPoint;
    std::vector<engine::Ref<engine::GameObject>> children;
    std::vector<float> childrenDistance;
    bool initialized = false;
    float parentHeight = 0;
    float childWidth = 0;
    float childHeight = 0;
    float panelSnapStartPosX = 0;
    float childSpacing = 0;
    float childrenGap = 0;
    int nearestChild = 0;
    bool autoSlide = false;
    float countDown = 0;  // seconds on each page
    float slideSpeed = 20;
    float currentCountDown = 0;

    // Sizes every page to the view's width, keeping its aspect ratio against the row's height, and puts
    // the row on its first position.
    void Init();
    // Destroys every page under panelSnap.
    void ResetPanelSnap();

    void OnBeginDrag(const engine::ui::PointerEventData&) override {}
    void OnDrag(const engine::ui::PointerEventData& data) override;
    void OnEndDrag(const engine::ui::PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override { ResetPanelSnap(); }

private:
    void DropDestroyedPages();
    float PageX(int index) const { return panelSnapStartPosX - childrenGap * static_cast<float>(index); }
};

}  // namespace quil::ui
