#pragma once
// The engine's host services in a window: the system clipboard, the desktop's URL opener and SDL's text
// input, which is the on-screen keyboard on a phone. Opened URLs are logged and recorded as well, since the
// desktop cannot tell whether anything opened them.

#include <string>

#include "engine/Application.h"
#include "hosts/sdl/Forward.h"

namespace hosts {

class SdlHostServices final : public engine::HostServices {
public:
    // `window` shows a screenWidth x screenHeight screen, scaled to fit; on a `phone` the keyboard covers it.
    SdlHostServices(SDL_Window* window, int screenWidth, int screenHeight, bool phone);

    void OpenURL(const std::string& url) override;
    void SetClipboard(const std::string& text) override;
    std::string GetClipboard() override;
    void ShowKeyboard(engine::Rect field) override;
    void HideKeyboard() override;

private:
    SDL_Window* window_;
    int screenWidth_;
    int screenHeight_;
};

}  // namespace hosts
