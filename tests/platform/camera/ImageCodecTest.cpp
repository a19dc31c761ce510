/*
 * Checks the picture codec by round trips on a two-colour picture made in memory. Halves builds
 * the source, EncodeJpeg or Png turns it into bytes, and DecodeImage brings it back under a limit
 * on the longer side. The tests then compare sizes and either sampled colours, because JPEG is
 * lossy, or the whole pixel buffer, because PNG is not. A last test feeds truncated, garbled and
 * empty input, which must come back as an error with a message.
 */
#include <gtest/gtest.h>

#include "platform/camera/ImageCodec.h"

using platform::Picture;

namespace camera_test {
namespace {

// Red on the left half, blue on the right, opaque: a wrong channel order or a mirrored copy shows.
Picture Halves(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    // The cast comes first so that the product is computed in size_t, not int. Four bytes per
    // pixel, rows packed without padding.
    picture.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Integer division puts the edge left of centre for odd widths: at width 7, columns 0
            // to 2 are red and 3 to 6 blue.
            bool left = x < width / 2;
            // 220 and 10 leave room for JPEG loss against the limits of 180 and 60 tested below.
            p[0] = left ? 220 : 10;
            p[1] = 20;
            p[2] = left ? 10 : 220;
            p[3] = 255;
        }
    return picture;
}

std::string Png(const Picture& picture) {
    auto png = platform::EncodePng(picture);
    EXPECT_TRUE(png.ok()) << png.error();
    // ASSERT macros need a void function, so a failed encode is recorded above and the caller goes
    // on with an empty string.
    return png.ok() ? png.value() : std::string();
}

// The pointer looks into the picture's own buffer, so the picture must outlive it; x and y are not
// range-checked.
const uint8_t* Pixel(const Picture& picture, int x, int y) {
    return &picture.rgba[(static_cast<size_t>(y) * picture.width + x) * 4];
}

TEST(ImageCodecTest, PicturesAreScaledToAtMost512OnTheLongerSide) {
    struct Case {
        const char* name;
        int width, height;
        bool png;
        int expectedWidth, expectedHeight;
    };
    // The longer side becomes 512 and the other follows in proportion, rounded: 600 * 512 / 1800 =
    // 170.67 gives 171. Pictures within the limit keep their size and are not enlarged.
    const std::vector<Case> cases = {
        {"wide camera photo", 2048, 1536, false, 512, 384},  {"tall PNG", 600, 1800, true, 171, 512},
        {"odd JPEG reduction", 1000, 1000, false, 512, 512}, {"already small", 400, 300, false, 400, 300},
        {"exactly 512", 512, 100, true, 512, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture source = Halves(c.width, c.height);
        std::string bytes;
        if (c.png) {
            bytes = Png(source);
        } else {
            auto jpeg = platform::EncodeJpeg(source, 90);
            ASSERT_TRUE(jpeg.ok()) << jpeg.error();
            bytes = jpeg.value();
        }
        auto loaded = platform::DecodeImage(bytes, 512);
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        const Picture& picture = loaded.value();
        EXPECT_EQ(picture.width, c.expectedWidth);
        EXPECT_EQ(picture.height, c.expectedHeight);
        ASSERT_EQ(picture.rgba.size(), static_cast<size_t>(picture.width) * picture.height * 4);

        // Encoded again as the camera does, it is a JPEG of the same size with red left and blue right.
        auto jpeg = platform::EncodeJpeg(picture);
        ASSERT_TRUE(jpeg.ok()) << jpeg.error();
        EXPECT_EQ(jpeg.value().substr(0, 3), "\xFF\xD8\xFF");
        // The limit of 10000 is above the sides in use here, so this decode does not scale and the
        // sizes can be compared directly.
        auto again = platform::DecodeImage(jpeg.value(), 10000);
        ASSERT_TRUE(again.ok()) << again.error();
        EXPECT_EQ(again.value().width, picture.width);
        EXPECT_EQ(again.value().height, picture.height);
        // Samples sit well away from the colour edge, where scaling and JPEG blend red and blue:
        // at width 512 the columns are 64 and 448, with the edge at 256.
        const uint8_t* left = Pixel(again.value(), picture.width / 8, picture.height / 2);
        const uint8_t* right = Pixel(again.value(), picture.width * 7 / 8, picture.height / 2);
        EXPECT_GT(left[0], 180);
        EXPECT_LT(left[2], 60);
        EXPECT_LT(right[0], 60);
        EXPECT_GT(right[2], 180);
    }
}

// PNG is lossless: what is encoded decodes to the same bytes, with or without transparency.
TEST(ImageCodecTest, PngKeepsEveryPixelAndTheAlphaWhereThereIsAny) {
    Picture opaque = Halves(7, 5);
    Picture translucent = opaque;
    // Byte 3 is the first pixel's alpha. Its colour stays 220, 20, 10, so a codec that drops
    // colour under full transparency fails the comparison.
    translucent.rgba[3] = 0;
    translucent.rgba[translucent.rgba.size() - 1] = 128;
    for (const Picture* source : {&opaque, &translucent}) {
        SCOPED_TRACE(source == &opaque ? "opaque" : "translucent");
        auto decoded = platform::DecodeImage(Png(*source), 512);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded.value().width, 7);
        EXPECT_EQ(decoded.value().height, 5);
        EXPECT_EQ(decoded.value().rgba, source->rgba);
    }
    Picture wrongSize = opaque;
    // One byte short, 139 instead of 7 * 5 * 4 = 140: the encoder has to check the buffer against
    // the stated size.
    wrongSize.rgba.pop_back();
    EXPECT_FALSE(platform::EncodePng(wrongSize).ok());
    EXPECT_FALSE(platform::EncodePng(Picture{}).ok());
}

TEST(ImageCodecTest, BadInputIsAnErrorNotACrash) {
    auto jpeg = platform::EncodeJpeg(Halves(64, 64));
    ASSERT_TRUE(jpeg.ok());
    std::string png = Png(Halves(64, 64));
    // The PNG cuts hit different stages. The signature and IHDR chunk take 33 bytes, so 30 ends
    // inside that header, while 40 keeps it whole and garbles the data from the next chunk's
    // header on.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"text", "hello, this is no picture"},
        {"JPEG header only", jpeg.value().substr(0, 20)},
        {"PNG header only", png.substr(0, 30)},
        {"PNG body garbled", png.substr(0, 40) + std::string(200, 'x')},
    };
    for (auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        auto decoded = platform::DecodeImage(bytes, 512);
        EXPECT_FALSE(decoded.ok());
        EXPECT_FALSE(decoded.error().empty());
    }
    EXPECT_FALSE(platform::LoadImageFile("/nonexistent/photo.jpg", 512).ok());
    EXPECT_FALSE(platform::EncodeJpeg(Picture{}).ok());
}

}  // namespace
}  // namespace camera_test
