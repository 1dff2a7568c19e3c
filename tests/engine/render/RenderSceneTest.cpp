/*
 * Renders a scene of sprites, a label, a polygon and a translucent layer through the real
 * offscreen device, then probes single pixels of the result. The fixture writes the pictures and a
 * font to a temporary folder before it starts the engine on that folder. The test builds the
 * scene, runs one frame, reads it back and compares colours at design points, which framePixel
 * converts to pixels with y counted from the top.
 */
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/PolygonNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/FileContents.h"
#include "support/HeadlessEngine.h"
#include "support/PngEncoder.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::Vec2;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kMagenta{255, 0, 255, 255};

// 40 x 10: green on the left half, blue on the right.
engine::Image twoColourImage() {
    engine::Image image = support::solidImage(40, 10, kGreen);
    for (int y = 0; y < 10; ++y) {
        for (int x = 20; x < 40; ++x) {
            // Four bytes per pixel, row after row: the first blue pixel, x 20 in row 0, starts at
            // byte 80. Alpha is left at 255.
            const std::size_t i = (static_cast<std::size_t>(y) * 40 + x) * 4;
            image.rgba[i] = 0;
            image.rgba[i + 1] = 0;
            image.rgba[i + 2] = 255;
        }
    }
    return image;
}

// The real offscreen device draws a small scene: a 960 x 640 frame, two pixels a point.
class RenderSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("pictures/red.png", support::encodePng(support::solidImage(10, 10, kRed)));
        folder_.write("pictures/bar.png", support::encodePng(twoColourImage()));
        folder_.write("fonts/Sans.ttf",
                      support::readFileContents("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        // Made in SetUp rather than in a constructor, so that a failed ASSERT_TRUE skips the test
        // body; engine_ is a unique_ptr because it cannot exist before this point. The engine
        // takes over the device.
        auto device = engine::SdlRenderDevice::createOffscreen(960, 640);
        ASSERT_TRUE(device);
        engine_ = std::make_unique<support::HeadlessEngine>(std::move(device), folder_.path());
        engine_->director().setClearColor(kBlack);
        scene_ = engine_->runScene();
    }

    // The colour at a design point in the last frame.
    Color4B at(const engine::Image& frame, Vec2 point) const {
        // The pixel's fractions are cut off, and nothing checks the range, so the point has to lie
        // inside the 480 x 320 design area.
        const Vec2 pixel = engine_->framePixel(point);
        const std::size_t i =
            (static_cast<std::size_t>(pixel.y) * static_cast<std::size_t>(frame.width) +
             static_cast<std::size_t>(pixel.x)) *
            4;
        return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2], frame.rgba[i + 3]};
    }

    support::TemporaryFolder folder_;
    std::unique_ptr<support::HeadlessEngine> engine_;
    std::shared_ptr<engine::Scene> scene_;
};

// Leaves alpha out of the comparison and allows a difference of 3 for rounding in blending and
// scaling. The casts to int make the message print numbers instead of characters.
void expectColour(Color4B actual, Color4B expected, const char* where, int tolerance = 3) {
    SCOPED_TRACE(testing::Message() << where << ": pixel " << int{actual.r} << " " << int{actual.g}
                                    << " " << int{actual.b});
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
}

TEST_F(RenderSceneTest, DrawsSpritesLabelPolygonAndVeil) {
    auto stretched = engine::Sprite::create("pictures/red.png");
    ASSERT_TRUE(stretched);
    stretched->setAnchorPoint({0, 0});
    stretched->setPosition({20, 20});
    // The 10 x 10 picture now covers x 20 to 120 and y 20 to 60, which the probes near its far
    // corner rely on.
    stretched->setContentSize({100, 40});
    scene_->addChild(stretched);

    // A quarter turn clockwise: the green left half ends up on top.
    auto turned = engine::Sprite::create("pictures/bar.png");
    ASSERT_TRUE(turned);
    turned->setPosition({240, 160});
    // Around its centre at (240, 160) the 40 x 10 bar becomes 10 x 40 and covers x 235 to 245 and
    // y 140 to 180.
    turned->setRotation(90);
    scene_->addChild(turned);

    auto label = engine::Label::createWithTTF("MMMM", "fonts/Sans.ttf", 30);
    ASSERT_TRUE(label);
    label->setColor({255, 255, 0});
    label->setPosition({360, 250});
    scene_->addChild(label);

    auto polygon = engine::PolygonNode::create();
    const Vec2 square[] = {{300, 40}, {380, 40}, {380, 100}, {300, 100}};
    polygon->drawPolygon(square, {1, 0, 1, 1}, 4, {0, 0, 1, 1});
    scene_->addChild(polygon);

    // Half-transparent white over the left strip, across the stretched sprite.
    scene_->addChild(engine::LayerColor::create({255, 255, 255, 128}, 60, 320));

    engine_->step();
    const auto frame = engine_->director().renderDevice().readPixels();
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->width, 960);
    ASSERT_EQ(frame->height, 640);

    expectColour(at(*frame, {100, 40}), kRed, "stretched sprite");
    expectColour(at(*frame, {118, 58}), kRed, "stretched sprite's far corner");
    // Three points past the edges at x 120 and y 60, so that smoothing along an edge cannot
    // disturb these probes.
    expectColour(at(*frame, {123, 40}), kBlack, "right of the stretched sprite");
    expectColour(at(*frame, {100, 63}), kBlack, "above the stretched sprite");

    expectColour(at(*frame, {240, 175}), kGreen, "top of the turned sprite");
    expectColour(at(*frame, {240, 145}), kBlue, "bottom of the turned sprite");
    // Before the turn the bar would have reached from x 220 to 260 and covered this point.
    expectColour(at(*frame, {255, 160}), kBlack, "where the bar lay before turning");

    expectColour(at(*frame, {340, 70}), kMagenta, "polygon fill");
    // The polygon's lower edge runs along y 40, so this point lies on the border and the next one
    // 4 points below it.
    expectColour(at(*frame, {340, 40}), kBlue, "polygon border");
    expectColour(at(*frame, {340, 36}), kBlack, "beyond the polygon border");

    // White at alpha 128 adds 128 to each channel and keeps 127/255 of what is below: black
    // becomes (128, 128, 128), and red becomes (255, 128, 128).
    expectColour(at(*frame, {30, 200}), {128, 128, 128, 255}, "veil over the background");
    expectColour(at(*frame, {40, 40}), {255, 128, 128, 255}, "veil over the sprite");

    // The label: yellow glyphs inside its box, nothing around it.
    const engine::Rect box = label->boundingBox();
    int yellow = 0;
    int strays = 0;
    // Half a point is one pixel here, so the scan visits the box and a margin of 10 points around
    // it pixel by pixel.
    for (float y = box.minY() - 10; y < box.maxY() + 10; y += 0.5f) {
        for (float x = box.minX() - 10; x < box.maxX() + 10; x += 0.5f) {
            const Color4B c = at(*frame, {x, y});
            const bool lit = c.r > 200 && c.g > 200 && c.b < 60;
            const bool inside = box.containsPoint({x, y});
            if (lit && inside) ++yellow;
            // The limit for strays is far lower than the one for lit pixels, so even a faint
            // smoothed edge outside the box counts.
            if (!inside && (c.r > 20 || c.g > 20)) ++strays;
        }
    }
    EXPECT_GT(yellow, 500);
    EXPECT_EQ(strays, 0);
}

}  // namespace
