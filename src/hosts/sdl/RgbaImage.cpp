/*
 * Pixel work on tightly packed RGBA with straight alpha. Resample halves an image while it is far
 * too large and lets SDL do the remaining step; RoundCorners scales alpha by the coverage
 * RoundedCoverage computes. Colour stays untouched by rounding, so the order of the two matters
 * only for the size of the radius.
 */
#include "hosts/sdl/RgbaImage.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hosts {

RgbaImage RgbaImage::Filled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    RgbaImage image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = a;
    }
    return image;
}

// Stops at the first alpha below 255; an image without pixels counts as opaque.
bool RgbaImage::Opaque() const {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

RgbaImage Crop(const engine::ui::Texture& texture, PixelRect region) {
    // The region is cut to the texture, not shifted: x -5 with width 20 becomes columns 0 to 14.
    // Using x0 as the lower bound of x1 keeps the width from going negative.
    int x0 = std::clamp(region.x, 0, texture.width);
    int y0 = std::clamp(region.y, 0, texture.height);
    int x1 = std::clamp(region.x + region.width, x0, texture.width);
    int y1 = std::clamp(region.y + region.height, y0, texture.height);
    RgbaImage out{x1 - x0, y1 - y0, {}};
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    size_t rowBytes = static_cast<size_t>(out.width) * 4;
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[y * rowBytes],
                    &texture.rgba[(static_cast<size_t>(y0 + y) * texture.width + x0) * 4], rowBytes);
    return out;
}

RgbaImage Halve(const RgbaImage& image) {
    RgbaImage out{std::max(1, image.width / 2), std::max(1, image.height / 2), {}};
    out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
    auto at = [&](int x, int y) {
        // Matters for a side of one pixel, where both samples then read the same pixel.
        x = std::min(x, image.width - 1);
        y = std::min(y, image.height - 1);
        return &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    };
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const uint8_t* p[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                   at(2 * x + 1, 2 * y + 1)};
            unsigned alpha = p[0][3] + p[1][3] + p[2][3] + p[3][3];
            uint8_t* o = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                unsigned weighted =
                    p[0][c] * p[0][3] + p[1][c] * p[1][3] + p[2][c] * p[2][3] + p[3][c] * p[3][3];
                unsigned plain = p[0][c] + p[1][c] + p[2][c] + p[3][c];
                // Weighting by alpha keeps the colour of invisible pixels out of the edges. One
                // opaque red pixel with three clear black ones stays red 255 at alpha 64; a plain
                // mean would darken the red to 64. With no alpha at all the plain mean avoids
                // dividing by zero.
                o[c] = static_cast<uint8_t>(alpha ? (weighted + alpha / 2) / alpha : (plain + 2) / 4);
            }
            o[3] = static_cast<uint8_t>((alpha + 2) / 4);
        }
    }
    return out;
}

engine::Result<RgbaImage> Resample(RgbaImage image, int width, int height) {
    if (width <= 0 || height <= 0 || image.width <= 0 || image.height <= 0)
        return engine::Error{"cannot resample an empty image"};
    while (image.width >= 2 * width && image.height >= 2 * height) image = Halve(image);
    // Halving never undershoots, since it needs both sides at least double the target. For
    // 1000x600 to 200x100 it gives 500x300, then 250x150, and the linear stretch does the rest; an
    // exact match returns here.
    if (image.width == width && image.height == height) return image;

    RgbaImage out{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    // Both surfaces borrow the vectors' memory, so freeing them leaves the pixels in place, and
    // the vectors must not be resized in between.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.rgba.data(), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
    int failed = from && to ? SDL_SoftStretchLinear(from, nullptr, to, nullptr) : -1;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    if (failed) return engine::Error{std::string("cannot scale an image: ") + SDL_GetError()};
    return out;
}

float RoundedCoverage(int x, int y, int width, int height, float radius) {
    // Distance from the pixel centre to the nearest point of the inner rectangle whose rounded
    // outline is the shape; one pixel of ramp across the edge.
    float px = x + 0.5f, py = y + 0.5f;
    // The clamp needs radius to be at most half of each side, or its bounds would cross;
    // RoundCorners ensures that.
    float cx = std::clamp(px, radius, width - radius);
    float cy = std::clamp(py, radius, height - radius);
    float distance = std::hypot(px - cx, py - cy);
    // In a 20x20 image with radius 4, pixel (1, 0) lies 4.30 from its corner centre (4, 4), so its
    // coverage is 0.20 and an alpha of 255 becomes 51.
    return std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);
}

void RoundCorners(RgbaImage& image, float radius) {
    // An oversized radius is cut to half the shorter side, which gives a pill, or a disc for a
    // square.
    radius = std::min(radius, std::min(image.width, image.height) / 2.0f);
    if (radius <= 0) return;
    // Rounded up so a fractional radius still covers its partly touched pixels: 3.2 gives a band
    // of 4.
    int band = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < image.height; ++y) {
        bool cornerRow = y < band || y >= image.height - band;
        if (!cornerRow) continue;
        for (int x = 0; x < image.width; ++x) {
            if (x >= band && x < image.width - band) continue;
            float coverage = RoundedCoverage(x, y, image.width, image.height, radius);
            uint8_t& alpha = image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3];
            // Multiplied into the existing alpha, so pixels that were already translucent stay so.
            alpha = static_cast<uint8_t>(std::lround(alpha * coverage));
        }
    }
}

}  // namespace hosts
