/*
 * Checks how a frame is scaled and centred in a drawable of another shape, and how drawable pixels
 * map back to it.
 */
#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

namespace {

using engine::Letterbox;
using engine::Rect;
using engine::Size;
using engine::Vec2;

struct Fit {
    const char* what;
    Size drawable;
    Rect viewport;
    float scale;
};

TEST(Letterbox, TheFrameFillsWhatFitsCentredWithBarsOnTheSidesLeftOver) {
    const Size frame{540, 960};
    // The scale is the smaller of the two ratios. For 1920 x 1080 these are 3.56 and 1.125, so the
    // width is 540 * 1.125 = 607.5, rounded to 608, and the left bar is (1920 - 608) / 2 = 656.
    const Fit fits[] = {
        {"its own size", {540, 960}, {0, 0, 540, 960}, 1},
        {"twice as large", {1080, 1920}, {0, 0, 1080, 1920}, 2},
        {"half as large", {270, 480}, {0, 0, 270, 480}, 0.5f},
        {"a taller drawable: bars above and below", {540, 1200}, {0, 120, 540, 960}, 1},
        {"a landscape screen: bars left and right", {1920, 1080}, {656, 0, 608, 1080}, 1.125f},
        {"an odd leftover puts the extra pixel on the far side", {541, 960}, {0, 0, 540, 960}, 1},
        {"a minimised window shows nothing", {0, 0}, {0, 0, 0, 0}, 0},
    };
    for (const Fit& fit : fits) {
        SCOPED_TRACE(fit.what);
        const Letterbox box(frame, fit.drawable);
        EXPECT_EQ(box.viewport(), fit.viewport);
        EXPECT_FLOAT_EQ(box.scale(), fit.scale);
    }
    // A frame without area gives an empty viewport, though the drawable has room.
    EXPECT_EQ(Letterbox(Size{0, 0}, {100, 100}).viewport(), Rect{}) << "a frame without area";
}

TEST(Letterbox, DrawablePixelsMapBackToFramePixelsAndBarsShowNoFrame) {
    const Letterbox box({540, 960}, {1920, 1080});  // 608 x 1080 at x 656, scale 1.125
    EXPECT_EQ(box.toFrame({656, 0}), (Vec2{0, 0}));
    // Mapping uses the exact scale, so the frame ends at 1263.5 while the rounded viewport ends at
    // 1264.
    EXPECT_EQ(box.toFrame({656 + 540 * 1.125f, 1080}), (Vec2{540, 960}));
    EXPECT_EQ(box.toFrame({0, 540}), (Vec2{-656 / 1.125f, 480})) << "a bar lies outside the frame";
    struct Probe {
        Vec2 drawable;
        bool shown;
    };
    // The viewport's edges count as shown: x 656 to 656 + 608 = 1264, and y 0 to 1080.
    const Probe probes[] = {
        {{656, 0}, true},        {{1264, 1080}, true},    {{655.9f, 500}, false},
        {{1264.1f, 500}, false}, {{960, 1080.1f}, false}, {{960, -0.1f}, false},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << probe.drawable.x << "," << probe.drawable.y);
        EXPECT_EQ(box.showsFrame(probe.drawable), probe.shown);
    }
    // With nothing drawn, not even the origin shows the frame.
    EXPECT_FALSE(Letterbox({540, 960}, {0, 0}).showsFrame({0, 0}));
}

}  // namespace
