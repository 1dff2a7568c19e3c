#include "engine/render/RenderContext.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/FakeRenderDevice.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

// One frame size in pixels and the view expected for it. The scale is in pixels per design point;
// origin and size are in design points.
struct ViewCase {
    int frameWidth;
    int frameHeight;
    float scale;
    Vec2 visibleOrigin;
    Size visibleSize;
};

class DirectorView : public ::testing::TestWithParam<ViewCase> {};

TEST_P(DirectorView, NoBorderPolicyFillsTheFrame) {
    const ViewCase& c = GetParam();
    support::HeadlessEngine engine({.frameWidth = c.frameWidth, .frameHeight = c.frameHeight});
    Director& director = engine.director();
    EXPECT_EQ(director.winSize(), Size(480, 320));
    EXPECT_EQ(director.frameSize(), Size(c.frameWidth, c.frameHeight));
    EXPECT_NEAR(director.viewScale(), c.scale, 1e-4);
    EXPECT_NEAR(director.visibleOrigin().x, c.visibleOrigin.x, 1e-3);
    EXPECT_NEAR(director.visibleOrigin().y, c.visibleOrigin.y, 1e-3);
    EXPECT_NEAR(director.visibleSize().width, c.visibleSize.width, 1e-3);
    EXPECT_NEAR(director.visibleSize().height, c.visibleSize.height, 1e-3);

    // The frame's bottom-left and top-right pixels are the visible rectangle's corners.
    const Vec2 bottomLeft = director.framePixelToWorld({0, static_cast<float>(c.frameHeight)});
    const Vec2 topRight = director.framePixelToWorld({static_cast<float>(c.frameWidth), 0});
    EXPECT_NEAR(bottomLeft.x, c.visibleOrigin.x, 1e-3);
    EXPECT_NEAR(bottomLeft.y, c.visibleOrigin.y, 1e-3);
    EXPECT_NEAR(topRight.x, c.visibleOrigin.x + c.visibleSize.width, 1e-3);
    EXPECT_NEAR(topRight.y, c.visibleOrigin.y + c.visibleSize.height, 1e-3);

    // And back: the visible corners land on the frame's corners, and points round-trip.
    const Vec2 frameBottomLeft = director.worldToFramePixel(c.visibleOrigin);
    const Vec2 frameTopRight = director.worldToFramePixel(
        {c.visibleOrigin.x + c.visibleSize.width, c.visibleOrigin.y + c.visibleSize.height});
    EXPECT_NEAR(frameBottomLeft.x, 0, 1e-3);
    EXPECT_NEAR(frameBottomLeft.y, c.frameHeight, 1e-3);
    EXPECT_NEAR(frameTopRight.x, c.frameWidth, 1e-3);
    EXPECT_NEAR(frameTopRight.y, 0, 1e-3);
    for (const Vec2 world : {Vec2{240, 160}, Vec2{163.5f, 301.25f}}) {
        const Vec2 back = director.framePixelToWorld(director.worldToFramePixel(world));
        EXPECT_NEAR(back.x, world.x, 1e-3);
        EXPECT_NEAR(back.y, world.y, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DirectorView,
    ::testing::Values(ViewCase{540, 960, 3, {150, 0}, {180, 320}},
                      ViewCase{480, 320, 1, {0, 0}, {480, 320}},
                      ViewCase{960, 640, 2, {0, 0}, {480, 320}},
                      ViewCase{960, 540, 2, {0, 25}, {480, 270}},
                      ViewCase{1000, 1000, 3.125f, {80, 0}, {320, 320}},
                      ViewCase{1080, 1920, 6, {150, 0}, {180, 320}},
                      ViewCase{1136, 640, 2.366667f, {0, 24.7887f}, {480, 270.4225f}},
                      ViewCase{1024, 768, 2.4f, {26.6667f, 0}, {426.6667f, 320}},
                      ViewCase{1080, 2340, 7.3125f, {166.1538f, 0}, {147.6923f, 320}}));

// Keeps the context and transform it was drawn with.
class ContextProbe : public Node {
public:
    void draw(RenderContext& context, const AffineTransform& nodeToWorld) override {
        worldToFrame = context.worldToFrame;
        pixelsPerPoint = context.pixelsPerPoint;
        toWorld = nodeToWorld;
    }
    // Empty until the first draw, so a test can tell a node that was not drawn from one drawn with
    // default values.
    std::optional<AffineTransform> worldToFrame;
    float pixelsPerPoint = 0;
    AffineTransform toWorld;
};

TEST(DirectorDrawing, NodesGetTheWorldToFrameTransformAndPixelDensity) {
    support::HeadlessEngine engine;
    auto scene = engine.runScene();
    auto probe = std::make_shared<ContextProbe>();
    probe->setPosition({200, 100});
    // Taken before the move; the scene then keeps the probe alive for the checks below.
    ContextProbe& probeRef = *probe;
    scene->addChild(std::move(probe));
    engine.director().setClearColor({10, 20, 30, 255});
    engine.step();

    ASSERT_TRUE(probeRef.worldToFrame.has_value());
    EXPECT_FLOAT_EQ(probeRef.pixelsPerPoint, 3);
    // Design (150, 0) is the frame's bottom-left pixel; (330, 320) its top-right.
    const AffineTransform& toFrame = *probeRef.worldToFrame;
    EXPECT_EQ(toFrame.apply({150, 0}), Vec2(0, 960));
    EXPECT_EQ(toFrame.apply({330, 320}), Vec2(540, 0));
    EXPECT_EQ(probeRef.toWorld.apply({0, 0}), Vec2(200, 100));
    EXPECT_EQ(engine.fakeDevice()->lastClearColour(), (Color4B{10, 20, 30, 255}));
    // step() finishes one frame, and one came before it, because a scene starts running only with
    // a frame.
    EXPECT_EQ(engine.fakeDevice()->finishedFrames(), 2);
}

TEST(DirectorDrawing, AFrameDrawnDenserScalesTheDrawingButNotTheLayoutOrTouches) {
    support::HeadlessEngine engine;
    auto scene = engine.runScene();
    auto probe = std::make_shared<ContextProbe>();
    ContextProbe& probeRef = *probe;
    scene->addChild(std::move(probe));
    // Two drawn pixels per frame pixel give 3 * 2 = 6 per point, so the 540 x 960 frame is drawn
    // as 1080 x 1920 while frameSize() stays as it was.
    engine.fakeDevice()->setFrameDensity(2);
    engine.step();

    Director& director = engine.director();
    EXPECT_FLOAT_EQ(director.pixelsPerPoint(), 6);
    EXPECT_FLOAT_EQ(probeRef.pixelsPerPoint, 6);
    ASSERT_TRUE(probeRef.worldToFrame.has_value());
    EXPECT_EQ(probeRef.worldToFrame->apply({150, 0}), Vec2(0, 1920));
    EXPECT_EQ(probeRef.worldToFrame->apply({330, 320}), Vec2(1080, 0));
    EXPECT_EQ(director.frameSize(), Size(540, 960));
    EXPECT_EQ(director.visibleSize(), Size(180, 320));
    EXPECT_EQ(director.framePixelToWorld({540, 0}), Vec2(330, 320))
        << "touches stay in frame pixels";
}

TEST(DirectorServices, ContentScaleFactorAndOneDirectorAtATime) {
    EXPECT_FALSE(Director::exists());
    {
        support::HeadlessEngine engine;
        EXPECT_TRUE(Director::exists());
        EXPECT_EQ(&Director::get(), &engine.director());
        EXPECT_FLOAT_EQ(engine.director().contentScaleFactor(), 1);
        engine.director().setContentScaleFactor(2);
        EXPECT_FLOAT_EQ(engine.director().contentScaleFactor(), 2);
    }
    // The engine took its Director along when its block ended, which leaves room for the next
    // test's engine.
    EXPECT_FALSE(Director::exists());
}

}  // namespace
}  // namespace engine
