#include "host/FramePacer.h"

#include <gtest/gtest.h>

namespace host {
namespace {

constexpr double kInterval = 0.25;  // round numbers keep the expectations exact

TEST(FramePacer, FirstFrameHasNoTimeBeforeIt) {
    FramePacer pacer(kInterval);
    EXPECT_EQ(pacer.startFrame(10), 0);
    EXPECT_NEAR(pacer.secondsUntilNextFrame(10), 0.25, 1e-9);
    EXPECT_NEAR(pacer.secondsUntilNextFrame(10.1), 0.15, 1e-9);
    EXPECT_EQ(pacer.secondsUntilNextFrame(10.3), 0) << "a frame that is due waits for nothing";
}

// Each row: when the frames start, then the time since the frame before and the wait after a
// frame that took no time.
struct Beat {
    const char* name;
    std::vector<double> starts;
    double lastDelta;
    double lastWait;
};

TEST(FramePacer, KeepsTheBeatAndStartsAnotherWhenFarBehind) {
    const Beat beats[] = {
        {"on time", {10, 10.25, 10.5}, 0.25, 0.25},
        {"a little late keeps the beat", {10, 10.25, 10.6}, 0.35, 0.15},
        {"more than a frame late starts a new beat", {10, 10.25, 11.5}, 1.25, 0.25},
        {"woken a little early keeps the beat", {10, 10.249}, 0.249, 0.251},
    };
    for (const Beat& beat : beats) {
        SCOPED_TRACE(beat.name);
        FramePacer pacer(kInterval);
        double delta = 0;
        for (const double start : beat.starts) delta = pacer.startFrame(start);
        EXPECT_NEAR(delta, beat.lastDelta, 1e-9);
        EXPECT_NEAR(pacer.secondsUntilNextFrame(beat.starts.back()), beat.lastWait, 1e-9);
    }
}

}  // namespace
}  // namespace host
