#include "platform/WallClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

namespace platform {
namespace {

// Seconds of the system clock the wall clock reads. (std::time reads a coarser copy of it, which
// may still show the second before just as that clock begins the next.)
std::int64_t systemSeconds() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch).count();
}

TEST(WallClock, RealClockFollowsTheSystemTime) {
    const WallClock clock;
    EXPECT_FALSE(clock.isSimulated());
    const std::int64_t before = systemSeconds();
    const std::int64_t now = clock.now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, systemSeconds());
}

TEST(WallClock, SimulatedClockMovesOnlyWhenTold) {
    WallClock clock = WallClock::simulated(1'700'000'000);
    EXPECT_TRUE(clock.isSimulated());
    EXPECT_EQ(clock.now(), 1'700'000'000);
    EXPECT_EQ(clock.now(), 1'700'000'000);
    clock.advance(700);
    EXPECT_EQ(clock.now(), 1'700'000'700);
    clock.advance(-3600);  // the player sets the device's clock back
    EXPECT_EQ(clock.now(), 1'699'997'100);
    clock.set(5'000'000'000);  // beyond 2038: the clock itself is 64-bit
    EXPECT_EQ(clock.now(), 5'000'000'000);
}

// A script may move the clock by any 64-bit number of seconds; the clock stops at the end of
// its range instead of wrapping round to the other end.
TEST(WallClock, ASimulatedClockStopsAtTheEndsOfItsRange) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t start;
        std::int64_t step;
        std::int64_t expected;
    };
    const Case cases[] = {
        {1'700'000'000, kMax, kMax},
        {kMax - 5, 5, kMax},
        {kMax - 5, 6, kMax},
        {kMax, 1, kMax},
        {-1'700'000'000, kMin, kMin},
        {kMin + 5, -6, kMin},
        {kMin, kMax, -1},
        {kMax, kMin, -1},
        {0, kMin, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " " + std::to_string(c.step));
        WallClock clock = WallClock::simulated(c.start);
        clock.advance(c.step);
        EXPECT_EQ(clock.now(), c.expected);
    }
}

}  // namespace
}  // namespace platform
