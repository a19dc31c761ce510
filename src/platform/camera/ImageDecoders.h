#pragma once
// The format decoders behind DecodeImage; each returns RGBA, top row first.

#include <string_view>

#include "engine/Result.h"
#include "platform/camera/Picture.h"

namespace platform {

// Pictures above this many pixels are refused before their pixels are decoded.
inline constexpr long long kMaxDecodedPixels = 32LL * 1024 * 1024;

// Decodes at the smallest of the codec's own reduced sizes whose longer side is still at least `maxSide`,
// which saves most of the work for camera-sized photos.
engine::Result<Picture> DecodeJpeg(std::string_view bytes, int maxSide);
engine::Result<Picture> DecodePng(std::string_view bytes);

}  // namespace platform
