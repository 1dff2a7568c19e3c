/*
 * Checks the size, the drawn quad, the texture area, the tint and the lifetime of sprites made
 * from single pictures or from frames of a sheet. The fixture writes the pictures and a plist to a
 * temporary folder, starts a headless engine on it and loads the sheet. A fake device records draw
 * calls instead of painting, so the tests compare corner positions and texture pixels, not colours
 * on a screen. World points have y growing upwards, while frame and texture pixels count down from
 * the top-left corner.
 */
#include "engine/nodes/Sprite.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/FakeRenderDevice.h"
#include "support/HeadlessEngine.h"
#include "support/PngEncoder.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using engine::Rect;
using engine::Size;
using engine::Sprite;
using engine::Vec2;

// Two frames on a 64 x 64 sheet. The trimmed one keeps 20 x 10 pixels of a 40 x 30 original; its
// offset runs from centre to centre with y upwards, so (3, -2) agrees with a top-left corner at
// (10 + 3, 10 + 2) = (13, 12) counted from the top. The turned one gives its size upright, 12 x
// 20, but takes up 20 x 12 pixels on the sheet, from (40, 0) to (60, 12).
constexpr std::string_view kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>trimmed.png</key><dict>
    <key>frame</key><string>{{10,4},{20,10}}</string>
    <key>offset</key><string>{3,-2}</string>
    <key>rotated</key><false/>
    <key>sourceColorRect</key><string>{{13,12},{20,10}}</string>
    <key>sourceSize</key><string>{40,30}</string>
  </dict>
  <key>turned.png</key><dict>
    <key>frame</key><string>{{40,0},{12,20}}</string>
    <key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/>
    <key>sourceColorRect</key><string>{{0,0},{12,20}}</string>
    <key>sourceSize</key><string>{12,20}</string>
  </dict>
</dict>
<key>metadata</key><dict>
  <key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string>
  <key>size</key><string>{64,64}</string>
</dict>
</dict></plist>)";

class SpriteTest : public ::testing::Test {
protected:
    // options() runs while engine_ is being built and writes into folder_, so folder_ has to be
    // declared before engine_.
    SpriteTest() : engine_(options()) {
        scene_ = engine_.runScene();
        engine_.director().spriteFrameCache().addSpriteFramesWithFile("sheets/cats.plist");
    }

    support::HeadlessEngine::Options options() {
        folder_.write("pictures/box.png", support::encodePng(support::solidImage(30, 20, {})));
        // The plist names its texture as plain sheet.png, and the picture lies in the same folder
        // as the plist.
        folder_.write("sheets/sheet.png", support::encodePng(support::solidImage(64, 64, {})));
        folder_.write("sheets/cats.plist", kSheet);
        support::HeadlessEngine::Options result;
        result.assetRoot = folder_.path();
        return result;
    }

    // What the sprite drew in a fresh frame: its only textured quad.
    support::DrawCall drawn(Sprite& sprite) {
        // A sprite without a parent joins the scene on the first call, so a later call redraws the
        // same sprite after a change. shared_from_this needs the sprite to be owned by a
        // shared_ptr.
        if (!sprite.parent()) scene_->addChild(sprite.shared_from_this());
        engine_.step();
        const auto& calls = engine_.fakeDevice()->lastFrame();
        // ASSERT_EQ would return without a value, which a function with a result cannot do, so an
        // empty frame is handled by the default DrawCall below.
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? support::DrawCall{} : calls.front();
    }

    // The quad covers this rectangle of world points: corners top-left, top-right,
    // bottom-right, bottom-left.
    void expectCovers(const support::DrawCall& call, Rect world) {
        // World y grows upwards, so the top corners take maxY; framePixel then turns each point
        // into frame pixels.
        const std::array<Vec2, 4> expected = {
            Vec2{world.minX(), world.maxY()}, Vec2{world.maxX(), world.maxY()},
            Vec2{world.maxX(), world.minY()}, Vec2{world.minX(), world.minY()}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const Vec2 pixel = engine_.framePixel(expected[i]);
            EXPECT_NEAR(call.corners[i].framePixel.x, pixel.x, 1e-3);
            EXPECT_NEAR(call.corners[i].framePixel.y, pixel.y, 1e-3);
        }
    }

    // Member order matters: the folder is made before the engine that reads from it, and removed
    // after it.
    support::TemporaryFolder folder_;
    support::HeadlessEngine engine_;
    std::shared_ptr<engine::Scene> scene_;
};

