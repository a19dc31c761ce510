#pragma once
// The channels of AnimManager and what each can play.

#include <cstdint>

namespace quil::animation {

// Any member but None runs the swing; the direction comes from the signs of the destination shares.
enum class AnimationSwingType : int32_t {
    None = 0,
    BottomUp = 1,
    TopDown = 2,
    LeftToRight = 3,
    RightToLeft = 4
};

// FadeInout and FadeOutIn only set the starting alpha on activation; they play nothing.
enum class AnimationOpacityType : int32_t { None = 0, FadeIn = 1, FadeOut = 2, FadeInout = 3, FadeOutIn = 4 };

// ScaleDownX has no animation of its own.
enum class AnimationScaleType : int32_t {
    None = 0,
    ScaleDownY = 1,
    ScaleUpY = 2,
    ScaleDownAll = 3,
    ScaleDownX = 4,
    ScaleUpX = 5
};

// Kept beside the others for templates that name it; nothing reads it.
enum class AnimationNotifType : int32_t { None = 0, Badge = 1, PopUp = 2 };

}  // namespace quil::animation
