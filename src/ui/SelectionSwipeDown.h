#pragma once
// Put on the option picker's grip (its handle and title): a swipe down that ends far enough below where it
// started closes the picker, as a sheet pulled down by its handle would.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"

namespace quil::ui {

class SelectionManager;

class SelectionSwipeDown final : public engine::Component, public engine::ui::IDragHandler {
    ENGINE_COMPONENT(SelectionSwipeDown)
public:
    // Canvas units downwards; a short slip of the finger is not a swipe.
    static constexpr float kCloseDistance = 160;

    void OnBeginDrag(const engine::ui::PointerEventData&) override {}
    void OnDrag(const engine::ui::PointerEventData&) override {}
    void OnEndDrag(const engine::ui::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    engine::Ref<SelectionManager> picker_;
};

}  // namespace quil::ui
