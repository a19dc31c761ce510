#include "tracking/maps/MapsLiveButton.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "tracking/maps/MenuMaps.h"

namespace korvane::main {

void MapsLiveButton::Start() {
    // The screen change itself waits for the end of the frame, so the order of the listeners does not matter.
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick.AddListener(MenuMaps::ForgetTrack);
}

}  // namespace korvane::main
