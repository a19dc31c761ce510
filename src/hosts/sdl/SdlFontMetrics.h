#pragma once
// Text measurement with the faces SoftwareRenderer draws, so that the interface breaks lines where the
// pixels end. Install it with engine::ui::FontMetrics::Set before building any text.

#include <memory>

#include "engine/Result.h"
#include "engine/ui/FontMetrics.h"
#include "hosts/sdl/FontLibrary.h"

namespace hosts {

class SdlFontMetrics final : public engine::ui::FontMetrics {
public:
    // Fails with a message naming the missing font file.
    static engine::Result<std::unique_ptr<SdlFontMetrics>> Create();
    explicit SdlFontMetrics(std::shared_ptr<FontLibrary> fonts);

    float Advance(std::string_view utf8, float size, engine::ui::FontStyle style) override;
    float LineHeight(float size, engine::ui::FontStyle style) override;
    float Ascent(float size, engine::ui::FontStyle style) override;

private:
    std::shared_ptr<FontLibrary> fonts_;
    std::string scratch_;  // SDL_ttf wants a terminated string
};

}  // namespace hosts
