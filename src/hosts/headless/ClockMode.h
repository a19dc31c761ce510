#pragma once
// How the headless host moves engine time.
//   Real:    frames run continuously at the engine's target frame rate, each one as long as the real time
//   that
//            passed since the last (what the window host does, without a window).
//   Virtual: time moves only when the automation asks (advance, tap, ...), 1/60 s per frame, as fast as the
//            CPU allows; `wait` alone runs frames paced against real time.

#include <optional>
#include <string_view>

namespace hosts {

enum class ClockMode { Real, Virtual };

inline std::optional<ClockMode> ParseClockMode(std::string_view text) {
    if (text == "real") return ClockMode::Real;
    if (text == "virtual") return ClockMode::Virtual;
    return std::nullopt;
}

}  // namespace hosts
