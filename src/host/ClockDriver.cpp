#include "host/ClockDriver.h"

#include "platform/WallClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {
namespace {

// Frame times are sums of 1/60 that fall a hair short of the whole second they add up to.
constexpr double kRoundingSlack = 1e-9;
// 2^63: the first whole number of seconds the clock cannot be moved by.
constexpr double kBeyondClockRange = 9223372036854775808.0;

}  // namespace

ClockDriver::ClockDriver(platform::WallClock& clock) : clock_(clock) {}

void ClockDriver::advance(double seconds) {
    if (!clock_.isSimulated() || !(seconds > 0)) return;
    pendingSeconds_ += seconds;
    const double whole = std::floor(pendingSeconds_ + kRoundingSlack);
    if (whole < 1) return;
    if (whole >= kBeyondClockRange) {
        // More time than the clock can count: it stops at its end.
        clock_.advance(std::numeric_limits<std::int64_t>::max());
        pendingSeconds_ = 0;
        return;
    }
    clock_.advance(static_cast<std::int64_t>(whole));
    pendingSeconds_ = std::max(0.0, pendingSeconds_ - whole);
}

bool ClockDriver::jump(std::int64_t seconds) {
    if (!clock_.isSimulated()) return false;
    clock_.advance(seconds);
    return true;
}

}  // namespace host
