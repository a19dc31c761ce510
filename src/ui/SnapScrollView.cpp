/*
 * Init sizes the pages and works out childrenGap, from which PageX gives the row position that
 * shows a page. nearestChild is the shared target: OnDrag sets it from the distances to the snap
 * point, OnEndDrag jumps to it, and Update eases towards it and then moves it on. OnDrag and
 * OnEndDrag restart currentCountDown, so auto-advance waits a full countDown after the last of
 * them. Update does nothing until Init has succeeded, and again after ResetPanelSnap.
 */
#include "ui/SnapScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

namespace quil::ui {

void SnapScrollView::Awake() {
    if (!panelSnap) panelSnap = gameObject().Find("PanelSnap");
    if (!snapPoint) snapPoint = gameObject().Find("SnapPoint");
    if (!panelSnap) engine::Log::Warning("SnapScrollView on " + gameObject().Path() + ": no PanelSnap");
    parentHeight = transform().rect().height;
}

void SnapScrollView::Init() {
    // Cleared first, so that the early return without a row leaves auto-advance off.
    initialized = false;
    currentCountDown = countDown;
    engine::GameObject* row = panelSnap.Get();
    if (!row) {
        engine::Log::Warning("SnapScrollView on " + gameObject().Path() + ": Init without PanelSnap");
        return;
    }
    childrenDistance.assign(row->childCount(), 0);
    panelSnapStartPosX = row->transform().anchoredPosition().x;
    auto* layout = row->GetComponent<engine::ui::HorizontalLayoutGroup>();
    childSpacing = layout ? layout->spacing() : 0;
    childWidth = transform().rect().width;
    parentHeight = row->transform().rect().height;
    children.clear();
    for (const auto& page : row->children()) {
        // A page 400 wide in a view 800 wide, with a row 600 high, becomes 800 by 1200.
        float pageWidth = page->transform().rect().width;
        // A page without width keeps the row's height rather than dividing by zero.
        childHeight = pageWidth > 0 ? parentHeight * (childWidth / pageWidth) : parentHeight;
        page->transform().SetSizeWithCurrentAnchors(engine::Axis::Horizontal, childWidth);
        page->transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, childHeight);
        children.emplace_back(page.get());
    }
    // Pages destroyed by ResetPanelSnap can still be in the row with their destruction pending;
    // they must not count as pages.
    DropDestroyedPages();
    row->transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, childHeight);
    if (auto* element = GetComponent<engine::ui::LayoutElement>()) {
        element->SetMinHeight(childHeight);
        element->SetPreferredHeight(childHeight);
    }
    // Width 800 and spacing 20 make a gap of 820, so PageX(2) is the start position minus 1640.
    childrenGap = children.empty() ? 0 : children.front()->transform().rect().width + childSpacing;
    row->transform().SetAnchoredPosition({0, 0});
    initialized = true;
}

void SnapScrollView::ResetPanelSnap() {
    if (engine::GameObject* row = panelSnap.Get())
        for (const auto& page : row->children()) engine::Engine::Get().Destroy(*page);
    children.clear();
    childrenDistance.clear();
    nearestChild = 0;
    // The pages are gone: auto-advance waits for the next Init.
    initialized = false;
}

void SnapScrollView::DropDestroyedPages() {
    std::erase_if(children, [](const engine::Ref<engine::GameObject>& page) {
        return !page || page->IsDestroyPending();
    });
    // Grows the distances but never shrinks them, so they can outnumber the pages; OnDrag
    // therefore searches only the first children.size() entries.
    if (childrenDistance.size() < children.size()) childrenDistance.resize(children.size(), 0);
    if (nearestChild >= static_cast<int>(children.size())) nearestChild = 0;
}

void SnapScrollView::Update() {
    if (!autoSlide || !initialized) return;
    engine::GameObject* row = panelSnap.Get();
    if (!row) return;
    const engine::Time& clock = engine::Engine::Get().time();
    if (currentCountDown > 0) {
        currentCountDown -= clock.deltaTime;
    } else {
        DropDestroyedPages();
        if (!children.empty()) {
            float targetX = PageX(nearestChild);
            engine::Vector2 from = row->transform().anchoredPosition();
            // At slideSpeed 20 a frame of 0.016 s covers 0.32 of the remaining distance. The
            // countdown above runs on deltaTime instead.
            float share = engine::Clamp01(slideSpeed * clock.unscaledDeltaTime);
            engine::Vector2 to{engine::Lerp(from.x, targetX, share), engine::Lerp(from.y, 0.0f, share)};
            row->transform().SetAnchoredPosition(to);
            if (std::fabs(to.x - targetX) < kArrivalDistance) {
                // The target advances on arrival, before the countdown, so during the rest
                // nearestChild already names the next page.
                nearestChild = (nearestChild + 1) % static_cast<int>(children.size());
                currentCountDown = countDown;
            }
        }
    }
    row->transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, parentHeight);
}

void SnapScrollView::OnDrag(const engine::ui::PointerEventData&) {
    currentCountDown = countDown;
    DropDestroyedPages();
    engine::GameObject* point = snapPoint.Get();
    // On an empty range min_element would return the end, which must not be dereferenced.
    if (!point || children.empty()) return;
    float pointX = point->transform().position().x;
    for (size_t i = 0; i < children.size(); ++i)
        childrenDistance[i] = std::fabs(pointX - children[i]->transform().position().x);
    float nearest = *std::min_element(
        childrenDistance.begin(), childrenDistance.begin() + static_cast<std::ptrdiff_t>(children.size()));
    // Of two equally near pages the later one wins.
    for (size_t i = 0; i < children.size(); ++i)
        if (childrenDistance[i] == nearest) nearestChild = static_cast<int>(i);
}

void SnapScrollView::OnEndDrag(const engine::ui::PointerEventData&) {
    currentCountDown = countDown;
    if (engine::GameObject* row = panelSnap.Get())
        row->transform().SetAnchoredPosition({PageX(nearestChild), 0});
}

}  // namespace quil::ui
