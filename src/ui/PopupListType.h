#pragma once

namespace quil::ui {

// Where a popup's rows go; each member names a list-container template "Prefabs/List" + its name.
enum class PopupListType {
    None = 0,
    BottomHorizontal = 1,
    BottomVertical = 2,
    CenterHorizontal = 3,
    CenterVertical = 4
};

}  // namespace quil::ui
