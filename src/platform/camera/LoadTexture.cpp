#include "platform/camera/LoadTexture.h"

#include "platform/camera/ImageCodec.h"

namespace platform {

engine::Result<std::shared_ptr<engine::ui::Texture>> LoadTexture(std::span<const uint8_t> bytes) {
    constexpr int kMaxSide = 16384;
    // The camera's decoders, not the image library's loader: that one decoded first and checked the size
    // after (a 428-byte JPEG declaring 60165x11268 took gigabytes), and tried a dozen other formats on any
    // bytes that looked like one, leaking on a damaged SVG. These take PNG and JPEG only and refuse a
    // picture too large from its header.
    auto picture =
        platform::DecodeImage({reinterpret_cast<const char*>(bytes.data()), bytes.size()}, kMaxSide);
    if (!picture) return engine::Error{"cannot decode image: " + picture.error()};
    return std::make_shared<engine::ui::Texture>(std::move(picture.value()));
}

}  // namespace platform
