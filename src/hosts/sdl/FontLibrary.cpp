/*
 * Open loads both faces and proves each one by opening it at 16 pixels; Get then serves sized
 * fonts from a list ordered by last use. The sized fonts read from the bytes in faces_, so those
 * buffers must stay unchanged while a font is open. Default shares one library among its current
 * users.
 */
#include "hosts/sdl/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/Log.h"

namespace hosts {
namespace {

constexpr const char* kFaceFiles[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

int Index(engine::ui::FontStyle style) { return style == engine::ui::FontStyle::Bold ? 1 : 0; }

engine::Result<std::vector<uint8_t>> ReadFace(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return engine::Error{"font file not found: " + path +
                             " (install fonts-dejavu-core or point FIELDSALES_FONT_DIR at a folder with it)"};
    in.seekg(0, std::ios::end);
    auto size = static_cast<std::streamoff>(in.tellg());
    // A failed tellg gives -1, which this catches along with an empty file, before the size is
    // used for the allocation.
    if (size <= 0) return engine::Error{"font file is empty: " + path};
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size))
        return engine::Error{"cannot read font " + path};
    return bytes;
}

}  // namespace

std::string FontLibrary::DefaultDirectory() {
    const char* dir = std::getenv("FIELDSALES_FONT_DIR");
    return dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
}

engine::Result<std::shared_ptr<FontLibrary>> FontLibrary::Open(const std::string& directory) {
    // The constructor is private, which rules out make_shared. From here an early return destroys
    // the library and so releases whatever was already opened.
    std::shared_ptr<FontLibrary> library(new FontLibrary());
    if (TTF_Init() != 0) return engine::Error{std::string("cannot start SDL_ttf: ") + TTF_GetError()};
    // Set only after TTF_Init succeeds, so the destructor's TTF_Quit pairs with a successful
    // start.
    library->initialised_ = true;
    for (int i = 0; i < 2; ++i) {
        library->paths_[i] = directory + "/" + kFaceFiles[i];
        auto bytes = ReadFace(library->paths_[i]);
        if (!bytes) return engine::Error{bytes.error()};
        library->faces_[i] = std::move(bytes.value());
        // A file that is there but is no font must fail here, not at the first string drawn.
        if (!library->Get(16, i ? engine::ui::FontStyle::Bold : engine::ui::FontStyle::Normal))
            return engine::Error{"cannot read font " + library->paths_[i] + ": " + TTF_GetError()};
    }
    return library;
}

engine::Result<std::shared_ptr<FontLibrary>> FontLibrary::Default() {
    // Weak, so the fonts close when the last user lets go, and a later call opens them again. A
    // failure is not remembered, so the next call retries.
    static std::weak_ptr<FontLibrary> shared;
    if (auto library = shared.lock()) return library;
    auto opened = Open(DefaultDirectory());
    if (opened) shared = opened.value();
    return opened;
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& sized : open_) TTF_CloseFont(sized.font);
    if (initialised_) TTF_Quit();
}

int FontLibrary::PixelSize(float size) {
    // Written as a negation so that NaN also gives 0, which Get answers with nullptr.
    if (!(size > 0)) return 0;
    // A small positive size stays drawable: 0.3 rounds to 0 and is raised to 1, while 15.5 becomes
    // 16.
    return std::clamp(static_cast<int>(std::lround(size)), 1, kMaxPixelSize);
}

TTF_Font* FontLibrary::Get(int pixelSize, engine::ui::FontStyle style) {
    if (pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    auto it = std::find_if(open_.begin(), open_.end(), [&](const Sized& sized) {
        return sized.pixelSize == pixelSize && sized.style == style;
    });
    if (it != open_.end()) {
        // Moving the node to the front keeps the list in order of use; splice leaves the iterator
        // valid for the return.
        open_.splice(open_.begin(), open_, it);
        return it->font;
    }
    TTF_Font* font = OpenSized(pixelSize, style);
    if (!font) return nullptr;
    // Room is made only after the new font has opened, so a failure costs no cached font. With 32
    // open, the one unused for longest is closed, which ends the validity of pointers to it.
    if (open_.size() >= kMaxOpen) {
        TTF_CloseFont(open_.back().font);
        open_.pop_back();
    }
    open_.push_front({pixelSize, style, font});
    return font;
}

TTF_Font* FontLibrary::OpenSized(int pixelSize, engine::ui::FontStyle style) {
    const auto& face = faces_[Index(style)];
    if (face.empty()) return nullptr;
    // The RWops only points into face_, which outlives every font opened from it; SDL_ttf frees the RWops.
    SDL_RWops* rw = SDL_RWFromConstMem(face.data(), static_cast<int>(face.size()));
    // At SDL_ttf's default 72 dpi a point is a pixel.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font)
        engine::Log::Error("cannot open font " + paths_[Index(style)] + " at " + std::to_string(pixelSize) +
                           " px: " + TTF_GetError());
    return font;
}

}  // namespace hosts
