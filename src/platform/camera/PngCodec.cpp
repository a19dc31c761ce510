/*
 * Decodes PNG bytes to RGBA with libpng's simplified API, in which one png_image carries the state
 * from the header read to the pixel read. The size limit is checked between the two, before the
 * pixel buffer is allocated.
 */
#include <png.h>

#include <cstring>

#include "platform/camera/ImageDecoders.h"

namespace platform {

engine::Result<Picture> DecodePng(std::string_view bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return engine::Error{std::string("not a readable PNG: ") + image.message};
    if (static_cast<long long>(image.width) * image.height > kMaxDecodedPixels) {
        png_image_free(&image);
        return engine::Error{"the PNG is too large (" + std::to_string(image.width) + "x" +
                             std::to_string(image.height) + ")"};
    }
    // The format must be set before PNG_IMAGE_SIZE, which derives the byte count from it, and
    // before the finishing read, which converts other colour layouts to it.
    image.format = PNG_FORMAT_RGBA;
    Picture picture;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) {
        std::string message = image.message;
        png_image_free(&image);
        return engine::Error{"cannot decode the PNG: " + message};
    }
    return picture;
}

}  // namespace platform
