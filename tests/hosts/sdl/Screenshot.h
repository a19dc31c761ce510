#pragma once
// A rendered frame read back from its PNG, and the checks the screenshot tests make on it: the share of a
// colour in a region that layout placed, and the ink of a text on its background.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/ui/Texture.h"
#include "hosts/headless/ScreenCapture.h"
#include "platform/camera/LoadTexture.h"

namespace screenshot_test {

namespace eui = engine::ui;

// Half the reference resolution: canvas units are two screen pixels.
constexpr int kWidth = 540;
constexpr int kHeight = 1200;

struct Rgb {
    int r, g, b;
};

inline Rgb ToRgb(engine::Color c) {
    auto byte = [](float v) { return static_cast<int>(v * 255.0f + 0.5f); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

class Shot {
public:
    explicit Shot(std::shared_ptr<eui::Texture> texture) : texture_(std::move(texture)) {}

    // The share (0..1) of pixels within `tolerance` of `colour` inside a screen rectangle (origin
    // bottom-left, as layout reports it).
    double Share(engine::Rect screen, Rgb colour, int tolerance = 6) const {
        int x0 = std::max(0, static_cast<int>(screen.x)),
            x1 = std::min(kWidth, static_cast<int>(screen.xMax()));
        int y0 = std::max(0, static_cast<int>(screen.y)),
            y1 = std::min(kHeight, static_cast<int>(screen.yMax()));
        int total = 0, matching = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &texture_->rgba[((kHeight - 1 - y) * kWidth + x) * 4];
                ++total;
                matching += std::abs(p[0] - colour.r) <= tolerance &&
                            std::abs(p[1] - colour.g) <= tolerance && std::abs(p[2] - colour.b) <= tolerance;
            }
        return total ? static_cast<double>(matching) / total : 0;
    }
    // Pixels inside a rectangle that are clearly darker than `background`: the ink of a text.
    int Ink(engine::Rect screen, Rgb background) const {
        int x0 = std::max(0, static_cast<int>(screen.x)),
            x1 = std::min(kWidth, static_cast<int>(screen.xMax()));
        int y0 = std::max(0, static_cast<int>(screen.y)),
            y1 = std::min(kHeight, static_cast<int>(screen.yMax()));
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &texture_->rgba[((kHeight - 1 - y) * kWidth + x) * 4];
                ink += (background.r + background.g + background.b) - (p[0] + p[1] + p[2]) > 150;
            }
        return ink;
    }
    int width() const { return texture_->width; }
    int height() const { return texture_->height; }

private:
    std::shared_ptr<eui::Texture> texture_;
};

// Saves the frame as the automation's screenshot does and reads the file back; a blank frame on failure.
inline Shot Take(engine::Engine& engine, hosts::ScreenCapture& capture, const std::string& path) {
    auto saved = capture.Save(engine, kWidth, kHeight, path);
    EXPECT_TRUE(saved) << saved.error();
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto texture = platform::LoadTexture(bytes);
    if (!texture) {
        ADD_FAILURE() << path << ": " << texture.error();
        auto blank = std::make_shared<eui::Texture>();
        blank->width = kWidth;
        blank->height = kHeight;
        blank->rgba.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        return Shot(blank);
    }
    EXPECT_EQ(texture.value()->width, kWidth);
    EXPECT_EQ(texture.value()->height, kHeight);
    return Shot(texture.value());
}

}  // namespace screenshot_test
