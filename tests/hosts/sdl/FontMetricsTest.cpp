/*
 * Checks that SdlFontMetrics and SoftwareRenderer agree on text: what is measured for layout must
 * match what is drawn. Most tests draw black text on white, search the picture for ink and compare
 * its edges with the measured advance, ascent and line height. The last part opens font
 * directories with a missing or damaged file and checks the error text.
 */
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "hosts/sdl/FontLibrary.h"
#include "hosts/sdl/SdlFontMetrics.h"
#include "hosts/sdl/SoftwareRenderer.h"
#include "hosts/sdl/SurfacePixels.h"

using namespace sdl_test;
using engine::ui::FontStyle;

namespace {

class FontMetricsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = hosts::SdlFontMetrics::Create();
        ASSERT_TRUE(made) << made.error();
        metrics = std::move(made.value());
    }
    std::unique_ptr<hosts::SdlFontMetrics> metrics;
};

struct Ink {
    // The limits start reversed, so the first inked pixel sets all four. If nothing is drawn,
    // right stays -1, which callers use to notice an empty picture.
    int left = 1 << 30, right = -1, bottom = 1 << 30, top = -1;  // screen pixels, inclusive
};

// Any pixel that is not pure white counts, including the faint edges of smoothed glyphs. y grows
// upwards, so bottom is the smallest y.
Ink FindInk(const hosts::SoftwareRenderer& renderer) {
    Ink ink;
    for (int y = 0; y < renderer.height(); ++y)
        for (int x = 0; x < renderer.width(); ++x)
            if (ScreenPixel(renderer, x, y) != kWhite) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.bottom = std::min(ink.bottom, y);
                ink.top = std::max(ink.top, y);
            }
    return ink;
}

TEST_F(FontMetricsTest, DrawnTextStaysInTheBoxTheMetricsGive) {
    struct Case {
        const char* text;
        float size;
        FontStyle style;
    };
    const Case cases[] = {
        {"Hello world", 40, FontStyle::Normal}, {"Tj Wolf", 64, FontStyle::Normal},
        {"Hello world", 40, FontStyle::Bold},   {"Rp 125.000 / ORDER", 28.4f, FontStyle::Normal},
        {"gypsy jq", 52, FontStyle::Bold},      {"Ängström Œuvre", 33, FontStyle::Normal},
    };
    hosts::SoftwareRenderer renderer(700, 140);
    for (const auto& c : cases) {
        // Leaves room to the left for glyphs that reach back over the start, and below for
        // descenders.
        const engine::Vector2 baseline{20, 50};
        renderer.Render(ListOf({engine::ui::DrawText{baseline, c.text, c.size, c.style, {0, 0, 0, 1}}}));
        Ink ink = FindInk(renderer);
        float advance = metrics->Advance(c.text, c.size, c.style);
        float ascent = metrics->Ascent(c.size, c.style);
        // The line height covers the parts above and below the baseline, so taking off the ascent
        // leaves the room below.
        float descent = metrics->LineHeight(c.size, c.style) - ascent;
        ASSERT_GE(ink.right, 0) << c.text << ": nothing drawn";
        EXPECT_GE(ink.left, baseline.x - 0.05f * c.size) << c.text << ": only a bearing reaches left";
        EXPECT_LT(ink.right, baseline.x + advance + 1) << c.text;
        // The last glyph ends close to the run's width, so the width is the drawn one, not an estimate.
        EXPECT_GT(ink.right, baseline.x + advance - 0.2f * c.size) << c.text;
        EXPECT_LE(ink.top, baseline.y + ascent) << c.text;
        EXPECT_GE(ink.bottom, baseline.y - descent - 1) << c.text;
        EXPECT_GT(ink.top, baseline.y + 0.5f * ascent) << c.text << ": capitals reach up";
    }
}

