#pragma once
// What one frame shows, back to front, in screen pixels with the origin at the bottom-left corner. The
// interface builds it from the live canvases; a renderer only draws it.

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Texture.h"

namespace engine::ui {

struct DrawQuad {
    Vector2 corners[4];  // bottom-left, top-left, top-right, bottom-right
    Color color;         // multiplied with the texture; alpha already includes group alpha
    std::shared_ptr<const Texture> texture;  // none: a flat colour
    Rect uv{0, 0, 1, 1};                     // texture coordinates, origin bottom-left
    float cornerRadius = 0;                  // pixels; rounds all four corners of an unrotated quad
};

// One run of text in one colour, drawn from its baseline start.
struct DrawText {
    Vector2 baseline;  // left end of the baseline
    std::string utf8;
    float size = 0;  // pixels
    FontStyle style = FontStyle::Normal;
    Color color;
};

struct DrawItem {
    std::variant<DrawQuad, DrawText> shape;
    std::optional<Rect> clip;  // screen-space rectangle outside of which nothing is drawn
};

struct DrawList {
    Color clearColor{1, 1, 1, 1};
    std::vector<DrawItem> items;
};

}  // namespace engine::ui
