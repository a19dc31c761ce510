/*
 * Raises onClick on a click if IsInteractable() holds at that moment.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Click() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine::ui
