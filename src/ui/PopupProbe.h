#pragma once
// What the one popup shows, for the automation protocol and diagnostics: the host turns it into its own
// report without knowing the popup's classes.

#include <string>
#include <vector>

namespace quil::ui {

struct PopupSnapshot {
    bool shown = false;
    std::string title;
    std::string message;
    std::string notice;
    std::vector<std::string> buttons;  // labels, in order
};

// The popup manager among the loaded objects, read while it shows a popup; an empty snapshot otherwise.
PopupSnapshot ProbePopup();

}  // namespace quil::ui
