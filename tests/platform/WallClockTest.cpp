#include "platform/WallClock.h"

#include <gtest/gtest.h>

#include <ctime>

namespace platform {
namespace {

TEST(WallClock, RealClockFollowsTheSystemTime) {
    const WallClock clock;
    EXPECT_FALSE(clock.isSimulated());
    const std::int64_t before = std::time(nullptr);
    const std::int64_t now = clock.now();
    EXPECT_GE(now, before);
    EXPECT_LE(now, static_cast<std::int64_t>(std::time(nullptr)));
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

}  // namespace
}  // namespace platform
