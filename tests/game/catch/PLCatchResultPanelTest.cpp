#include "engine/nodes/Label.h"
#include "engine/scene/Scene.h"
#include "game/catalogue/GiftDrops.h"
#include "game/catalogue/WeightedDraw.h"
#include "game/catch/CatchFixture.h"
#include "game/catch/PLCatchFailSprite.h"
#include "game/catch/PLCatchSuccessSprite.h"
#include "game/support/WorldCentre.h"
#include "game/support/WriteRecorder.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>

namespace pl {
namespace {

// Spelled out here rather than taken from the game, so a renamed key, which would lose what
// players have saved, makes a test fail.
constexpr const char* kCoins = "UserCoinHadCount";
constexpr const char* kFirstGift = "isFirstGetGiftTag";

// Gifts are counted under one key per id: gift 5 is saved as GiftHadNumber5.
std::string giftKey(int gid) {
    return "GiftHadNumber" + std::to_string(gid);
}

class CatchResultTest : public CatchFixture {
protected:
    void SetUp() override {
        boot();
        scene_ = &pushPlainScene();
    }

    // Seconds left default to 0, as in a game whose clock has run out. The panel goes in at depth
    // 60, the same as in the catch scene.
    PLCatchSuccessSprite& showSuccess(int hitCount, int pid, int secondsLeft = 0) {
        auto panel = PLCatchSuccessSprite::create();
        EXPECT_TRUE(panel->initWithHitCount(hitCount, pid, secondsLeft));
        PLCatchSuccessSprite& shown = *panel;
        scene_->addChild(std::move(panel), 60);
        return shown;
    }

    PLCatchFailSprite& showFail(int hitCount) {
        auto panel = PLCatchFailSprite::create();
        EXPECT_TRUE(panel->initWithHitCount(hitCount));
        PLCatchFailSprite& shown = *panel;
        scene_->addChild(std::move(panel), 60);
        return shown;
    }

    // Compares addresses without looking into scene_, which may already be gone once a panel has
    // closed.
    bool plainSceneIsOpen() const { return game().topScene() == scene_; }
    int savedInt(const std::string& key) { return game().settings().getInt(key); }

