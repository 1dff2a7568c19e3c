// What moves in the garden left alone: the clouds, and a butterfly now and then.
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/home/GardenButterfly.h"
#include "game/home/GardenSky.h"
#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

TEST(GardenSkyTest, CloudsDriftRightInStepsAndComeRoundFromTheLeft) {
    support::GameFixture game;
    auto scene = game.engine().runScene();
    auto sky = GardenSky::create(150, 330);
    ASSERT_TRUE(sky->addCloud({200, 300}, 30));
    ASSERT_TRUE(sky->addCloud({340, 280}, 20));
    engine::Node& first = *sky->children()[0];
    engine::Node& last = *sky->children()[1];
    scene->addChild(sky);

    game.advance(10);
    EXPECT_NEAR(first.position().x, 200 + 10 * GardenSky::kPointsPerSecond, 0.5);
    EXPECT_EQ(first.position().y, 300);
    EXPECT_LT(last.position().x, 150 + 10 * GardenSky::kPointsPerSecond)
        << "past the right edge it came round from the left";
    EXPECT_GT(game.director().secondsUntilNextUpdate(), 1.0 / 60) << "not every frame";
}

TEST(GardenButterflyTest, ComesNowAndThenCrossesTheLawnAndLeaves) {
    support::GameFixture game;
    auto scene = game.engine().runScene();
    const engine::Rect garden{150, 0, 180, 350};
    auto butterfly = GardenButterfly::create(garden, 2, 11);
    ASSERT_NE(butterfly, nullptr);
    GardenButterfly& observed = *butterfly;
    scene->addChild(butterfly);
    game.director().random().seed(3);

    game.advance(1.9);
    EXPECT_FALSE(observed.isVisible()) << "away at first";
    bool crossed = false;
    double flying = 0;
    for (int frame = 0; frame < 60 * 40 && !(crossed && !observed.isFlying()); ++frame) {
        game.step();
        if (!observed.isFlying()) continue;
        flying += 1.0 / 60;
        EXPECT_TRUE(observed.isVisible());
        const engine::Vec2 at = observed.position();
        EXPECT_GE(at.y, garden.minY());
        EXPECT_LE(at.y, garden.minY() + garden.size.height * 0.6f) << "over the lawn";
        if (at.x > garden.minX() && at.x < garden.maxX()) crossed = true;
    }
    EXPECT_TRUE(crossed);
    EXPECT_FALSE(observed.isFlying()) << "it left again";
    EXPECT_FALSE(observed.isVisible());
    EXPECT_LT(flying, 20) << "a visit is short";
    engine::Random untouched(3);
    EXPECT_EQ(game.director().random().next(), untouched.next());
}

}  // namespace
}  // namespace pl
