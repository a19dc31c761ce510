#pragma once
// Generated artwork of the loading overlay and the secondary popup: white shapes whose alpha is their
// anti-aliased coverage, so that an Image's colour tints them. Each is made once and shared.

#include <memory>

#include "engine/ui/Texture.h"

namespace templates::art {

// A full ring of `side` pixels with a stroke of `thickness`.
std::shared_ptr<const engine::ui::Texture> Ring(int side, float thickness);
// A part of that ring `degrees` long with round ends, its head at the top leading clockwise and its tail
// fading out.
std::shared_ptr<const engine::ui::Texture> Arc(int side, float thickness, float degrees);
// A filled disc of `side` pixels.
std::shared_ptr<const engine::ui::Texture> Disc(int side);

}  // namespace templates::art
