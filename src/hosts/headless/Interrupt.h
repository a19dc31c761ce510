#pragma once
// Set from the SIGINT/SIGTERM handler; long-running commands and the host loop check it between frames.

#include <csignal>

namespace hosts {

inline volatile std::sig_atomic_t& InterruptFlag() {
    static volatile std::sig_atomic_t flag = 0;
    return flag;
}
inline bool InterruptRequested() { return InterruptFlag() != 0; }

}  // namespace hosts