TEST_F(SpriteTest, SizeInPointsIsPixelsOverContentScale) {
    struct Case {
        float contentScale;
        Size expected;
    };
    for (const Case& c : {Case{1, {30, 20}}, Case{2, {15, 10}}, Case{3, {10, 20.0f / 3}}}) {
        SCOPED_TRACE(c.contentScale);
        // The sheet was loaded before the factor changed, so this also shows that frames already
        // in the cache follow the new factor.
        engine_.director().setContentScaleFactor(c.contentScale);
        const auto picture = Sprite::create("pictures/box.png");
        ASSERT_TRUE(picture);
        EXPECT_FLOAT_EQ(picture->contentSize().width, c.expected.width);
        EXPECT_FLOAT_EQ(picture->contentSize().height, c.expected.height);
        const auto frame = Sprite::createWithSpriteFrameName("trimmed.png");
        ASSERT_TRUE(frame);
        // A trimmed frame reports its untrimmed size of 40 x 30, not the 20 x 10 that is stored:
        // at factor 2 it measures 20 x 15.
        EXPECT_FLOAT_EQ(frame->contentSize().width, 40 / c.contentScale);
        EXPECT_FLOAT_EQ(frame->contentSize().height, 30 / c.contentScale);
    }
}

TEST_F(SpriteTest, WholePictureIsDrawnAroundItsAnchor) {
    const auto sprite = Sprite::create("pictures/box.png");
    ASSERT_TRUE(sprite);
    sprite->setPosition({240, 160});
    const support::DrawCall call = drawn(*sprite);
    // The default anchor is the middle, so the 30 x 20 picture starts at (240 - 15, 160 - 10) =
    // (225, 150).
    expectCovers(call, {225, 150, 30, 20});
    EXPECT_EQ(call.corners[0].texturePixel, Vec2(0, 0));
    EXPECT_EQ(call.corners[2].texturePixel, Vec2(30, 20));
    EXPECT_EQ(call.colour, (engine::Color4B{255, 255, 255, 255}));
}

TEST_F(SpriteTest, SettingTheContentSizeStretchesThePicture) {
    const auto sprite = Sprite::create("pictures/box.png");
    ASSERT_TRUE(sprite);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition({200, 100});
    sprite->setContentSize({60, 10});
    // With the anchor at the bottom-left corner the position stays put, and the whole 30 x 20
    // picture is pulled to 60 x 10.
    expectCovers(drawn(*sprite), {200, 100, 60, 10});
}

TEST_F(SpriteTest, TrimmedFrameIsDrawnAtItsOffsetAndStretchesWithTheSprite) {
    const auto sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_TRUE(sprite);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition({200, 100});
    // Untrimmed 40 x 30; the 20 x 10 trimmed part is centred 3 right and 2 down of the middle.
    support::DrawCall call = drawn(*sprite);
    // The middle of 40 x 30 is (20, 15), and the offset moves it to (23, 13). Taking off half of
    // 20 x 10 leaves (13, 8), which is added to the position.
    expectCovers(call, {213, 108, 20, 10});
    EXPECT_EQ(call.corners[0].texturePixel, Vec2(10, 4));
    EXPECT_EQ(call.corners[2].texturePixel, Vec2(30, 14));

    // The sprite is now twice as wide and half as high, and the empty margin scales with it: (13,
    // 8) becomes (26, 4) and 20 x 10 becomes 40 x 5.
    sprite->setContentSize({80, 15});
    expectCovers(drawn(*sprite), {226, 104, 40, 5});
}