    engine::Scene* scene_ = nullptr;
};

struct StarCase {
    int hitCount;
    int secondsLeft;
    int stars;
};

TEST(CatchStars, HitsAndSecondsLeftEarnStars) {
    // The pairs 199 and 200, 299 and 300, 6 and 7, 12 and 13 stand on the two sides of a limit: a
    // second star from 200 hits or 7 seconds, a third from 300 hits or 13 seconds. The last two
    // rows earn stars on both counts and still stop at three.
    for (const StarCase& c :
         {StarCase{20, 0, 1}, StarCase{199, 0, 1}, StarCase{200, 0, 2}, StarCase{299, 0, 2},
          StarCase{300, 0, 3}, StarCase{20, 6, 1}, StarCase{20, 7, 2}, StarCase{20, 12, 2},
          StarCase{20, 13, 3}, StarCase{250, 13, 3}, StarCase{300, 7, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.hitCount << " hits, " << c.secondsLeft << " s");
        EXPECT_EQ(PLCatchSuccessSprite::starCount(c.hitCount, c.secondsLeft), c.stars);
    }
}

struct CoinCase {
    int hitCount;
    int level;
    int secondsLeft;
    int coins;
};

TEST(CatchCoins, HitsPayLessAndLessAndTheLevelAddsTwentyEach) {
    // The expected values fit 200 x hits / (200 + hits), rounded down, plus 20 a level. For 40
    // hits at level 3 that is 8000 / 240 = 33, plus 60, so 93. Seconds left add 150 x seconds /
    // (seconds + 10): 75 for 10 and 112 for 30. The hit part approaches 200 without reaching it,
    // so the largest int pays 199, and the sum must not overflow on the way.
    for (const CoinCase& c :
         {CoinCase{40, 3, 0, 93}, CoinCase{50, 1, 0, 60}, CoinCase{100, 5, 0, 166},
          CoinCase{200, 2, 0, 140}, CoinCase{300, 4, 0, 200}, CoinCase{20, 0, 0, 18},
          CoinCase{20, 1, 10, 18 + 20 + 75}, CoinCase{20, 1, 30, 18 + 20 + 112},
          CoinCase{std::numeric_limits<int>::max(), 0, 0, 199}}) {
        SCOPED_TRACE(::testing::Message() << c.hitCount << " hits, level " << c.level);
        EXPECT_EQ(PLCatchSuccessSprite::coinsWon(c.hitCount, c.level, c.secondsLeft), c.coins);
    }
}

TEST_F(CatchResultTest, TheStarsOfAPanelFollowTheHits) {
    for (const StarCase& c :
         {StarCase{199, 0, 1}, StarCase{200, 0, 2}, StarCase{299, 0, 2}, StarCase{300, 0, 3}}) {
        SCOPED_TRACE(c.hitCount);
        PLCatchSuccessSprite& panel = showSuccess(c.hitCount, 3);
        EXPECT_NE(panel.star1(), nullptr);
        // A star that was not earned is not created at all, so its pointer is null rather than the
        // star being hidden.
        EXPECT_EQ(panel.star2() != nullptr, c.stars >= 2);
        EXPECT_EQ(panel.star3() != nullptr, c.stars >= 3);
        panel.removeFromParent();
    }
}

TEST_F(CatchResultTest, TheStarsComeOneAfterAnother) {
    PLCatchSuccessSprite& panel = showSuccess(350, 3);
    std::vector<engine::Sprite*> stars{panel.star1(), panel.star2(), panel.star3()};
    for (engine::Sprite* star : stars) ASSERT_NE(star, nullptr);
    std::vector<double> shownAt(stars.size(), -1);
    for (int frame = 1; frame <= 90; ++frame) {
        game().step();
        for (std::size_t i = 0; i < stars.size(); ++i) {
            if (shownAt[i] < 0 && stars[i]->opacity() == 255) shownAt[i] = frame / 60.0;
        }
    }
    for (std::size_t i = 0; i < stars.size(); ++i) ASSERT_GT(shownAt[i], 0) << "star " << i;
    EXPECT_GT(shownAt[1] - shownAt[0], 0.2);
    EXPECT_GT(shownAt[2] - shownAt[1], 0.2);
    EXPECT_FLOAT_EQ(stars[2]->scale(), 1) << "each settles at its size";
}

TEST_F(CatchResultTest, AWinPaysCoinsOnTopOfWhatIsSaved) {
    game().settings().setInt(kCoins, 500);
    PLCatchSuccessSprite& panel = showSuccess(40, 3);
    EXPECT_EQ(panel.coins(), 93);
    EXPECT_EQ(savedInt(kCoins), 593) << "saved at once";
    const auto shows = [&panel](const char* text) {
        for (engine::Label* label : support::findAll<engine::Label>(panel)) {
            if (label->string() == text) return true;
        }
        return false;
    };
    EXPECT_TRUE(shows("0")) << "the coins count up as the panel comes";
    game().advance(1.2);
    EXPECT_TRUE(shows("93"));
}

TEST_F(CatchResultTest, CoinsAndGiftsStopAtTheLargestNumberInsteadOfWrapping) {
    // Ten below the largest value: 40 hits are worth 33 even before the level adds its share, so
    // the sum has to run past the end.
    game().settings().setInt(kCoins, std::numeric_limits<std::int32_t>::max() - 10);
    // Pid 13 can leave gift 5, 6 or 7. With the three counters full, whichever one is drawn has to
    // stay at the limit.
    game().settings().setInt(giftKey(5), std::numeric_limits<std::int32_t>::max());
    game().settings().setInt(giftKey(6), std::numeric_limits<std::int32_t>::max());
    game().settings().setInt(giftKey(7), std::numeric_limits<std::int32_t>::max());
    PLCatchSuccessSprite& panel = showSuccess(40, 13);  // the first win: a sure gift
    ASSERT_NE(panel.wonGiftId(), 0);
    EXPECT_EQ(savedInt(kCoins), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(savedInt(giftKey(panel.wonGiftId())), std::numeric_limits<std::int32_t>::max());
}

TEST_F(CatchResultTest, TheFirstWinAlwaysLeavesAGift) {
    // A later win leaves a gift about three times in ten, so a single seed could pass by luck. Ten
    // in a row would hardly do so.
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        boot("en", seed);
        // The boot above destroyed the engine together with the scene from SetUp, so the pointer
        // has to be set again before a panel is added.
        scene_ = &pushPlainScene();
        PLCatchSuccessSprite& panel = showSuccess(30, 19);
        EXPECT_TRUE(game().settings().getBool(kFirstGift));
        // The two gifts that pid 19 can leave.
        ASSERT_TRUE(panel.wonGiftId() == 1 || panel.wonGiftId() == 9) << panel.wonGiftId();
        EXPECT_EQ(savedInt(giftKey(panel.wonGiftId())), 1);
        ASSERT_NE(panel.giftPicture(), nullptr);
        EXPECT_EQ(panel.giftPicture()->pictureName(),
                  "gift/gift" + std::to_string(panel.wonGiftId()) + ".png");
    }
}

// The coins and the gift of a win, and the mark that the first gift was given, reach the disk
// together: a kill never pays one of them without the others.
TEST_F(CatchResultTest, AWinIsSavedInOneWrite) {
    const support::WriteRecorder recorder(game().settings());
    PLCatchSuccessSprite& panel = showSuccess(40, 3);  // the first win: a sure gift
    // The outer list holds the writes and an inner list the keys of one write. A single inner list
    // with the three keys means that nothing was saved separately.
    EXPECT_EQ(
        recorder.writes(),
        (std::vector<std::vector<std::string>>{{giftKey(panel.wonGiftId()), kCoins, kFirstGift}}));
}

TEST_F(CatchResultTest, LaterWinsLeaveAGiftAboutOnceInThreeTimesTen) {
    game().settings().setBool(kFirstGift, true);
    int gifts = 0;
    // With a chance of 0.3 the variance is 400 x 0.3 x 0.7 = 84, so one standard deviation is
    // about 9.2 gifts and the 40 allowed on either side are more than four of them.
    constexpr int kWins = 400;
    for (int i = 0; i < kWins; ++i) {
        PLCatchSuccessSprite& panel = showSuccess(30, 1);
        if (panel.wonGiftId() != 0) ++gifts;
        // The gift id has to be read before this, since the panel may be destroyed here.
        panel.removeFromParent();
    }
    // 120 expected; the bounds lie more than four standard deviations away.
    EXPECT_GT(gifts, 80);
    EXPECT_LT(gifts, 160);
}

TEST_F(CatchResultTest, ACoinIconMakesRoomForTheGift) {
    PLCatchSuccessSprite& withGift = showSuccess(40, 3);  // the first win
    ASSERT_NE(withGift.wonGiftId(), 0);
    game().settings().setBool(kFirstGift, true);
    PLCatchSuccessSprite* without = nullptr;
    // About seven wins in ten leave no gift, so fifty tries are ample. The panels stay on the
    // scene, which keeps the pointer to the one found valid.
    for (int i = 0; i < 50 && !without; ++i) {
        PLCatchSuccessSprite& panel = showSuccess(40, 3);
        if (panel.wonGiftId() == 0) without = &panel;
    }
    ASSERT_NE(without, nullptr);
    // Gives -1 when there is no coin icon, which matches neither expected position, so a missing
    // icon fails the test.
    auto coinX = [](PLCatchSuccessSprite& panel) {
        for (const auto& child : panel.children()) {
            if (child->pictureName() == "catch/catchCoin.png") return child->position().x;
        }
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(coinX(withGift), 91);
    EXPECT_FLOAT_EQ(coinX(*without), 65);
    EXPECT_EQ(without->giftPicture(), nullptr);
}

TEST(CatchGiftOdds, Pid13LeavesEachOfItsThreeGiftsAThirdOfTheTime) {
    const auto drops = giftArrayGetWithPid(13);
    std::map<int, int> won;
    constexpr int kDraws = 30000;
    // Nothing is random here: (i + 0.5) / 30000 walks evenly from just above 0 to just below 1, so
    // the counts show the weights themselves. A third is 10000 draws, with 300 allowed either way.
    for (int i = 0; i < kDraws; ++i) ++won[drawGiftId(drops, (i + 0.5) / kDraws)];
    // An id outside the expected three, or 0 for no gift, would add an entry of its own and be
    // caught here.
    EXPECT_EQ(won.size(), 3u);
    for (int gid : {5, 6, 7}) {
        SCOPED_TRACE(gid);
        EXPECT_NEAR(won[gid], kDraws / 3, kDraws / 100);
    }
}

TEST_F(CatchResultTest, TheSuccessPanelFadesInAndReportsTheHits) {
    PLCatchSuccessSprite& panel = showSuccess(25, 3);
    EXPECT_EQ(analyticsLines().back(), "catchSuccess hitCount=25");
    EXPECT_EQ(panel.contentSize(), (engine::Size{150, 147}));
    EXPECT_EQ(panel.position(), area().centre());
    // 25 hits earn one star, and the first win is sure to have a gift, so these three sprites
    // exist and begin invisible.
    for (engine::Sprite* faded : {panel.panel(), panel.star1(), panel.giftPicture()}) {
        ASSERT_NE(faded, nullptr);
        EXPECT_EQ(faded->opacity(), 0);
    }
    ASSERT_NE(panel.nextButton(), nullptr);
    EXPECT_EQ(panel.nextButton()->opacity(), 0);
    // The fade runs in two stages. At 0.55 seconds the panel is complete while its button is still
    // coming; at 1.55 the button is complete too, and from then on the panel takes touches.
    game().advance(0.55);
    EXPECT_EQ(panel.panel()->opacity(), 255);
    EXPECT_LT(panel.nextButton()->opacity(), 255);
    EXPECT_FALSE(panel.takesTouches());
    game().advance(1.0);
    EXPECT_EQ(panel.nextButton()->opacity(), 255);
    EXPECT_TRUE(panel.takesTouches());
}

TEST_F(CatchResultTest, AfterItsButtonTheSuccessPanelClosesOnATapAnywhereOnIt) {
    PLCatchSuccessSprite& panel = showSuccess(25, 3);
    // Two points inside the upper left corner, so a close there shows that the whole panel takes
    // the tap and not just its button.
    const engine::Vec2 corner{panel.boundingBox().minX() + 2, panel.boundingBox().maxY() - 2};
    tap(corner);
    EXPECT_TRUE(plainSceneIsOpen());  // before the button has shown
    game().advance(1.5);
    // Five points left of the panel, where a tap must not close it. This has to come before the
    // corner is tapped, because that tap ends the scene.
    tap({panel.boundingBox().minX() - 5, panel.boundingBox().midY()});
    EXPECT_TRUE(plainSceneIsOpen());
    tap(corner);
    EXPECT_FALSE(plainSceneIsOpen());
}

TEST_F(CatchResultTest, TheFailPanelReportsTheHitsAndWritesNothing) {
    // Counted before the panel is made, so an entry added while it is created would show as well.
    const auto before = game().settings().entries().size();
    PLCatchFailSprite& panel = showFail(19);
    EXPECT_EQ(analyticsLines().back(), "catchFailed hitCount=19");
    EXPECT_EQ(game().settings().entries().size(), before);
    EXPECT_EQ(panel.contentSize(), (engine::Size{150, 170}));
    ASSERT_NE(panel.panel(), nullptr);
    EXPECT_EQ(panel.panel()->opacity(), 0);
    ASSERT_NE(panel.nextButton(), nullptr);
    EXPECT_EQ(panel.nextButton()->position(), (engine::Vec2{75, 15}));
}

TEST_F(CatchResultTest, TheFailPanelClosesOnlyOnItsButton) {
    PLCatchFailSprite& panel = showFail(3);
    game().advance(1.4);
    const engine::Vec2 button = support::worldCentre(*panel.nextButton());
    tap(button);
    EXPECT_TRUE(plainSceneIsOpen());
    game().advance(0.2);
    tap(support::worldCentre(panel));
    EXPECT_TRUE(plainSceneIsOpen());
    // A finger that slides off the button before lifting leaves the panel; one that lifts on
    // it closes the catch.
    game().engine().touchDown(0, button);
    EXPECT_LT(panel.nextButton()->color().r, 255) << "shown pressed";
    game().engine().touchUp(0, {button.x + 100, button.y + 100});
    game().step();
    EXPECT_TRUE(plainSceneIsOpen());
    EXPECT_EQ(panel.nextButton()->color(), engine::Color3B{});
    tap(button);
    EXPECT_FALSE(plainSceneIsOpen());
}

}  // namespace
}  // namespace pl
