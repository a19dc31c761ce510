/*
 * Each override that changes something calls the base class first, then asks SDL to do the real
 * work; a URL or clipboard failure is only logged, so callers carry on.
 */
#include "hosts/sdl/SdlHostServices.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/Log.h"
#include "hosts/sdl/ScreenView.h"

namespace hosts {

SdlHostServices::SdlHostServices(SDL_Window* window, int screenWidth, int screenHeight, bool phone)
    : window_(window), screenWidth_(screenWidth), screenHeight_(screenHeight) {
    // Set in the body because an inherited member cannot stand in the initialiser list.
    keyboardCoversScreen = phone;
}

void SdlHostServices::OpenURL(const std::string& url) {
    HostServices::OpenURL(url);
    engine::Log::Debug("opening URL: " + url);
    if (SDL_OpenURL(url.c_str()) != 0) engine::Log::Warning("cannot open URL " + url + ": " + SDL_GetError());
}

void SdlHostServices::SetClipboard(const std::string& text) {
    HostServices::SetClipboard(text);
    if (SDL_SetClipboardText(text.c_str()) != 0)
        engine::Log::Warning(std::string("cannot set the clipboard: ") + SDL_GetError());
}

std::string SdlHostServices::GetClipboard() {
    char* text = SDL_GetClipboardText();
    // A null result from SDL becomes an empty string; SDL_free accepts null, so both cases share
    // one path.
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void SdlHostServices::ShowKeyboard(engine::Rect field) {
    HostServices::ShowKeyboard(field);
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    // Fitted afresh on each call, so the field is placed correctly after the window has been
    // resized.
    ScreenView view =
        ScreenView::Fit(static_cast<float>(width), static_cast<float>(height), screenWidth_, screenHeight_);
    engine::Rect at = view.ToWindow(field);
    // Where the keyboard's candidates go; the keyboard keeps clear of it where the system can.
    SDL_Rect rect{static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y)),
                  static_cast<int>(std::ceil(at.width)), static_cast<int>(std::ceil(at.height))};
    SDL_SetTextInputRect(&rect);
    // Moving between fields only updates the rectangle; text input that is already active is not
    // started again.
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void SdlHostServices::HideKeyboard() {
    HostServices::HideKeyboard();
    SDL_StopTextInput();
}

}  // namespace hosts
