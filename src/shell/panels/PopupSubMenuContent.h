#pragma once
// The base of every sheet panel. A panel is always a fresh copy of its template made by the sheet (see
// PopupSubMenuManager): it grows up from its bottom edge when opened, is hidden at once when another panel
// opens over it, comes back at once when that one closes, and fades out when it is closed itself. Each time
// its object becomes active it puts its title in the sheet's title bar; panels with their own activation
// handling override OnEnable and call this one first.

#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/CustomBehaviour.h"

namespace quil::animation {
class AnimManager;
}

namespace korvane::main {

class PopupSubMenuContent : public quil::CustomBehaviour {
    ENGINE_COMPONENT(PopupSubMenuContent)
public:
    static constexpr const char* kTitleKey = "PopupSubMenuContent.title";
    static constexpr float kOpenDuration = 0.2f;
    static constexpr float kCloseDuration = 0.2f;

    std::string title;
    engine::Ref<quil::animation::AnimManager> anim;  // this object's own when unset

    virtual void Show(bool isPrevious);
    virtual void Hide();
    virtual void Kill();
    // The current screen's retry popup; its "Tutup" closes the top panel (asking first when it holds input),
    // or with `keepPanel` only the popup.
    virtual void ShowRetryPopup(const std::string& message, std::function<void()> retryCallback,
                                bool keepPanel = false);
    // Whether closing would lose what the user entered here; the sheet asks before it does.
    virtual bool HoldsInput() const { return false; }

    void Init();

protected:
    void OnEnable() override;

private:
    engine::Routine Opening();
    engine::Routine Closing();
};

}  // namespace korvane::main
