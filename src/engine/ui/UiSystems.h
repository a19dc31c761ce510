#pragma once
// The interface run time. Canvases (screen-overlay roots) hold trees of RectTransforms with graphics (Image,
// Text) drawn in hierarchy order, later siblings on top, and widgets built from them (Button, Toggle,
// InputField, Dropdown, ScrollRect). Two systems run it each frame: the EventSystem turns the frame's
// pointer and keyboard input into clicks, drags, scrolls and typing before the components update, and the
// LayoutSystem recomputes marked layouts after them. After the frame the host asks BuildDrawList for what to
// draw. Text is measured through FontMetrics::Current(), so layout and pixels agree.

namespace engine {
class Engine;
}

namespace engine::ui {

// Adds the LayoutSystem and the EventSystem once; the layout runs first in LateUpdate so that scroll views
// are kept in bounds against the layout of the same frame.
void InstallUi(Engine& engine);

}  // namespace engine::ui
