/*
 * Covers pictures going out and coming in: PNG files saved by the software renderer, textures
 * decoded from PNG and JPEG, and the refusal of oversized, damaged or unsupported data. The inputs
 * are made on the spot by rendering, encoding or altering bytes, and files go into a folder that
 * is removed after each test. Several tests start from SaveFrame() and Read(), so a fault in
 * saving shows up in the loading tests too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "hosts/sdl/SoftwareRenderer.h"
#include "hosts/sdl/SurfacePixels.h"
#include "platform/camera/ImageCodec.h"
#include "platform/camera/LoadTexture.h"

using namespace sdl_test;

namespace {

class ImageIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep apart the folders of tests that run at the same time.
        dir = std::filesystem::temp_directory_path() /
              ("image-io-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // A 120x80 frame: white, with a red block at the top-left of the screen.
    std::string SaveFrame() {
        hosts::SoftwareRenderer renderer(120, 80);
        // Screen y counts up from the bottom, so a block from y 60 to 80 in an 80-high frame fills
        // the top 20 rows.
        renderer.Render(ListOf({Quad({0, 60, 30, 20}, kRedColor)}));
        std::string path = (dir / "frame.png").string();
        auto saved = renderer.SavePng(path);
        EXPECT_TRUE(saved) << saved.error();
        return path;
    }
    // Reads the raw bytes with no skipping of whitespace. A file that cannot be opened gives an
    // empty vector, so callers check the size or the decoding result.
    static std::vector<uint8_t> Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
    // A JPEG of one colour, encoded here so the test needs no fixture file.
    static std::vector<uint8_t> Jpeg(int width, int height, std::array<uint8_t, 4> rgba, int quality) {
        platform::Picture picture;
        picture.width = width;
        picture.height = height;
        for (int i = 0; i < width * height; ++i)
            picture.rgba.insert(picture.rgba.end(), rgba.begin(), rgba.end());
        auto jpeg = platform::EncodeJpeg(picture, quality);
        EXPECT_TRUE(jpeg) << jpeg.error();
        // A failed encoding is recorded above and gives empty bytes, so the calling test goes on
        // to fail at its own checks.
        return jpeg ? Bytes(jpeg.value()) : std::vector<uint8_t>{};
    }
    // A valid 1x1 BMP, which the library decodes.
    std::vector<uint8_t> Bmp() const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGB888);
        std::string path = (dir / "one.bmp").string();
        EXPECT_EQ(SDL_SaveBMP(surface, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(surface);
        // Loading the file back shows that it is intact, so a refusal by LoadTexture is about the
        // format and not a broken picture.
        SDL_Surface* decoded = SDL_LoadBMP(path.c_str());
        EXPECT_NE(decoded, nullptr) << "the library reads it";
        SDL_FreeSurface(decoded);
        return Read(path);
    }

    std::filesystem::path dir;
};

TEST_F(ImageIoTest, SavedPngIsAnOpaqueRgbPictureOfTheFrame) {
    auto bytes = Read(SaveFrame());
    // The colour type byte of the header chunk: 2 is RGB without alpha, as the window's pixels are.
    ASSERT_GT(bytes.size(), 25u);
    // Offset 25 follows the 8-byte signature, the chunk's length and type (4 each), width and
    // height (4 each) and the bit depth (1).
    EXPECT_EQ(bytes[25], 2);
    auto loaded = platform::DecodeImage(std::string(bytes.begin(), bytes.end()), 1000);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value().width, 120);
    EXPECT_EQ(loaded.value().height, 80);
}

TEST_F(ImageIoTest, SavingWhereNoFileCanBeMadeNamesThePath) {
    hosts::SoftwareRenderer renderer(10, 10);
    renderer.Render(ListOf({}));
    // The folder is never created, so the file cannot be opened and SavePng must return an error.
    std::string path = (dir / "missing-folder" / "shot.png").string();
    auto saved = renderer.SavePng(path);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find(path), std::string::npos) << saved.error();
}

TEST_F(ImageIoTest, LoadTextureDecodesAPngTopRowFirst) {
    auto bytes = Read(SaveFrame());
    auto texture = platform::LoadTexture(bytes);
    ASSERT_TRUE(texture) << texture.error();
    const auto& t = *texture.value();
    ASSERT_EQ(t.width, 120);
    ASSERT_EQ(t.height, 80);
    ASSERT_EQ(t.rgba.size(), 120u * 80 * 4);
    // Rows count from the top with four bytes per pixel, so (5, 5) starts at (5 * 120 + 5) * 4 =
    // 2420. The values are widened to int so that a mismatch prints as numbers.
    auto pixel = [&](int x, int row) {
        return std::vector<int>(&t.rgba[(row * 120 + x) * 4], &t.rgba[(row * 120 + x) * 4 + 4]);
    };
    EXPECT_EQ(pixel(5, 5), (std::vector<int>{255, 0, 0, 255})) << "the red block is at the top";
    // The block ends at row 20 and x = 30, so this point below it and the next one to its right
    // must be white.
    EXPECT_EQ(pixel(5, 75), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(pixel(100, 5), (std::vector<int>{255, 255, 255, 255}));
}

TEST_F(ImageIoTest, LoadTextureDecodesJpeg) {
    auto texture = platform::LoadTexture(Jpeg(32, 16, {0, 0, 255, 255}, 90));
    ASSERT_TRUE(texture) << texture.error();
    EXPECT_EQ(texture.value()->width, 32);
    EXPECT_EQ(texture.value()->height, 16);
    // JPEG is lossy, so the channels may be off by a few steps.
    EXPECT_NEAR(texture.value()->rgba[2], 255, 8);
    EXPECT_NEAR(texture.value()->rgba[0], 0, 8);
}

// A few hundred bytes may declare gigabytes of pixels; such a picture is refused before any is decoded.
TEST_F(ImageIoTest, AJpegDeclaringAHugeSizeIsRefusedFromItsHeader) {
    auto bytes = Jpeg(5, 3, {0, 0, 0, 255}, 70);
    const uint8_t sof[] = {0xFF, 0xC0};
    // These two bytes mark the baseline start-of-frame segment, which holds the picture's size.
    auto at = std::search(bytes.begin(), bytes.end(), std::begin(sof), std::end(sof));
    ASSERT_NE(at, bytes.end());
    // Height 11268 and width 60165, after the marker, its length and the sample precision.
    const uint8_t size[] = {0x2C, 0x04, 0xEB, 0x05};
    // Skips the marker (2 bytes), the segment length (2) and the precision (1), then overwrites
    // height and width, high byte first. The header now declares about 678 million pixels, or 2.7
    // GB at four bytes each, while the data is still that of a 5x3 picture.
    std::copy(std::begin(size), std::end(size), at + 5);
    auto texture = platform::LoadTexture(bytes);
    ASSERT_FALSE(texture);
    EXPECT_NE(texture.error().find("too large"), std::string::npos) << texture.error();
}

TEST_F(ImageIoTest, DamagedBytesAreAnErrorNotACrash) {
    auto png = Read(SaveFrame());
    std::vector<uint8_t> garbage(4096);
    // The bytes follow a fixed formula instead of a random source, so a failure can be repeated.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 7919 >> 3);
    std::vector<uint8_t> badBody = png;
    // The signature and header chunk take the first 33 bytes and stay intact, so the decoder
    // accepts the start and meets the damage only later.
    for (size_t i = 64; i < badBody.size(); ++i) badBody[i] ^= 0x5A;
    // The cut at 40 bytes keeps the whole header and 7 bytes of what follows, which is too little
    // to hold any pixels.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"garbage", garbage},
        {"png header only", std::vector<uint8_t>(png.begin(), png.begin() + 40)},
        {"png with a damaged body", badBody},
        // Formats the library knows but the app does not take, whatever their bytes.
        {"svg",
         Bytes(
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)")},
        {"damaged svg", Bytes("X<svg")},
        {"bmp", Bmp()},
    };
    for (const auto& [name, bytes] : cases) {
        auto texture = platform::LoadTexture(bytes);
        ASSERT_FALSE(texture) << name;
        // The error must also carry some text, not just signal failure.
        EXPECT_FALSE(texture.error().empty()) << name;
    }
}

}  // namespace
