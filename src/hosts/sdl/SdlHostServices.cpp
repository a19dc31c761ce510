/*
 * Forwards URLs and clipboard text to SDL. The two overrides that send something out call the base
 * class first, so its part is done even when SDL fails, which only logs a warning.
 */
#include "hosts/sdl/SdlHostServices.h"

#include <SDL2/SDL.h>

#include "engine/Log.h"

namespace hosts {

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
    std::string result = text ? text : "";
    // SDL hands over ownership of the text, so it is freed here, after the copy; SDL_free accepts
    // null.
    SDL_free(text);
    return result;
}

}  // namespace hosts
