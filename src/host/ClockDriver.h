#pragma once

#include <cstdint>

namespace platform {
class WallClock;
}

namespace host {

// Moves a simulated wall clock along with the frames. The clock counts whole seconds, so the
// part of a second that the frames have not yet filled waits for the next ones: sixty frames of
// 1/60 s make exactly one second. A real clock is left alone.
class ClockDriver {
public:
    explicit ClockDriver(platform::WallClock& clock);

    // Game time that has passed, in seconds (0 or more). The clock stops at the end of its
    // range rather than wrapping round.
    void advance(double seconds);
    // Moves the simulated clock by whole seconds, either way; false when the clock is real.
    bool jump(std::int64_t seconds);

private:
    platform::WallClock& clock_;
    double pendingSeconds_ = 0;
};

}  // namespace host
