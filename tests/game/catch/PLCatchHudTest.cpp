/*
 * Checks the parts of the catch screen one at a time on a plain scene: the life bar, the clock
 * picture, the paw, and the background with its clouds. No catch scene runs here, so the tests
 * call a part directly or send touches and frames through the engine, then read back its size,
 * position and picture. Most expected sizes are worked out from area(), the visible area measured
 * at boot, and so hold for whatever screen the engine was started with.
 */
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Scene.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/catch/CatchFixture.h"
#include "game/catch/PLCatchBGSprite.h"
#include "game/catch/PLCatchClockSprite.h"
#include "game/catch/PLCatchFootSprite.h"
#include "game/catch/PLCatchLifeSprite.h"
#include "game/support/WorldCentre.h"

#include <gtest/gtest.h>

#include <memory>

namespace pl {
namespace {

// Gives a test a new engine and an empty scene to put its parts on.
class CatchHudTest : public CatchFixture {
protected:
    void SetUp() override {
        boot();
        scene_ = &pushPlainScene();
    }

    template <class T>
    T& add(std::shared_ptr<T> node, int z = 10) {
        // The node must not be null: it is dereferenced here, and before the move, which leaves
        // the pointer empty.
        T& added = *node;
        scene_->addChild(std::move(node), z);
        return added;
    }

