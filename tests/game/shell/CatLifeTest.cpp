#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/CatLife.h"
#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pl {
namespace {

constexpr const char* kPudding = "pet/cat4E.png";

struct LivingCat {
    LivingCat() : scene(game.engine().runScene()) {
        auto sprite = engine::Sprite::create(kPudding);
        cat = sprite.get();
        cat->setContentSize({46, 46});
        scene->addChild(std::move(sprite));
    }
    support::GameFixture game;
    std::shared_ptr<engine::Scene> scene;
    engine::Sprite* cat = nullptr;
};

TEST(CatLifeTest, AStillCatBlinksAndFlicksItsTailNowAndThenAndComesBackToItsPicture) {
    LivingCat living;
    ASSERT_TRUE(CatLife::start(*living.cat, kPudding, {46, 46}, 4));
    std::set<std::string> shown;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        living.game.step();
        shown.insert(living.cat->pictureName());
        ASSERT_EQ(living.cat->contentSize(), (engine::Size{46, 46})) << "every frame at its size";
    }
    EXPECT_TRUE(shown.contains("cat4E_blink.png"));
    EXPECT_TRUE(shown.contains("cat4E_tail2.png"));
    // Never more than a moment away from its picture.
    int away = 0;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        living.game.step();
        away = living.cat->pictureName() == kPudding ? 0 : away + 1;
        ASSERT_LT(away, 30);
    }
}

TEST(CatLifeTest, ItDrawsNothingFromTheGamesRandomSource) {
    LivingCat living;
    engine::Random& shared = living.game.director().random();
    shared.seed(99);
    ASSERT_TRUE(CatLife::start(*living.cat, kPudding, {46, 46}, 4));
    living.game.advance(20);
    engine::Random untouched(99);
    EXPECT_EQ(shared.next(), untouched.next()) << "the garden's draws stay the same";
}

TEST(CatLifeTest, APictureWithoutALifeSheetStaysStill) {
    LivingCat living;
    EXPECT_FALSE(CatLife::start(*living.cat, "pet/catMirelo.png", {46, 46}, 4));
    EXPECT_FALSE(CatLife::start(*living.cat, "no picture at all", {46, 46}, 4));
    living.game.advance(10);
    EXPECT_EQ(living.cat->pictureName(), kPudding);
}

}  // namespace
}  // namespace pl
