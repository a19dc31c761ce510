#pragma once
// An 8-bit RGBA colour, as the palette is defined. It converts to the engine's 0-1 float colour, the form in
// which popup buttons carry their colours.

#include <cstdint>

#include "engine/Math.h"

namespace korvane::main {

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    friend constexpr bool operator==(Color32, Color32) = default;
    // Same arithmetic as engine::Color::FromBytes, so both paths give the same floats.
    constexpr engine::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    constexpr operator engine::Color() const { return ToColor(); }
};

}  // namespace korvane::main
