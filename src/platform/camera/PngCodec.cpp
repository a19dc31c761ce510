/*
 * Reads and writes PNG in memory through libpng's simplified API. Decoding has two stages, header
 * then pixels, with the size limit checked in between. Encoding drops the alpha channel when the
 * whole picture is opaque, then runs the writer twice, first to learn the size and then to fill
 * the buffer.
 */
#include <png.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/camera/ImageCodec.h"
#include "platform/camera/ImageDecoders.h"

namespace platform {

engine::Result<Picture> DecodePng(std::string_view bytes) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return engine::Error{std::string("not a readable PNG: ") + image.message};
    if (static_cast<long long>(image.width) * image.height > kMaxDecodedPixels) {
        // After a successful header read the image holds libpng's state; leaving before the
        // finishing read means releasing it here.
        png_image_free(&image);
        return engine::Error{"the PNG is too large (" + std::to_string(image.width) + "x" +
                             std::to_string(image.height) + ")"};
    }
    // The format must be set before PNG_IMAGE_SIZE, which uses it to count four bytes per pixel.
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

engine::Result<std::string> EncodePng(const Picture& picture) {
    // Negative sides count as zero and so end in the error below.
    const size_t pixels = static_cast<size_t>(std::max(picture.width, 0)) * std::max(picture.height, 0);
    if (pixels == 0 || picture.rgba.size() != pixels * 4) return engine::Error{"no picture to encode"};
    bool opaque = true;
    // Alpha is each fourth byte, at 3, 7, 11 and so on; the first value other than 255 ends the
    // scan.
    for (size_t i = 3; i < picture.rgba.size() && opaque; i += 4) opaque = picture.rgba[i] == 255;
    // A screenshot or a map tile has no transparency: without the alpha channel its file is a quarter
    // smaller.
    std::vector<uint8_t> rgb;
    if (opaque) {
        rgb.reserve(pixels * 3);
        for (const uint8_t* pixel = picture.rgba.data(); pixel < picture.rgba.data() + picture.rgba.size();
             pixel += 4)
            rgb.insert(rgb.end(), pixel, pixel + 3);
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    const uint8_t* rows = opaque ? rgb.data() : picture.rgba.data();
    png_alloc_size_t size = 0;
    // With a null buffer libpng only stores the needed byte count in size. A row stride of 0 means
    // tightly packed rows.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows, 0, nullptr))
        return engine::Error{std::string("cannot encode the PNG: ") + image.message};
    std::string png(size, '\0');
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rows, 0, nullptr))
        return engine::Error{std::string("cannot encode the PNG: ") + image.message};
    png.resize(size);
    return png;
}

}  // namespace platform
