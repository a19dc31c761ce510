#pragma once
// Shared by the self-running motion components: the frame clock they read and the slack they allow when a
// sum of frame times is compared with a planned duration.

#include "engine/Engine.h"
#include "engine/Time.h"

namespace quil::animation {

inline engine::Time& MotionClock() { return engine::Engine::Get().time(); }

// NOTE: frame times are floats, so fifteen frames of 1/60 s can sum to a hair under 0.25 s. Without this
// slack a planned duration would sometimes play one frame longer than its whole number of frames.
inline constexpr double kTimeSlack = 1e-6;

}  // namespace quil::animation