TEST_F(SpriteTest, RotatedFrameTurnsBackUpright) {
    const auto sprite = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->contentSize(), Size(12, 20));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition({200, 100});
    const support::DrawCall call = drawn(*sprite);
    expectCovers(call, {200, 100, 12, 20});
    // Stored a quarter turn clockwise as 20 x 12 at (40, 0): the picture's top-left corner is
    // the stored top-right one.
    const std::array<Vec2, 4> stored = {Vec2{60, 0}, Vec2{60, 12}, Vec2{40, 12}, Vec2{40, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(call.corners[i].texturePixel, stored[i]) << i;
}

TEST_F(SpriteTest, NewFrameResetsTheStretchedSize) {
    const auto sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_TRUE(sprite);
    // This stretched size belongs to the old frame. Setting a new one replaces it with the new
    // frame's own size.
    sprite->setContentSize({100, 100});
    EXPECT_TRUE(sprite->setSpriteFrame("turned.png"));
    EXPECT_EQ(sprite->contentSize(), Size(12, 20));
    EXPECT_EQ(sprite->pictureName(), "turned.png");
}

TEST_F(SpriteTest, MissingPictureOrFrameGivesNothing) {
    EXPECT_FALSE(Sprite::create("pictures/none.png"));
    // This path leads out of the asset root and gives nothing, just like a missing file.
    EXPECT_FALSE(Sprite::create("../outside.png"));
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("none.png"));
    EXPECT_FALSE(Sprite::createWithSpriteFrame(nullptr));
    // Here the file exists but cannot be decoded, which ends in the same null result as a file
    // that is not there.
    folder_.write("pictures/broken.png", "not a picture");
    EXPECT_FALSE(Sprite::create("pictures/broken.png"));

    const auto sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_TRUE(sprite);
    // A failed change leaves the sprite as it was, still showing and naming its earlier frame.
    EXPECT_FALSE(sprite->setSpriteFrame("none.png"));
    EXPECT_EQ(sprite->pictureName(), "trimmed.png");
}

TEST_F(SpriteTest, PictureNameIsTheFileOrFrame) {
    EXPECT_EQ(Sprite::create("pictures/box.png")->pictureName(), "pictures/box.png");
    EXPECT_EQ(Sprite::createWithSpriteFrameName("trimmed.png")->pictureName(), "trimmed.png");
    // A sprite made without a picture is valid, and its name is empty.
    EXPECT_EQ(Sprite::create()->pictureName(), "");
}

TEST_F(SpriteTest, ColourTintsAndOpacityFadesTheSpriteButNotItsChildren) {
    const auto parent = Sprite::create("pictures/box.png");
    const auto child = Sprite::create("pictures/box.png");
    ASSERT_TRUE(parent && child);
    parent->addChild(child);
    parent->setColor({255, 128, 0});
    parent->setOpacity(100);
    scene_->addChild(parent);
    engine_.step();
    const auto& calls = engine_.fakeDevice()->lastFrame();
    ASSERT_EQ(calls.size(), 2u);
    // Tint and opacity travel together in the call's colour: the opacity of 100 becomes its alpha.
    // The parent is drawn before its child, which keeps plain white.
    EXPECT_EQ(calls[0].colour, (engine::Color4B{255, 128, 0, 100}));
    EXPECT_EQ(calls[1].colour, (engine::Color4B{255, 255, 255, 255}));
}

TEST_F(SpriteTest, SpriteWithoutPictureDrawsOnlyItsChildren) {
    const auto container = Sprite::create();
    container->addChild(Sprite::create("pictures/box.png"));
    scene_->addChild(container);
    engine_.step();
    // The single call comes from the child, as a sprite without a picture adds none of its own.
    EXPECT_EQ(engine_.fakeDevice()->lastFrame().size(), 1u);
}

// Pictures of sheets that only a closed screen showed are freed with it; a sheet the screen
// below still shows stays whole, since it may still ask for any of its frames by name.
TEST_F(SpriteTest, PoppingASceneFreesTheSheetsOnlyItShowed) {
    engine::Director& director = engine_.director();
    for (const bool shownBelow : {false, true}) {
        SCOPED_TRACE(shownBelow);
        // The first pass ends with the sheet freed, so each pass loads it again.
        director.spriteFrameCache().addSpriteFramesWithFile("sheets/cats.plist");
        const auto below = shownBelow ? Sprite::createWithSpriteFrameName("trimmed.png") : nullptr;
        if (below) scene_->addChild(below);
        auto covering = engine::Scene::create();
        covering->addChild(Sprite::createWithSpriteFrameName("turned.png"));
        // Moving the pointer leaves the test without a reference to the covering scene, which
        // would otherwise keep its sprite alive after the pop.
        director.pushScene(std::move(covering));
        engine_.step();
        director.popScene();
        engine_.step();
        // The frame asked for is the one that only the closed scene showed. It survives in the
        // second pass because the scene below shows another frame of the same sheet.
        EXPECT_EQ(static_cast<bool>(director.spriteFrameCache().spriteFrame("turned.png")),
                  shownBelow);
        EXPECT_EQ(director.textureCache().loadedCount(), shownBelow ? 1u : 0u);
        // Takes the sprite out of the shared scene again, so that it does not stay there after its
        // pass.
        if (below) below->removeFromParent();
    }
}

}  // namespace
