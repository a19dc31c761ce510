// Encoded image bytes as the app decodes them: by the window host (a map tile from a server or a tile file)
// and by the camera's image loader (a photo from the gallery or the camera's stand-in folder), which scales
// it down. Properties: decoding fails only with an error text; a decoded texture is 1 to 16384 pixels a
// side and holds four bytes per pixel; a loaded photo fits the side it was asked for and encodes as a JPEG
// that decodes to the same size.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/camera/ImageCodec.h"
#include "platform/camera/LoadTexture.h"

namespace {

constexpr int kMaxSide = 64;

void HostTexture(std::string_view bytes) {
    auto texture = platform::LoadTexture(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!texture) {
        FUZZ_CHECK(!texture.error().empty());
        return;
    }
    const engine::ui::Texture& t = *texture.value();
    FUZZ_CHECK(t.width >= 1 && t.width <= 16384 && t.height >= 1 && t.height <= 16384);
    FUZZ_CHECK(t.rgba.size() == static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4);
}

void Photo(std::string_view bytes) {
    auto picture = platform::DecodeImage(bytes, kMaxSide);
    if (!picture) {
        FUZZ_CHECK(!picture.error().empty());
        return;
    }
    const platform::Picture& p = picture.value();
    FUZZ_CHECK(p.width >= 1 && p.height >= 1 && std::max(p.width, p.height) <= kMaxSide);
    FUZZ_CHECK(p.rgba.size() == static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4);
    auto jpeg = platform::EncodeJpeg(p);
    FUZZ_CHECK(jpeg.ok());
    auto again = platform::DecodeImage(jpeg.value(), kMaxSide);
    FUZZ_CHECK(again.ok() && again.value().width == p.width && again.value().height == p.height);
}

}  // namespace

FUZZ_SET_UP() {
    // SDL keeps its error text in a buffer made on the first error, which would count as a leak.
    SDL_SetError("fuzz");
}

FUZZ_INPUT(input) {
    HostTexture(input);
    Photo(input);
}
