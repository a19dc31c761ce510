/*
 * Sleeps the calling thread; a time already past returns at once.
 */
#include "hosts/headless/WallClock.h"

#include <thread>

namespace hosts {

void SteadyWallClock::SleepUntil(TimePoint when) { std::this_thread::sleep_until(when); }

}  // namespace hosts
