/*
 * Reads whole seconds from the system clock, or from a stored number that moves only through
 * advance() and set().
 */
#include "platform/WallClock.h"

#include <cassert>
#include <chrono>
#include <limits>

namespace platform {

WallClock WallClock::simulated(std::int64_t epochSeconds) {
    WallClock clock;
    clock.simulated_ = true;
    clock.simulatedNow_ = epochSeconds;
    return clock;
}

std::int64_t WallClock::now() const {
    if (simulated_) {
        return simulatedNow_;
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // The cast drops the fraction: 1.9 seconds counts as 1.
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

void WallClock::advance(std::int64_t seconds) {
    assert(simulated_ && "only a simulated clock can be moved");
    using Limits = std::numeric_limits<std::int64_t>;
    // Subtracting from the limit keeps the test itself from overflowing. At 5 below the maximum,
    // an advance of 10 stops at the maximum.
    if (seconds > 0 && simulatedNow_ > Limits::max() - seconds) {
        simulatedNow_ = Limits::max();
    } else if (seconds < 0 && simulatedNow_ < Limits::min() - seconds) {
        simulatedNow_ = Limits::min();
    } else {
        simulatedNow_ += seconds;
    }
}

void WallClock::set(std::int64_t epochSeconds) {
    assert(simulated_ && "only a simulated clock can be set");
    simulatedNow_ = epochSeconds;
}

}  // namespace platform
