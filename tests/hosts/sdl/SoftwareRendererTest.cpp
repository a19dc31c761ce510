/*
 * Draws hand-made lists of quads and text into a small in-memory frame and compares single pixels
 * with the colours they should have. Each test builds its shapes, passes them to Render in
 * back-to-front order and reads the result with ScreenPixel, which counts y from the bottom as the
 * quads do. Solid and Quarters make their textures in code, so no image files are needed. Near
 * allows for rounding where colours are blended or filtered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "hosts/sdl/SoftwareRenderer.h"
#include "hosts/sdl/SurfacePixels.h"

using namespace sdl_test;
using engine::Color;
using engine::Rect;
using engine::ui::DrawItem;
using engine::ui::DrawList;
using engine::ui::DrawQuad;

namespace {

// An 8x8 texture whose quarters are red (top-left), green (top-right), blue (bottom-left) and black.
std::shared_ptr<engine::ui::Texture> Quarters() {
    // Row 0 is the top of the image, so y below 4 is the upper half. Alpha is 255 throughout, and
    // the bottom-right quarter meets none of the three colour conditions, which leaves it black.
    auto texture = std::make_shared<engine::ui::Texture>();
    texture->width = texture->height = 8;
    texture->rgba.resize(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &texture->rgba[(y * 8 + x) * 4];
            bool right = x >= 4, bottom = y >= 4;
            p[0] = !right && !bottom ? 255 : 0;
            p[1] = right && !bottom ? 255 : 0;
            p[2] = !right && bottom ? 255 : 0;
            p[3] = 255;
        }
    return texture;
}

std::shared_ptr<engine::ui::Texture> Solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a, int side = 4) {
    auto texture = std::make_shared<engine::ui::Texture>();
    texture->width = texture->height = side;
    for (int i = 0; i < side * side; ++i) texture->rgba.insert(texture->rgba.end(), {r, g, b, a});
    return texture;
}

class SoftwareRendererTest : public ::testing::Test {
protected:
    hosts::SoftwareRenderer renderer{200, 100};
};

TEST_F(SoftwareRendererTest, FlatQuadCoversExactlyItsPixelsCountedFromTheBottom) {
    renderer.Render(ListOf({Quad({10, 10, 40, 20}, kRedColor)}));
    // Inside: x 10..49, y 10..29 from the bottom.
    for (auto [x, y] : {std::pair{10, 10}, {49, 10}, {10, 29}, {49, 29}, {30, 20}})
        EXPECT_EQ(ScreenPixel(renderer, x, y), kRed) << x << "," << y;
    // Pixels just outside each edge must stay white. (30, 79) is where (30, 20) would land if y
    // were counted from the top: 100 - 1 - 20 = 79.
    for (auto [x, y] : {std::pair{9, 20}, {50, 20}, {30, 9}, {30, 30}, {30, 79}})
        EXPECT_EQ(ScreenPixel(renderer, x, y), kWhite) << x << "," << y;
    // Surface row 0 is the top of the screen.
    EXPECT_EQ(PixelAtRow(renderer.surface(), 30, 100 - 1 - 20), kRed);
}

TEST_F(SoftwareRendererTest, ClearColourFillsTheFrame) {
    renderer.Render(ListOf({}, Color::FromBytes(10, 20, 30)));
    EXPECT_EQ(ScreenPixel(renderer, 0, 0), (Rgb{10, 20, 30}));
    EXPECT_EQ(ScreenPixel(renderer, 199, 99), (Rgb{10, 20, 30}));
}

TEST_F(SoftwareRendererTest, TranslucentShapesBlendOverWhatIsBelow) {
    struct Case {
        const char* name;
        DrawQuad quad;
        Rgb expected;
    };
    DrawQuad textured = Quad({0, 0, 100, 100}, {1, 1, 1, 1});
    // Alpha 128 is about 0.502, so the white below keeps 255 * 0.498 = 127 in red and green while
    // blue stays at 255.
    textured.texture = Solid(0, 0, 255, 128);  // half-transparent blue texels
    DrawQuad tinted = Quad({0, 0, 100, 100}, {1, 1, 1, 0.5f});
    tinted.texture = Solid(0, 0, 0, 255);  // opaque black texels, faded by the colour
    DrawQuad roundedHalf = Quad({0, 0, 100, 100}, {0, 0, 0, 0.5f});
    roundedHalf.cornerRadius = 20;
    DrawQuad turned;  // a diamond through SDL's triangle path
    // The corners lie 90 from the centre (50, 50), so the shape covers that pixel and ends at x
    // 140, short of the control pixel at x 150.
    turned.corners[0] = {50, -40};
    turned.corners[1] = {-40, 50};
    turned.corners[2] = {50, 140};
    turned.corners[3] = {140, 50};
    turned.color = {1, 0, 0, 0.25f};
    const Case cases[] = {
        {"flat", Quad({0, 0, 100, 100}, {1, 0, 0, 0.5f}), {255, 128, 128}},
        {"texture alpha", textured, {127, 127, 255}},
        {"colour alpha on a texture", tinted, {128, 128, 128}},
        {"rounded", roundedHalf, {128, 128, 128}},
        {"rotated", turned, {255, 191, 191}},
    };
    for (const auto& c : cases) {
        renderer.Render(ListOf({Quad({0, 0, 200, 100}, {1, 1, 1, 1}), c.quad}));
        EXPECT_TRUE(Near(ScreenPixel(renderer, 50, 50), c.expected, 2))
            << c.name << ": " << ScreenPixel(renderer, 50, 50);
        EXPECT_EQ(ScreenPixel(renderer, 150, 50), kWhite) << c.name;
    }
}

TEST_F(SoftwareRendererTest, ClipRectKeepsEachItemInsideIt) {
    DrawQuad image = Quad({0, 0, 200, 100}, {1, 1, 1, 1});
    image.texture = Solid(255, 0, 0, 255);
    // Forty wide letters at size 40 start left of the clip and run past its right edge, so both
    // sides have something to cut off.
    engine::ui::DrawText text{{0, 35}, std::string(40, 'W'), 40, engine::ui::FontStyle::Bold, kRedColor};
    const Shape shapes[] = {Quad({0, 0, 200, 100}, kRedColor), image, text};
    const Rect clip{20, 30, 40, 20};  // x 20..59, y 30..49 from the bottom
    for (const auto& shape : shapes) {
        DrawItem item = Clipped(shape, clip);
        renderer.Render(ListOf(item));
        int inside = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                bool drawn = ScreenPixel(renderer, x, y) != kWhite;
                // The pixel's centre is tested, so no pixel sits on the clip's edge: column 59 is
                // at 59.5, inside, and column 60 at 60.5, outside.
                if (clip.Contains({x + 0.5f, y + 0.5f}))
                    inside += drawn;
                else
                    ASSERT_FALSE(drawn) << "item " << item.shape.index() << " at " << x << "," << y;
            }
        // Without this a renderer that drew nothing would pass. The bound is low against the
        // clip's 800 pixels because text covers only part of it.
        EXPECT_GT(inside, 40) << "item " << item.shape.index();
    }
}

TEST_F(SoftwareRendererTest, TextTakesItsColourAndAlpha) {
    for (float alpha : {1.0f, 0.5f}) {
        engine::ui::DrawText text{{10, 20}, "HHH", 60, engine::ui::FontStyle::Bold, {1, 0, 0, alpha}};
        renderer.Render(ListOf({text}));
        // Red over white leaves red at 255 and lowers green and blue together, down to 255 * (1 -
        // alpha): 0 at alpha 1 and 127.5 at alpha 0.5.
        int darkestGreen = 255;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                Rgb p = ScreenPixel(renderer, x, y);
                ASSERT_EQ(p.r, 255) << "red text over white keeps full red";
                ASSERT_EQ(p.g, p.b);
                darkestGreen = std::min(darkestGreen, p.g);
            }
        // The stems of a bold H are solid, so the darkest pixel shows the colour at full coverage.
        EXPECT_NEAR(darkestGreen, 255 * (1 - alpha), 2) << "alpha " << alpha;
    }
}

TEST_F(SoftwareRendererTest, VeryLongRunDrawsWhatFitsOnScreen) {
    engine::ui::DrawText text{
        {0, 40}, std::string(200000, 'W'), 40, engine::ui::FontStyle::Normal, kRedColor};
    renderer.Render(ListOf({text}));
    bool inkAtRightEdge = false;
    // Ink anywhere in the next-to-last column will do, since the rows that a letter's strokes
    // cross there depend on the font.
    for (int y = 30; y < 80; ++y) inkAtRightEdge |= ScreenPixel(renderer, 198, y) != kWhite;
    EXPECT_TRUE(inkAtRightEdge);
}

TEST_F(SoftwareRendererTest, ItemsOfEveryKindDrawBackToFront) {
    engine::ui::DrawText text{{0, 30}, std::string(30, 'M'), 48, engine::ui::FontStyle::Bold, {0, 0, 0, 1}};
    DrawQuad cover = Quad({0, 0, 100, 100}, {1, 1, 1, 1});
    cover.texture = Solid(0, 255, 0, 255);
    // List order is depth order: the cover hides the text for x 0 to 99, and from x 100 on the
    // text shows over the red.
    renderer.Render(ListOf({Quad({0, 0, 200, 100}, kRedColor), text, cover}));
    bool inkOnRed = false;
    for (int y = 0; y < 100; ++y) {
        ASSERT_EQ(ScreenPixel(renderer, 50, y), (Rgb{0, 255, 0}))
            << "the later image hides the text, row " << y;
        for (int x = 100; x < 200; ++x) {
            Rgb p = ScreenPixel(renderer, x, y);
            ASSERT_EQ(p.g, 0) << "text blends over the red below it, not over the cleared frame";
            inkOnRed |= p.r < 128;
        }
    }
    EXPECT_TRUE(inkOnRed);
}

TEST_F(SoftwareRendererTest, ClipOutsideTheScreenHidesTheItem) {
    // The clip begins at x 300, beyond the 200-pixel frame, so its overlap with the screen is
    // empty. Treating that as no clip would paint the whole frame red.
    DrawItem item{Quad({0, 0, 200, 100}, kRedColor), Rect{300, 0, 50, 50}};
    renderer.Render(ListOf(item));
    EXPECT_EQ(ScreenPixel(renderer, 100, 50), kWhite);
}

TEST_F(SoftwareRendererTest, RoundedCornersLeaveTheCornerPixelsAlone) {
    DrawQuad flat = Quad({20, 10, 120, 60}, kRedColor);
    flat.cornerRadius = 16;
    DrawQuad image = flat;
    image.color = {1, 1, 1, 1};
    image.texture = Solid(255, 0, 0, 255, 32);
    for (const DrawQuad& quad : {flat, image}) {
        renderer.Render(ListOf({quad}));
        const char* kind = quad.texture ? "image" : "flat";
        // The bottom-left arc is centred on (36, 26). Pixel (22, 12) has its middle 13.5 away in
        // both x and y, 19.1 in a straight line, which is outside the radius of 16.
        for (auto [x, y] : {std::pair{20, 10}, {139, 10}, {20, 69}, {139, 69}, {22, 12}})
            EXPECT_EQ(ScreenPixel(renderer, x, y), kWhite) << kind << " corner " << x << "," << y;
        // Straight edges and the middle are filled.
        for (auto [x, y] : {std::pair{80, 10}, {80, 69}, {20, 40}, {139, 40}, {80, 40}, {36, 26}})
            EXPECT_EQ(ScreenPixel(renderer, x, y), kRed) << kind << " inside " << x << "," << y;
        // On the arc the edge is blended, neither background nor full colour.
        Rgb arc = ScreenPixel(renderer, 24, 14);
        // Pixel (24, 14) lies about 16.3 from the arc's centre, so the edge crosses it. Red is
        // full in both the shape and the background, so it is green that shows the blend.
        EXPECT_GE(arc.r, 252) << kind;
        EXPECT_GT(arc.g, 0) << kind << " " << arc;
        EXPECT_LT(arc.g, 255) << kind << " " << arc;
    }
}

TEST_F(SoftwareRendererTest, RadiusLargerThanHalfTheSideMakesAPill) {
    DrawQuad pill = Quad({20, 20, 160, 40}, kRedColor);
    // A radius of 500 has to come down to 20, half of the shorter side, for the ends to be round
    // while the bottom edge at x 100 stays straight.
    pill.cornerRadius = 500;
    renderer.Render(ListOf({pill}));
    EXPECT_EQ(ScreenPixel(renderer, 20, 20), kWhite);
    EXPECT_TRUE(Near(ScreenPixel(renderer, 20, 40), kRed, 4)) << "the middle of the round end";
    EXPECT_EQ(ScreenPixel(renderer, 100, 20), kRed);
}

TEST_F(SoftwareRendererTest, TextureRowsAndCoordinatesKeepTheImageUpright) {
    struct Case {
        const char* name;
        DrawQuad quad;
        Rgb topLeft, topRight, bottomLeft;
    };
    DrawQuad upright = Quad({0, 0, 80, 80}, {1, 1, 1, 1});
    upright.texture = Quarters();
    DrawQuad rightHalf = upright;  // uv picks the right half: green above black
    // uv holds x, y, width and height as fractions of the texture: from 0.5 across, 0.5 wide, full
    // height.
    rightHalf.uv = {0.5f, 0, 0.5f, 1};
    DrawQuad turned = upright;  // the same corners listed half a turn round: the image upside down
    turned.corners[0] = upright.corners[2];
    turned.corners[1] = upright.corners[3];
    turned.corners[2] = upright.corners[0];
    turned.corners[3] = upright.corners[1];
    // Half a turn swaps opposite quarters: black comes to the top-left, blue to the top-right and
    // green to the bottom-left.
    const Case cases[] = {
        {"upright", upright, kRed, {0, 255, 0}, {0, 0, 255}},
        {"region", rightHalf, {0, 255, 0}, {0, 255, 0}, {0, 0, 0}},
        {"half turn", turned, {0, 0, 0}, {0, 0, 255}, {0, 255, 0}},
    };
    for (const auto& c : cases) {
        renderer.Render(ListOf({c.quad}));
        // The sampled points at 10 and 70 are well away from the seams at 40, where filtering
        // could mix two quarters.
        EXPECT_TRUE(Near(ScreenPixel(renderer, 10, 70), c.topLeft, 8))
            << c.name << ScreenPixel(renderer, 10, 70);
        EXPECT_TRUE(Near(ScreenPixel(renderer, 70, 70), c.topRight, 8))
            << c.name << ScreenPixel(renderer, 70, 70);
        EXPECT_TRUE(Near(ScreenPixel(renderer, 10, 10), c.bottomLeft, 8))
            << c.name << ScreenPixel(renderer, 10, 10);
    }
}

TEST_F(SoftwareRendererTest, ChangedTexturePixelsShowOnceTheVersionMoves) {
    auto texture = Solid(255, 0, 0, 255);
    DrawQuad quad = Quad({0, 0, 50, 50}, {1, 1, 1, 1});
    quad.texture = texture;
    DrawQuad turned = quad;  // the rotated path keeps its own copy of the texture
    // Starting the list one corner later turns the square by a quarter without changing the area
    // it covers, and in a single colour the turn can't be seen.
    std::rotate(std::begin(turned.corners), std::begin(turned.corners) + 1, std::end(turned.corners));
    for (auto& corner : turned.corners) corner.x += 100;
    renderer.Render(ListOf({quad, turned}));
    EXPECT_EQ(ScreenPixel(renderer, 25, 25), kRed);
    EXPECT_EQ(ScreenPixel(renderer, 125, 25), kRed);

    for (size_t i = 0; i < texture->rgba.size(); i += 4) texture->rgba[i] = 0, texture->rgba[i + 2] = 255;
    // The texture object and its size are unchanged, so the version is what marks the new pixels;
    // both quads have already been drawn with the red ones.
    texture->version++;
    renderer.Render(ListOf({quad, turned}));
    EXPECT_EQ(ScreenPixel(renderer, 25, 25), (Rgb{0, 0, 255}));
    EXPECT_EQ(ScreenPixel(renderer, 125, 25), (Rgb{0, 0, 255}));
}

TEST_F(SoftwareRendererTest, BrokenTexturesAndEmptyShapesDrawNothing) {
    auto broken = std::make_shared<engine::ui::Texture>();
    // The size promises 100 * 100 * 4 = 40000 bytes while rgba is empty, so reading by width and
    // height would run past its end.
    broken->width = 100;
    broken->height = 100;  // but no pixels
    DrawQuad quad = Quad({0, 0, 50, 50}, kRedColor);
    quad.texture = broken;
    DrawQuad degenerate = Quad({60, 10, 0, 30}, kRedColor);
    engine::ui::DrawText empty{{10, 10}, "", 30, engine::ui::FontStyle::Normal, kRedColor};
    engine::ui::DrawText noSize{{10, 10}, "Hello", 0, engine::ui::FontStyle::Normal, kRedColor};
    renderer.Render(ListOf({quad, degenerate, empty, noSize}));
    // A grid of each fifth pixel is enough: the 50 by 50 quad would span many of its points, and x
    // 60, where the zero-width quad stands, is on it.
    for (int x = 0; x < 200; x += 5)
        for (int y = 0; y < 100; y += 5) ASSERT_EQ(ScreenPixel(renderer, x, y), kWhite) << x << "," << y;
}

TEST_F(SoftwareRendererTest, ResizeGivesANewSurfaceThatDraws) {
    renderer.Resize(64, 300);
    ASSERT_EQ(renderer.surface()->w, 64);
    ASSERT_EQ(renderer.surface()->h, 300);
    // y 250 to 299 lies above the old height of 100, so these pixels exist only in the new
    // surface.
    DrawQuad image = Quad({0, 250, 64, 50}, {1, 1, 1, 1});
    image.texture = Solid(255, 0, 0, 255);
    renderer.Render(ListOf({image}));
    EXPECT_EQ(ScreenPixel(renderer, 32, 275), kRed);
    EXPECT_EQ(ScreenPixel(renderer, 32, 200), kWhite);
}

}  // namespace
