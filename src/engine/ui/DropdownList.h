#pragma once
// Builds the open list of a Dropdown: a root with a top-most canvas holding a full-screen, invisible blocker
// (a tap on it closes the list) and, just below the dropdown (above it when there is no room below), a
// scrollable panel with one row per option. Rows copy the caption's font.

namespace engine {
class GameObject;
}

namespace engine::ui {

class Dropdown;

class DropdownList {
public:
    static GameObject& Build(Dropdown& owner);
};

}  // namespace engine::ui
