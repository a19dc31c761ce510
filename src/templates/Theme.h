#pragma once
// The look of every template in one place: palette, font sizes and the common measures, in canvas units of
// the 1080x2400 reference screen.

#include "engine/Math.h"

namespace templates::theme {

inline const engine::Color kRed = engine::Color::FromBytes(215, 17, 6);
inline const engine::Color kMaroon = engine::Color::FromBytes(95, 14, 34);
inline const engine::Color kDark = engine::Color::FromBytes(21, 21, 21);
inline const engine::Color kWhite = engine::Color::FromBytes(255, 255, 255);
inline const engine::Color kGreyLight = engine::Color::FromBytes(240, 240, 242);
inline const engine::Color kGrey = engine::Color::FromBytes(200, 200, 204);
inline const engine::Color kGreyDark = engine::Color::FromBytes(100, 100, 106);
// What waits on the device and is not yet the back-end's.
inline const engine::Color kAmber = engine::Color::FromBytes(165, 78, 0);

inline constexpr int kTitleSize = 56;
inline constexpr int kBodySize = 42;
inline constexpr int kSmallSize = 36;
inline constexpr int kButtonSize = 42;

inline constexpr float kTouchTarget = 144;  // the least a finger hits, both ways
inline constexpr float kHeaderHeight = 200;
inline constexpr float kRowHeight = 144;
inline constexpr float kCardHeight = 200;
inline constexpr float kCorner = 20;
inline constexpr int kMargin = 40;
inline constexpr float kSpacing = 24;

}  // namespace templates::theme
