#include "host/ClockDriver.h"
#include "platform/WallClock.h"

#include <gtest/gtest.h>

#include <limits>

namespace host {
namespace {

constexpr std::int64_t kEpoch = 1'767'225'600;
constexpr double kFrame = 1.0 / 60.0;

std::int64_t afterFrames(ClockDriver& driver, const platform::WallClock& clock, int frames) {
    for (int i = 0; i < frames; ++i) driver.advance(kFrame);
    return clock.now() - kEpoch;
}

TEST(ClockDriver, WholeSecondsOfFramesMoveTheClockAndTheRestIsKept) {
    platform::WallClock clock = platform::WallClock::simulated(kEpoch);
    ClockDriver driver(clock);
    EXPECT_EQ(afterFrames(driver, clock, 59), 0);
    EXPECT_EQ(afterFrames(driver, clock, 1), 1) << "sixty frames make exactly one second";
    EXPECT_EQ(afterFrames(driver, clock, 90), 2);
    EXPECT_EQ(afterFrames(driver, clock, 30), 3) << "the half second left over still counts";
    EXPECT_EQ(afterFrames(driver, clock, 60 * 3600), 3603) << "no drift over an hour of frames";
    driver.advance(2.5);
    EXPECT_EQ(clock.now() - kEpoch, 3605);
}

TEST(ClockDriver, JumpsEitherWayWithoutTouchingTheRest) {
    platform::WallClock clock = platform::WallClock::simulated(kEpoch);
    ClockDriver driver(clock);
    driver.advance(0.75);
    EXPECT_TRUE(driver.jump(-100));
    EXPECT_EQ(clock.now(), kEpoch - 100);
    driver.advance(0.25);
    EXPECT_EQ(clock.now(), kEpoch - 99);
}

TEST(ClockDriver, MoreTimeThanTheClockCountsStopsItAtItsEnd) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    for (const double seconds : {1e19, 1e300, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(seconds);
        platform::WallClock clock = platform::WallClock::simulated(kEpoch);
        ClockDriver driver(clock);
        driver.advance(0.5);
        driver.advance(seconds);
        EXPECT_EQ(clock.now(), kMax);
        EXPECT_TRUE(driver.jump(-10));
        driver.advance(0.75);
        EXPECT_EQ(clock.now(), kMax - 10) << "nothing of the huge step is left over";
    }
    platform::WallClock clock = platform::WallClock::simulated(kMax - 1);
    ClockDriver driver(clock);
    EXPECT_TRUE(driver.jump(kMax));
    EXPECT_EQ(clock.now(), kMax);
}

TEST(ClockDriver, LeavesTheRealClockAlone) {
    platform::WallClock clock;
    ClockDriver driver(clock);
    driver.advance(5);
    EXPECT_FALSE(driver.jump(60));
    EXPECT_FALSE(clock.isSimulated());
}

}  // namespace
}  // namespace host
