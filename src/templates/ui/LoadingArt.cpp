#include "templates/ui/LoadingArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <tuple>

namespace templates::art {
namespace {

using Texture = engine::ui::Texture;
using Shape = std::function<float(float x, float y)>;  // coverage 0-1 at a pixel centre, centred axes

// Four samples per pixel along each axis keep the edges smooth without a distance field per shape.
constexpr float kSamples = 4;
// How much of the arc's colour is left at its tail.
constexpr float kTailAlpha = 0.4f;

std::shared_ptr<const Texture> Paint(int side, const Shape& shape) {
    auto texture = std::make_shared<Texture>();
    texture->width = texture->height = side;
    texture->rgba.assign(static_cast<size_t>(side) * side * 4, 255);
    const float half = static_cast<float>(side) / 2;
    for (int row = 0; row < side; ++row)
        for (int col = 0; col < side; ++col) {
            float sum = 0;
            for (int sy = 0; sy < static_cast<int>(kSamples); ++sy)
                for (int sx = 0; sx < static_cast<int>(kSamples); ++sx) {
                    float x = static_cast<float>(col) + (static_cast<float>(sx) + 0.5f) / kSamples - half;
                    // Rows run top down.
                    float y = half - (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / kSamples);
                    sum += shape(x, y);
                }
            auto& alpha = texture->rgba[(static_cast<size_t>(row) * side + col) * 4 + 3];
            alpha =
                static_cast<uint8_t>(std::lround(255 * std::clamp(sum / (kSamples * kSamples), 0.0f, 1.0f)));
        }
    texture->version = 1;
    return texture;
}

template <class Key>
std::shared_ptr<const Texture> Cached(const Key& key, int side, const Shape& shape) {
    static std::map<Key, std::shared_ptr<const Texture>> made;
    auto& slot = made[key];
    if (!slot) slot = Paint(side, shape);
    return slot;
}

}  // namespace

std::shared_ptr<const Texture> Ring(int side, float thickness) {
    const float radius = (static_cast<float>(side) - thickness) / 2 - 1;
    return Cached(std::tuple{side, thickness}, side, [=](float x, float y) {
        return std::abs(std::hypot(x, y) - radius) <= thickness / 2 ? 1.0f : 0.0f;
    });
}

std::shared_ptr<const Texture> Arc(int side, float thickness, float degrees) {
    const float radius = (static_cast<float>(side) - thickness) / 2 - 1;
    const float span = degrees * std::numbers::pi_v<float> / 180;
    // The head at the top, leading clockwise; the tail trails counter-clockwise behind it.
    const float headAngle = std::numbers::pi_v<float> / 2;
    return Cached(std::tuple{side, thickness, degrees}, side, [=](float x, float y) {
        // How far behind the head, in [0, 2 pi).
        float behind = std::fmod(std::atan2(y, x) - headAngle + 4 * std::numbers::pi_v<float>,
                                 2 * std::numbers::pi_v<float>);
        float fade = 1 - (1 - kTailAlpha) * std::clamp(behind / span, 0.0f, 1.0f);
        if (behind <= span) return std::abs(std::hypot(x, y) - radius) <= thickness / 2 ? fade : 0.0f;
        // Round ends: a disc of the stroke's width at the head and at the tail.
        auto cap = [&](float angle) {
            return std::hypot(x - radius * std::cos(angle), y - radius * std::sin(angle)) <= thickness / 2;
        };
        if (cap(headAngle)) return 1.0f;
        if (cap(headAngle + span)) return kTailAlpha;
        return 0.0f;
    });
}

std::shared_ptr<const Texture> Disc(int side) {
    const float radius = static_cast<float>(side) / 2 - 1;
    return Cached(side, side, [=](float x, float y) { return std::hypot(x, y) <= radius ? 1.0f : 0.0f; });
}

}  // namespace templates::art
