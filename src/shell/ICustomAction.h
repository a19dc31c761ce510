#pragma once

namespace korvane::main {

// Back-button hooks a screen may answer; the screen base answers true and does nothing.
class ICustomAction {
public:
    virtual ~ICustomAction() = default;
    virtual bool UseRootBackButtonAction() = 0;
    virtual bool CustomBackButtonAction() = 0;
};

}  // namespace korvane::main
