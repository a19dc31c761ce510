/*
 * Measures text by asking SDL_ttf about a face fetched from a shared FontLibrary. Each query
 * converts its size with FontLibrary::PixelSize, as SoftwareRenderer does when it draws, so
 * measured and drawn text use the same face. A face that cannot be had measures as 0 instead of
 * failing.
 */
#include "hosts/sdl/SdlFontMetrics.h"

#include <SDL2/SDL_ttf.h>

namespace hosts {

engine::Result<std::unique_ptr<SdlFontMetrics>> SdlFontMetrics::Create() {
    auto fonts = FontLibrary::Default();
    if (!fonts) return engine::Error{fonts.error()};
    return std::make_unique<SdlFontMetrics>(std::move(fonts.value()));
}

SdlFontMetrics::SdlFontMetrics(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

float SdlFontMetrics::Advance(std::string_view utf8, float size, engine::ui::FontStyle style) {
    if (utf8.empty()) return 0;
    TTF_Font* font = fonts_->Get(FontLibrary::PixelSize(size), style);
    if (!font) return 0;
    // A string_view need not end in a zero byte, so the text is copied first. The buffer is a
    // member to reuse its capacity, which also means two threads must not measure through one
    // object at once.
    scratch_.assign(utf8);
    int width = 0;
    // The run's width as SDL_ttf lays it out, which is the width of the surface it renders.
    if (TTF_SizeUTF8(font, scratch_.c_str(), &width, nullptr) != 0) return 0;
    return static_cast<float>(width);
}

float SdlFontMetrics::LineHeight(float size, engine::ui::FontStyle style) {
    TTF_Font* font = fonts_->Get(FontLibrary::PixelSize(size), style);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0;
}

float SdlFontMetrics::Ascent(float size, engine::ui::FontStyle style) {
    TTF_Font* font = fonts_->Get(FontLibrary::PixelSize(size), style);
    return font ? static_cast<float>(TTF_FontAscent(font)) : 0;
}

}  // namespace hosts
