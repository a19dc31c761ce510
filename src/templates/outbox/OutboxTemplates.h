#pragma once
// The outbox screen and the ways to it:
//   Scene:    "MenuOutbox"  Canvas (MenuOutbox)
//               Container/Viewport/Content   one card per waiting write
//               Empty                        shown while nothing waits
//   Template: "Prefabs/ListItem/ListItemOutbox" (one write: "Kind", "Summary", "State", "Error", "Time",
//             "Buttons/SendBtn", "Buttons/DiscardBtn")
//   PendingLink: the home screen's line "OutboxBtn" (OutboxCountLink) that counts them and opens the screen.
// Registering also tells sign-out how many writes would be left behind.

#include "engine/ui/Build.h"

namespace templates {

void RegisterOutboxTemplates();

namespace outbox {

// Adds the counting line "OutboxBtn" to a column.
void PendingLink(engine::ui::Node column);

}  // namespace outbox
}  // namespace templates
