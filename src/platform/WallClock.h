#pragma once

#include <cstdint>

namespace platform {

// Seconds since 1970-01-01 00:00 UTC, for the cat visits. Either the real clock, or a simulated
// one that starts at a chosen moment and moves only when told (tests and scripted play).
class WallClock {
public:
    // The real clock.
    WallClock() = default;
    static WallClock simulated(std::int64_t epochSeconds);

    std::int64_t now() const;
    bool isSimulated() const { return simulated_; }

    // Only for a simulated clock. A negative step sets the clock back, as a player who changes
    // the device's time would. A step past either end of the 64-bit range stops at that end.
    void advance(std::int64_t seconds);
    void set(std::int64_t epochSeconds);

private:
    bool simulated_ = false;
    std::int64_t simulatedNow_ = 0;
};

}  // namespace platform
