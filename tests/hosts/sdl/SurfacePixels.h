#pragma once
// Reads the renderer's target back for tests: pixels by surface row (top row 0) or by screen position
// (origin bottom-left, as the draw list uses), and a few draw-list shorthands.

#include <SDL2/SDL.h>

#include <ostream>

#include "engine/ui/DrawList.h"
#include "hosts/sdl/SoftwareRenderer.h"

namespace sdl_test {

struct Rgb {
    int r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
    friend std::ostream& operator<<(std::ostream& out, Rgb c) {
        return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
    }
};

inline Rgb PixelAtRow(const SDL_Surface* surface, int x, int row) {
    auto* line = static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch;
    Uint32 value = reinterpret_cast<const Uint32*>(line)[x];
    Uint8 r, g, b;
    SDL_GetRGB(value, surface->format, &r, &g, &b);
    return {r, g, b};
}

// The pixel covering screen point (x + 0.5, y + 0.5) with y measured from the bottom.
inline Rgb ScreenPixel(const hosts::SoftwareRenderer& renderer, int x, int y) {
    return PixelAtRow(renderer.surface(), x, renderer.height() - 1 - y);
}

inline bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

inline engine::ui::DrawQuad Quad(engine::Rect rect, engine::Color color) {
    engine::ui::DrawQuad quad;
    quad.corners[0] = {rect.x, rect.y};
    quad.corners[1] = {rect.x, rect.yMax()};
    quad.corners[2] = {rect.xMax(), rect.yMax()};
    quad.corners[3] = {rect.xMax(), rect.y};
    quad.color = color;
    return quad;
}

using Shape = std::variant<engine::ui::DrawQuad, engine::ui::DrawText>;

inline engine::ui::DrawItem Clipped(Shape shape, engine::Rect clip) { return {std::move(shape), clip}; }

// Unclipped shapes on a white frame.
inline engine::ui::DrawList ListOf(std::initializer_list<Shape> shapes, engine::Color clear = {1, 1, 1, 1}) {
    engine::ui::DrawList list;
    list.clearColor = clear;
    for (const auto& shape : shapes) list.items.push_back({shape, std::nullopt});
    return list;
}

inline engine::ui::DrawList ListOf(engine::ui::DrawItem item) {
    engine::ui::DrawList list;
    list.items.push_back(std::move(item));
    return list;
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kRed{255, 0, 0};
constexpr engine::Color kRedColor{1, 0, 0, 1};

}  // namespace sdl_test
