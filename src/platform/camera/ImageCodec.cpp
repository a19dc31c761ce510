/*
 * Turns encoded image bytes or an image file into an RGBA picture scaled to a side limit. The
 * first bytes choose the decoder, which may return more pixels than wanted; FitInside then works
 * out the final size and ScaleDown averages the pixels down to it. Failures travel back as error
 * results, and a file's decoding errors gain its path.
 */
#include "platform/camera/ImageCodec.h"

#include <algorithm>
#include <cmath>

#include "engine/AtomicFile.h"
#include "platform/camera/ImageDecoders.h"

namespace platform {
namespace {

bool StartsWith(std::string_view bytes, std::string_view magic) {
    return bytes.substr(0, magic.size()) == magic;
}

}  // namespace

PictureSize FitInside(int width, int height, int maxSide) {
    int longer = std::max(width, height);
    // A limit of zero or less means no limit here. Otherwise 4000x3000 with limit 1000 has scale
    // 0.25 and becomes 1000x750; a 5000x1 strip keeps height 1, where rounding alone would give 0.
    if (longer <= maxSide || maxSide <= 0) return {width, height};
    double scale = static_cast<double>(maxSide) / longer;
    auto side = [&](int value) { return std::max(1, static_cast<int>(std::lround(value * scale))); };
    return width >= height ? PictureSize{maxSide, side(height)} : PictureSize{side(width), maxSide};
}

Picture ScaleDown(const Picture& picture, PictureSize size) {
    if (size.width >= picture.width && size.height >= picture.height) return picture;
    Picture out;
    out.width = size.width;
    out.height = size.height;
    out.rgba.resize(static_cast<size_t>(size.width) * size.height * 4);
    for (int y = 0; y < size.height; ++y) {
        int y0 = static_cast<int>(static_cast<long long>(y) * picture.height / size.height);
        // Source rows from y0 up to but excluding y1 feed output row y, so 5 rows reduced to 2
        // split into 0-1 and 2-4. The minimum of one row keeps count above zero when only the
        // width shrinks.
        int y1 =
            std::max(y0 + 1, static_cast<int>(static_cast<long long>(y + 1) * picture.height / size.height));
        for (int x = 0; x < size.width; ++x) {
            int x0 = static_cast<int>(static_cast<long long>(x) * picture.width / size.width);
            int x1 = std::max(x0 + 1,
                              static_cast<int>(static_cast<long long>(x + 1) * picture.width / size.width));
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* row = &picture.rgba[(static_cast<size_t>(sy) * picture.width + x0) * 4];
                for (int sx = x0; sx < x1; ++sx, row += 4)
                    for (int c = 0; c < 4; ++c) sum[c] += row[c];
            }
            uint32_t count = static_cast<uint32_t>((x1 - x0) * (y1 - y0));
            uint8_t* dst = &out.rgba[(static_cast<size_t>(y) * size.width + x) * 4];
            // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 3, not 2.
            for (int c = 0; c < 4; ++c) dst[c] = static_cast<uint8_t>((sum[c] + count / 2) / count);
        }
    }
    return out;
}

engine::Result<Picture> DecodeImage(std::string_view bytes, int maxSide) {
    // This error stands when neither signature matches, which includes empty input.
    engine::Result<Picture> decoded = engine::Error{"not a JPEG or PNG image"};
    if (StartsWith(bytes, "\xFF\xD8\xFF"))
        decoded = DecodeJpeg(bytes, maxSide);
    else if (StartsWith(bytes, "\x89PNG\r\n\x1A\n"))
        decoded = DecodePng(bytes);
    if (!decoded) return decoded;
    const Picture& picture = decoded.value();
    return ScaleDown(picture, FitInside(picture.width, picture.height, maxSide));
}

engine::Result<Picture> LoadImageFile(const std::string& path, int maxSide) {
    auto bytes = engine::ReadWholeFile(path);
    if (!bytes) return engine::Error{bytes.error()};
    auto picture = DecodeImage(bytes.value(), maxSide);
    if (!picture) return engine::Error{path + ": " + picture.error()};
    return picture;
}

}  // namespace platform
