#pragma once
// Plain RGBA pixels (top row first) and the few operations that prepare an image for showing at its final
// pixel size: cut out a region, shrink by halves, stretch, round the corners.

#include <cstdint>
#include <vector>

#include "engine/Result.h"
#include "engine/ui/Texture.h"

namespace hosts {

struct PixelRect {
    int x = 0;  // left
    int y = 0;  // top
    int width = 0;
    int height = 0;
};

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    static RgbaImage Filled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    bool Opaque() const;
};

// The part of a texture inside `region` (texture pixels, top-left origin; clamped to the texture).
RgbaImage Crop(const engine::ui::Texture& texture, PixelRect region);
// Half the size, each pixel the average of four; colour is weighted by alpha so transparent pixels leave
// no dark fringe.
RgbaImage Halve(const RgbaImage& image);
// Scaled to exactly width x height: halves first while that stays at least twice the target, so large
// photos shrink without aliasing, then a bilinear stretch.
engine::Result<RgbaImage> Resample(RgbaImage image, int width, int height);
// Multiplies alpha by the coverage of a rectangle with round corners of `radius` pixels (anti-aliased).
void RoundCorners(RgbaImage& image, float radius);
// How much of pixel (x, y) lies inside a width x height rectangle with corners of radius `radius`.
float RoundedCoverage(int x, int y, int width, int height, float radius);

}  // namespace hosts
