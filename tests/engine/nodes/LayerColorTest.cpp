/*
 * Checks that a colour layer is drawn as one filled rectangle with the right corners and colour. A
 * test adds the layer to the running scene, drawnOnce() steps a frame and hands back its single
 * draw call, and expectCorners() compares that call with a rectangle given in design points.
 */
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/FakeRenderDevice.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

using engine::Color4B;
using engine::LayerColor;
using engine::Vec2;

class LayerColorTest : public ::testing::Test {
protected:
    LayerColorTest() { scene_ = engine_.runScene(); }

    const support::DrawCall& drawnOnce() {
        engine_.step();
        const auto& calls = engine_.fakeDevice()->lastFrame();
        // EXPECT is used because ASSERT can only appear in functions that return void.
        EXPECT_EQ(calls.size(), 1u);
        return calls.front();
    }

    void expectCorners(const support::DrawCall& call, float x, float y, float w, float h) {
        ASSERT_EQ(call.kind, support::DrawCall::Kind::ConvexPolygon);
        // Guards the indexing below. A failed ASSERT leaves only this helper, and the calling test
        // carries on.
        ASSERT_EQ(call.points.size(), 4u);
        // The order matters: the corners run round the rectangle from its origin, along x first.
        const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const Vec2 expected = engine_.framePixel(corners[i]);
            EXPECT_NEAR(call.points[i].x, expected.x, 1e-3);
            EXPECT_NEAR(call.points[i].y, expected.y, 1e-3);
        }
    }

    support::HeadlessEngine engine_;
    std::shared_ptr<engine::Scene> scene_;
};

TEST_F(LayerColorTest, CoversTheWindowInItsColour) {
    const auto layer = LayerColor::create({20, 40, 60, 128});
    EXPECT_EQ(layer->contentSize(), engine_.director().winSize());
    EXPECT_EQ(layer->opacity(), 128);
    scene_->addChild(layer);
    const support::DrawCall& call = drawnOnce();
    expectCorners(call, 0, 0, 480, 320);
    EXPECT_EQ(call.colour, (Color4B{20, 40, 60, 128}));
}

TEST_F(LayerColorTest, SizedLayerSitsWithItsCornerAtItsPosition) {
    const auto layer = LayerColor::create({255, 0, 0, 255}, 100, 50);
    layer->setPosition({200, 100});
    layer->setOpacity(64);
    scene_->addChild(layer);
    const support::DrawCall& call = drawnOnce();
    expectCorners(call, 200, 100, 100, 50);
    // setOpacity() replaces the alpha given at creation, 255 with 64, and leaves the colour alone.
    EXPECT_EQ(call.colour, (Color4B{255, 0, 0, 64}));
}

TEST_F(LayerColorTest, TransparentLayerDrawsNothingButItsChildren) {
    const auto layer = LayerColor::create({0, 0, 0, 0});
    layer->addChild(LayerColor::create({0, 0, 0, 255}, 10, 10));
    scene_->addChild(layer);
    // The one call must be the child's: the parent's zero opacity skips its own rectangle but does
    // not fade its children.
    const support::DrawCall& call = drawnOnce();
    EXPECT_EQ(call.colour.a, 255);
}

}  // namespace
