#pragma once
// The two faces the interface uses (regular and bold), read once into memory and opened per pixel size on
// demand. SdlFontMetrics and SoftwareRenderer share one library, so measured and drawn text agree.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "engine/ui/FontMetrics.h"
#include "hosts/sdl/Forward.h"

namespace hosts {

class FontLibrary {
public:
    // Reads DejaVuSans.ttf and DejaVuSans-Bold.ttf from `directory`; a missing or unreadable face is an
    // error.
    static engine::Result<std::shared_ptr<FontLibrary>> Open(const std::string& directory);
    // The library of the directory in FIELDSALES_FONT_DIR, else Debian's DejaVu folder; shared while in use.
    static engine::Result<std::shared_ptr<FontLibrary>> Default();
    static std::string DefaultDirectory();

    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Both the metrics and the renderer round a size this way, so their pixels agree.
    static int PixelSize(float size);
    // The face at a pixel size, or nullptr when SDL_ttf cannot open it (logged). Valid until the next Get.
    TTF_Font* Get(int pixelSize, engine::ui::FontStyle style);

private:
    struct Sized {
        int pixelSize;
        engine::ui::FontStyle style;
        TTF_Font* font;
    };
    static constexpr size_t kMaxOpen = 32;
    static constexpr int kMaxPixelSize = 1000;

    FontLibrary() = default;
    TTF_Font* OpenSized(int pixelSize, engine::ui::FontStyle style);

    std::vector<uint8_t> faces_[2];  // regular, bold
    std::string paths_[2];
    std::list<Sized> open_;  // most recently used first
    bool initialised_ = false;
};

}  // namespace hosts
