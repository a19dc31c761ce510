/*
 * Wires the click of the button on the same object to a zoom of the map that Start resolved.
 */
#include "tracking/maps/MapsZoomButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/map/MapView.h"

namespace korvane::main {

void MapsZoomButton::Start() {
    if (!map) map = gameObject().GetComponentInParent<platform::MapView>();
    if (!map) map = platform::MapView::Instance();
    auto* button = gameObject().GetComponent<engine::ui::Button>();
    // Without a button nothing is wired, though OnClick can still be called directly.
    if (!button) return;
    engine::Ref<MapsZoomButton> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void MapsZoomButton::OnClick() {
    if (map) map->ZoomBy(step);
}

}  // namespace korvane::main