TEST_F(FontMetricsTest, TallAccentsDoNotMoveTheBaseline) {
    hosts::SoftwareRenderer renderer(300, 140);
    for (float size : {12.0f, 40.0f}) {
        // The lowest ink under the "u" is its bottom, which sits on the baseline.
        auto bottomOfU = [&](const std::string& text) {
            renderer.Render(
                ListOf({engine::ui::DrawText{{10, 50}, text, size, FontStyle::Normal, {0, 0, 0, 1}}}));
            // Stops two pixels before the end of the "u", so ink from the accented letters after
            // it is not taken for its own.
            int right = 10 + static_cast<int>(metrics->Advance("u", size, FontStyle::Normal)) - 2;
            // Rows are searched from the bottom up, so the first hit is the lowest ink.
            for (int y = 0; y < renderer.height(); ++y)
                for (int x = 10; x < right; ++x)
                    if (ScreenPixel(renderer, x, y) != kWhite) return y;
            return -1;
        };
        int plain = bottomOfU("u");
        ASSERT_GE(plain, 0);
        // Accented capitals can make the rendered text taller; placing it by its top edge without
        // allowing for that would push the "u" down.
        EXPECT_EQ(bottomOfU("u\u1EA8\u01FA"), plain) << "size " << size;
    }
}

TEST_F(FontMetricsTest, GlyphsKeepTheirBearingAtThePenStart) {
    auto fonts = hosts::FontLibrary::Default();
    ASSERT_TRUE(fonts) << fonts.error();
    TTF_Font* font = fonts.value()->Get(80, FontStyle::Normal);
    hosts::SoftwareRenderer renderer(200, 140);
    for (const char* glyph : {"T", "j", "o", "W"}) {
        renderer.Render(ListOf({engine::ui::DrawText{{50, 40}, glyph, 80, FontStyle::Normal, {0, 0, 0, 1}}}));
        int minX, maxX, minY, maxY, advance;
        ASSERT_EQ(
            TTF_GlyphMetrics32(font, static_cast<Uint32>(glyph[0]), &minX, &maxX, &minY, &maxY, &advance), 0);
        // minX is the gap between the pen and the glyph's first ink, negative if it reaches back.
        // Cropping the glyph to its ink would put it at 50 whatever the gap.
        EXPECT_EQ(FindInk(renderer).left, 50 + minX) << glyph;
    }
}

TEST_F(FontMetricsTest, SizesRoundLikeTheRendererAndStylesDiffer) {
    // 30.4 rounds to 30, so both calls measure the same font size.
    EXPECT_EQ(metrics->Advance("Order", 30.4f, FontStyle::Normal),
              metrics->Advance("Order", 30, FontStyle::Normal));
    EXPECT_GT(metrics->Advance("Order", 30, FontStyle::Bold),
              metrics->Advance("Order", 30, FontStyle::Normal));
    // Glyph widths are fitted to whole pixels at each size, so doubling the size need not double
    // the width exactly.
    EXPECT_GT(metrics->Advance("Order", 60, FontStyle::Normal),
              1.8f * metrics->Advance("Order", 30, FontStyle::Normal));
    EXPECT_GT(metrics->LineHeight(40, FontStyle::Normal), metrics->Ascent(40, FontStyle::Normal));
    EXPECT_EQ(metrics->Advance("", 40, FontStyle::Normal), 0);
    EXPECT_EQ(metrics->Advance("abc", 0, FontStyle::Normal), 0);
}

class FontLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep runs at the same time from sharing a directory.
        dir = std::filesystem::temp_directory_path() /
              ("fonts-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(FontLibraryTest, MissingOrDamagedFontsAreClearErrors) {
    auto missing = hosts::FontLibrary::Open(dir.string());
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find((dir / "DejaVuSans.ttf").string()), std::string::npos) << missing.error();

    // A good regular font gets Open past the first file, so the error has to come from the bold
    // one.
    std::filesystem::copy_file(hosts::FontLibrary::DefaultDirectory() + "/DejaVuSans.ttf",
                               dir / "DejaVuSans.ttf");
    std::ofstream(dir / "DejaVuSans-Bold.ttf") << "not a font at all";
    auto damaged = hosts::FontLibrary::Open(dir.string());
    ASSERT_FALSE(damaged);
    EXPECT_NE(damaged.error().find("DejaVuSans-Bold.ttf"), std::string::npos) << damaged.error();
}

}  // namespace
