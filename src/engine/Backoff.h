#pragma once
// A retry schedule that doubles: `first` after the first failure in a row, twice as long after each further
// one, never more than `longest`. The network's clients (the outbox, the live channel) wait by it.

#include <algorithm>
#include <cmath>

namespace engine {

struct Backoff {
    double first;
    double longest;

    // The wait after `failures` failures in a row; the first one's wait for none or one.
    double After(int failures) const {
        // Past 2^30 any sensible cap holds; the exponent stays small.
        return std::min(longest, first * std::exp2(std::clamp(failures - 1, 0, 30)));
    }
};

}  // namespace engine