    // Not owned: the director's stack holds the scene, so the pointer is good until that scene is
    // popped or the engine is booted again.
    engine::Scene* scene_ = nullptr;
};

TEST_F(CatchHudTest, TheBarFillsByStepsAndOnlyGrows) {
    auto& bar = add(PLCatchLifeSprite::create());
    ASSERT_TRUE(bar.initWithLifeTotal(20, "Bun"));
    // The bar is half the visible width, and its fill may take that less 4 points.
    const float inner = area().w / 2 - 4;
    ASSERT_NE(bar.barFill(), nullptr);
    EXPECT_EQ(bar.contentSize(), (engine::Size{area().w / 2, 13}));
    EXPECT_EQ(bar.barFill()->position(), (engine::Vec2{3, 3.4f}));
    EXPECT_FLOAT_EQ(bar.barFill()->contentSize().width, 0);

    struct Step {
        int hitCount;
        int lifeCount;
        float width;
    };
    // The order matters. 5 of 20 hits fill a quarter; 25 is cut to the total of 20, the full
    // width; 3 then comes after a higher count and changes nothing.
    for (const Step& s : {Step{5, 5, inner * 5 / 20}, Step{25, 20, inner}, Step{3, 20, inner}}) {
        SCOPED_TRACE(s.hitCount);
        bar.changeByHitCount(s.hitCount);
        EXPECT_EQ(bar.lifeCount(), s.lifeCount);
        EXPECT_FLOAT_EQ(bar.barFill()->contentSize().width, s.width);
        EXPECT_FLOAT_EQ(bar.barFill()->contentSize().height, 8);
    }
}

TEST_F(CatchHudTest, TheBarShowsTheNameInWhite) {
    auto& bar = add(PLCatchLifeSprite::create());
    bar.initWithLifeTotal(20, "Salted Fish");
    ASSERT_NE(bar.nameLabel(), nullptr);
    EXPECT_EQ(*bar.nameLabel()->text(), "Salted Fish");
    EXPECT_EQ(bar.nameLabel()->position(), (engine::Vec2{5, 4}));
    EXPECT_EQ(bar.nameLabel()->anchorPoint(), (engine::Vec2{0, 0}));
    EXPECT_EQ(bar.nameLabel()->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_FLOAT_EQ(bar.nameLabel()->style().size, 7);
}

TEST_F(CatchHudTest, EveryCatsNameFitsOnItsBarInBothLanguages) {
    for (const InfoDict& pet : petDictionaryArrayLevel1()) {
        for (const char* field : {"petName", "petNameEn"}) {
            const std::string& name = pet.stringValue(field);
            SCOPED_TRACE(name);
            auto& bar = add(PLCatchLifeSprite::create());
            bar.initWithLifeTotal(20, name);
            ASSERT_NE(bar.nameLabel(), nullptr);
            // The label is anchored at its left end, so position plus width is where the text
            // ends. It has to stop 3 points before the end of the bar.
            EXPECT_LE(bar.nameLabel()->position().x + bar.nameLabel()->contentSize().width,
                      bar.barWidth() - 3);
            EXPECT_LE(bar.nameLabel()->contentSize().height, bar.barHeight());
            // The bar may be destroyed by this call, so nothing may use the reference afterwards.
            bar.removeFromParent();
        }
    }
}

TEST_F(CatchHudTest, ABarWithoutANameStillCounts) {
    auto& bar = add(PLCatchLifeSprite::create());
    ASSERT_TRUE(bar.initWithLifeTotal(20, ""));
    bar.changeByHitCount(7);
    EXPECT_EQ(bar.lifeCount(), 7);
}

TEST_F(CatchHudTest, TheClockTakesItsFrame) {
    auto& clock = add(PLCatchClockSprite::create());
    ASSERT_TRUE(clock.initWithFrame({285, 290, 20, 20}));
    EXPECT_EQ(clock.position(), (engine::Vec2{285, 290}));
    EXPECT_EQ(clock.anchorPoint(), (engine::Vec2{0, 0}));
    ASSERT_NE(clock.clockPicture(), nullptr);
    // Half of the 20 x 20 frame, in the clock's own coordinates and not in those of the scene.
    EXPECT_EQ(clock.clockPicture()->position(), (engine::Vec2{10, 10}));
    EXPECT_EQ(clock.clockPicture()->contentSize(), (engine::Size{20, 20}));
}

TEST_F(CatchHudTest, ThePawPressesEverywhereButOnTheBall) {
    // Checked before add, which dereferences what it is given.
    auto foot = PLCatchFootSprite::create();
    ASSERT_NE(foot, nullptr);
    auto& paw = add(std::move(foot), 20);
    ASSERT_NE(paw.paw(), nullptr);
    ASSERT_NE(paw.ball(), nullptr);
    // The height of the paw follows the visible width, so the picture keeps its proportions on a
    // taller or shorter screen.
    const float height = area().w * 0.57343f;
    const engine::Size full{area().w, height};

    const engine::Vec2 onBall = support::worldCentre(*paw.ball());
    // Ten points inside the upper left corner of the paw picture, well away from the ball at the
    // middle of the lower edge.
    const engine::Vec2 elsewhere{area().ox + 10, area().oy + height - 10};
    // Row 6 is the top row of the grid. A touch there presses the paw too, although it lies
    // outside the paw's own picture.
    const engine::Vec2 aboveThePaw = cellCentre(2, 6);
    struct Case {
        const char* name;
        engine::Vec2 point;
        bool pressed;
    };
    for (const Case& c : {Case{"ball", onBall, false}, Case{"paw", elsewhere, true},
                          Case{"sky", aboveThePaw, true}}) {
        SCOPED_TRACE(c.name);
        game().engine().touchDown(0, c.point);
        EXPECT_EQ(paw.isPressed(), c.pressed);
        EXPECT_EQ(paw.paw()->pictureName(), c.pressed ? "catchCatfoot2.png" : "catchCatfoot.png");
        // Size and position are checked again after the picture is swapped, since a new picture
        // could bring its own size with it.
        EXPECT_EQ(paw.paw()->contentSize(), full);
        EXPECT_EQ(paw.paw()->position(), (engine::Vec2{area().w / 2, height / 2}));
        game().engine().touchUp(0, c.point);
        EXPECT_FALSE(paw.isPressed());
        EXPECT_EQ(paw.paw()->pictureName(), "catchCatfoot.png");
        EXPECT_EQ(paw.paw()->contentSize(), full);
    }
}

TEST_F(CatchHudTest, ThePawLetsTheTouchGoOn) {
    bool below = false;
    auto under = engine::Node::create();
    auto listener = engine::TouchListener::create();
    // The assignment is also the return value, so the listener notes the touch and claims it at
    // once.
    listener->onBegan = [&below](const engine::Touch&) { return below = true; };
    under->addTouchListener(listener);
    // Depth 0 puts this listener below the paw at 20, so it hears the touch only if the paw passes
    // it on.
    scene_->addChild(std::move(under), 0);
    add(PLCatchFootSprite::create(), 20);
    game().engine().tap({area().ox + 10, area().oy + 10});
    EXPECT_TRUE(below);
}

TEST_F(CatchHudTest, ThePawCoversTheBottomOfTheScreen) {
    auto& paw = add(PLCatchFootSprite::create(), 20);
    const float height = area().w * 0.57343f;
    EXPECT_EQ(paw.contentSize(), (engine::Size{area().w, height}));
    EXPECT_EQ(paw.position(), (engine::Vec2{area().ox + area().w / 2, area().oy + height / 2}));
    const float ballWidth = area().w * 0.3648f;
    EXPECT_EQ(paw.ball()->contentSize(), (engine::Size{ballWidth, ballWidth * 0.5203f}));
    EXPECT_EQ(paw.ball()->position(), (engine::Vec2{area().w / 2, 0}));
}

// The drift expected after one second's worth of frames. The clouds move 0.05 and 0.1 points a
// frame: 60 frames give 3 and 6, and 30 frames give half of that, 1.5 and 3.
struct DriftCase {
    const char* name;
    int framesPerSecond;
    float cloud1PerSecond;
    float cloud2PerSecond;
};

class CatchCloudTest : public CatchHudTest, public ::testing::WithParamInterface<DriftCase> {};

TEST_P(CatchCloudTest, CloudsDriftByTheFrameNotByTheClock) {
    const DriftCase& c = GetParam();
    auto& background = add(PLCatchBGSprite::create());
    ASSERT_TRUE(background.initWithPid(3));
    ASSERT_NE(background.cloud1(), nullptr);
    ASSERT_NE(background.cloud2(), nullptr);
    const engine::Vec2 start1 = background.cloud1()->position();
    const engine::Vec2 start2 = background.cloud2()->position();
    EXPECT_EQ(start1, (engine::Vec2{20, area().h - 60}));
    EXPECT_EQ(start2, (engine::Vec2{65, area().h - 30}));

    // Stage time is one second in both cases, 60 steps of 1/60 or 30 steps of 1/30, so a
    // difference in drift can come only from the number of frames.
    game().engine().step(c.framesPerSecond, 1.0f / c.framesPerSecond);

    EXPECT_NEAR(background.cloud1()->position().x - start1.x, c.cloud1PerSecond, 1e-3);
    EXPECT_NEAR(background.cloud2()->position().x - start2.x, c.cloud2PerSecond, 1e-3);
    EXPECT_EQ(background.cloud1()->position().y, start1.y);
    EXPECT_EQ(background.cloud2()->position().y, start2.y);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CatchCloudTest,
                         ::testing::Values(DriftCase{"Sixty", 60, 3, 6},
                                           DriftCase{"Thirty", 30, 1.5f, 3}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(CatchHudTest, ACloudPastTheRightEdgeComesBackFromTheLeft) {
    auto& background = add(PLCatchBGSprite::create());
    background.initWithPid(3);
    engine::Sprite& cloud = *background.cloud2();
    const float width = cloud.contentSize().width;
    // Five points past the limit, which is the visible width plus one cloud width, so the very
    // next frame has to bring the cloud back.
    cloud.setPosition({area().w + width + 5, 100});
    game().engine().step();
    // The cloud restarts exactly one width left of the edge, without the 0.1 of a frame's drift
    // added, and keeps the height it had.
    EXPECT_FLOAT_EQ(cloud.position().x, -width);
    EXPECT_FLOAT_EQ(cloud.position().y, 100);
}

TEST_F(CatchHudTest, TheBackBreathesForever) {
    auto& background = add(PLCatchBGSprite::create());
    background.initWithPid(3);
    engine::Sprite& back = *background.back1();
    EXPECT_EQ(back.contentSize(), area().size());
    game().advance(0.3);
    // One breath takes 0.6 seconds, 0.3 up to 1.004 and 0.3 back to 1. The last advance makes 6.75
    // seconds in all: eleven breaths are 6.6, and the 0.15 left over is halfway up, at 1.002.
    EXPECT_NEAR(back.scale(), 1.004f, 1e-4);
    game().advance(0.3);
    EXPECT_NEAR(back.scale(), 1.0f, 1e-4);
    game().advance(6.15);
    EXPECT_NEAR(back.scale(), 1.002f, 5e-4);
    // A single running action shows that the repetition does not pile up new actions on the
    // sprite.
    EXPECT_EQ(back.numberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace pl
