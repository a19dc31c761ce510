#pragma once
// Loading image files scaled to fit a maximum side, and JPEG and PNG encoding. Bad input is an error result,
// never a crash: the caller logs it and goes on without the picture.

#include <string>
#include <string_view>

#include "engine/Result.h"
#include "platform/camera/Picture.h"

namespace platform {

// JPEG or PNG (told apart by their first bytes), scaled down so that its longer side is at most `maxSide`
// pixels keeping the aspect ratio; a smaller picture is left as it is.
engine::Result<Picture> DecodeImage(std::string_view bytes, int maxSide);
engine::Result<Picture> LoadImageFile(const std::string& path, int maxSide);

// The picture as a baseline JPEG; the quality is the usual default of 75.
engine::Result<std::string> EncodeJpeg(const Picture& picture, int quality = 75);
// The picture as PNG, lossless; an opaque picture is written without its alpha channel.
engine::Result<std::string> EncodePng(const Picture& picture);

// The size that fits `width` x `height` into `maxSide` on the longer side, each at least 1.
struct PictureSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};
PictureSize FitInside(int width, int height, int maxSide);

// Area-averaged reduction to `size` (no larger than the picture).
Picture ScaleDown(const Picture& picture, PictureSize size);

}  // namespace platform
