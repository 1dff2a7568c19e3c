#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/PolygonNode.h"
#include "engine/scene/Director.h"
#include "game/catch/CatchFixture.h"
#include "game/catch/PLCatchBGSprite.h"
#include "game/catch/PLCatchFailSprite.h"
#include "game/catch/PLCatchFootSprite.h"
#include "game/catch/PLCatchLifeSprite.h"
#include "game/catch/PLCatchPetSprite.h"
#include "game/catch/PLCatchScene.h"
#include "game/catch/PLCatchSuccessSprite.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/support/WorldCentre.h"
#include "platform/Services.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace pl {
namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// Boots the engine but opens no scene, so a test can still choose between a first and a later
// visit.
class CatchSceneTest : public CatchFixture {
protected:
    void SetUp() override { boot(); }

    // Takes the first item of the first menu found under the scene, so another menu placed ahead
    // of the close button's would change what the tests press. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    engine::MenuItem& closeButton(PLCatchScene& scene) {
        auto* menu = support::find<engine::Menu>(scene);
        EXPECT_NE(menu, nullptr);
        auto* item = support::find<engine::MenuItem>(*menu);
        EXPECT_NE(item, nullptr);
        return *item;
    }

    // Runs the clock down to its last second.
    void runUntilOneSecondLeft(PLCatchScene& scene) {
        while (scene.secondsLeft() > 1) game().step();
    }
    // The second condition ends the loop at zero even if the state should stay at kPlaying, so a
    // broken ending shows up as a failed check and not as a test that hangs.
    void runUntilTheEnd(PLCatchScene& scene) {
        while (scene.state() == PLCatchScene::kPlaying && scene.secondsLeft() > 0) game().step();
    }
};

// The range a cat's life total may fall in. The lowest is 10 + 10 x level and the bonus adds 0 to
// 19: level 3 starts at 40 and ends at 59.
struct LifeCase {
    const char* name;
    int pid;
    int lowest;
    int highest;
};

class CatchLifeTotalTest : public CatchFixture, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(CatchLifeTotalTest, ComesFromTheLevelPlusABonusBelowTwenty) {
    const LifeCase& c = GetParam();
    boot();
    playedBefore();
    // Both start outside the possible totals, so the first visit replaces them.
    int lowestSeen = 1000, highestSeen = 0;
    for (int visit = 1; visit <= 20; ++visit) {
        SCOPED_TRACE(visit);
        // Read before the scene is popped, since it may be destroyed then. Each visit opens a new
        // scene in the same engine, which lets the random draws go on from one visit to the next.
        const int total = openCatch(c.pid).lifeTotal();
        game().director().popScene();
        game().step();
        EXPECT_GE(total, c.lowest);
        EXPECT_LE(total, c.highest);
        lowestSeen = std::min(lowestSeen, total);
        highestSeen = std::max(highestSeen, total);
    }
    // Twenty draws spread over the bonus, not stuck on one value.
    EXPECT_LT(lowestSeen, c.lowest + 5);
    // The checks ask for a draw among the five values at either end of the twenty. Even draws
    // would miss one end in all twenty visits about once in 300 runs, but boot's default seed does
    // not change from run to run.
    EXPECT_GT(highestSeen, c.highest - 5);
}

// The last two rows are pids outside the catalogue; they get the range of level 4, 50 to 69,
// instead of failing.
INSTANTIATE_TEST_SUITE_P(
    Levels, CatchLifeTotalTest,
    ::testing::Values(LifeCase{"Level1BrownSugar", 1, 20, 39}, LifeCase{"Level2Pudding", 5, 30, 49},
                      LifeCase{"Level3Bun", 3, 40, 59}, LifeCase{"Level4Beauty", 17, 50, 69},
                      LifeCase{"Level5King", 12, 60, 79}, LifeCase{"UnknownPid", 9999, 50, 69},
                      LifeCase{"NegativePid", -1, 50, 69}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CatchSceneTest, TheVeryFirstCatchNeedsTwentyHitsWhateverTheCat) {
    // Pid 12 is a level 5 cat that would otherwise need 60 to 79 hits, so a total of 20 can only
    // come from the first-catch rule.
    PLCatchScene& scene = openCatch(12);
    EXPECT_EQ(scene.lifeTotal(), 20);
    // Opening the scene is enough to set the flag, before a single hit, so the easy first game is
    // used up even if the player leaves at once.
    EXPECT_TRUE(game().settings().getBool("isFirstCatchPetTag"));
    EXPECT_EQ(scene.targetCat()->tag(), 12);
}

TEST_F(CatchSceneTest, TwentyFiveHitsWinOnlyWhenTheClockReachesZero) {
    PLCatchScene& scene = openCatch(3);
    ASSERT_EQ(scene.lifeTotal(), 20);
    tap(openGround());  // the guide of the first visit goes first
    // Twenty hits fill the bar but do not end the game. Five more are still counted as hits, while
    // the bar stays at its total of 20.
    tapTimes(20, openGround());
    EXPECT_EQ(scene.hitCount(), 20);
    EXPECT_EQ(scene.targetCat()->currentLifeCount(), 20);
    EXPECT_EQ(scene.state(), PLCatchScene::kPlaying);
    tapTimes(5, openGround());
    EXPECT_EQ(scene.hitCount(), 25);
    EXPECT_EQ(scene.targetCat()->currentLifeCount(), 20);

    // The last second is checked on its own: with the bar long full there must still be no panel
    // while the label shows 1.
    runUntilOneSecondLeft(scene);
    EXPECT_EQ(scene.state(), PLCatchScene::kPlaying);
    EXPECT_EQ(*scene.timeLabel()->text(), "1");
    EXPECT_EQ(scene.successPanel(), nullptr);
    runUntilTheEnd(scene);

    EXPECT_EQ(scene.state(), PLCatchScene::kWon);
    EXPECT_EQ(*scene.timeLabel()->text(), "0");
    ASSERT_NE(scene.successPanel(), nullptr);
    EXPECT_EQ(scene.successPanel()->localZOrder(), 60);
    EXPECT_EQ(scene.failPanel(), nullptr);
    const auto effects = effectFiles();
    // The win sound comes after the tones of the hits, so it is the last effect in the log.
    EXPECT_EQ(effects.back(), "catch/catchWin.mp3");
    EXPECT_EQ(analyticsLines().back(), "catchSuccess hitCount=25");
}

TEST_F(CatchSceneTest, NineteenHitsLoseWithTheLosingSound) {
    PLCatchScene& scene = openCatch(3);
    tap(openGround());
    tapTimes(19, openGround());
    runUntilTheEnd(scene);
    EXPECT_EQ(scene.state(), PLCatchScene::kLost);
    ASSERT_NE(scene.failPanel(), nullptr);
    EXPECT_EQ(scene.failPanel()->localZOrder(), 60);
    const auto effects = effectFiles();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "catch/catchWin.mp3"), 0);
    EXPECT_EQ(effects.back(), "catch/catchLose.mp3");
    EXPECT_EQ(analyticsLines().back(), "catchFailed hitCount=19");
}

TEST_F(CatchSceneTest, AGameLastsThirtySecondsOfStageTime) {
    playedBefore();
    PLCatchScene& scene = openCatch(1);
    // A second counts as left until it is over: after 29.9 seconds the clock still says 1, and at
    // 30.1 it says 0.
    game().advance(29.9);
    EXPECT_EQ(scene.secondsLeft(), 1);
    EXPECT_EQ(scene.state(), PLCatchScene::kPlaying);
    game().advance(0.2);
    EXPECT_EQ(scene.secondsLeft(), 0);
    EXPECT_EQ(scene.state(), PLCatchScene::kLost);
    // Three more seconds must neither take the clock below zero nor end the game again. The one
    // analytics line is the report of the fail panel.
    game().advance(3);
    EXPECT_EQ(scene.secondsLeft(), 0);
    EXPECT_EQ(analyticsLines().size(), 1u);
}

TEST_F(CatchSceneTest, TheFirstVisitShowsTheGuideWhileTheClockRuns) {
    PLCatchScene& scene = openCatch(3);
    EXPECT_TRUE(game().settings().getBool("isFirstUseCatchSceneTag"));
    auto* guide = support::find<PLHomeGuideView>(scene);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->localZOrder(), 1000);

    // The guide does not hold the clock: five seconds under it leave 25 of the 30.
    game().advance(5);
    EXPECT_EQ(scene.secondsLeft(), 25);
    // The same point is tapped twice. The first tap removes the guide and goes no further,
    // although the cat is under it; the second reaches the scene and counts.
    tap(scene.targetCat()->position());
    EXPECT_EQ(support::find<PLHomeGuideView>(scene), nullptr);
    EXPECT_EQ(scene.hitCount(), 0);
    tap(scene.targetCat()->position());
    EXPECT_EQ(scene.hitCount(), 1);
}

TEST_F(CatchSceneTest, ALaterVisitShowsNoGuide) {
    playedBefore();
    PLCatchScene& scene = openCatch(3);
    EXPECT_EQ(support::find<PLHomeGuideView>(scene), nullptr);
}

TEST_F(CatchSceneTest, TheCloseButtonIsNoHitAndLeavesWithoutWriting) {
    playedBefore();
    PLCatchScene& scene = openCatch(3);
    tapTimes(3, openGround());
    // A copy, taken after the hits and just before leaving, so the comparison below covers what
    // the close button does and nothing earlier.
    const auto before = game().settings().entries();
    const std::size_t eventsBefore = analyticsLines().size();

    tap(support::worldCentre(closeButton(scene)));

    EXPECT_FALSE(catchIsOpen());
    EXPECT_EQ(game().settings().entries().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(game().settings().entries()[i].key, before[i].key);
        EXPECT_EQ(game().settings().entries()[i].value, before[i].value);
    }
    EXPECT_EQ(analyticsLines().size(), eventsBefore);
}

TEST_F(CatchSceneTest, ATapOnTheCloseButtonDoesNotCount) {
    playedBefore();
    PLCatchScene& scene = openCatch(3);
    const engine::Vec2 button = support::worldCentre(closeButton(scene));
    // The touch begins on the button, so the button claims it and the scene counts no hit, even
    // though the finger is lifted somewhere else. Sliding off also cancels the press, so the scene
    // stays open.
    game().engine().touchDown(0, button);
    game().engine().touchMove(0, {button.x + 60, button.y - 100});
    game().engine().touchUp(0, {button.x + 60, button.y - 100});  // slid off: not pressed
    game().step();
    EXPECT_TRUE(catchIsOpen());
    EXPECT_EQ(scene.hitCount(), 0);
}

TEST_F(CatchSceneTest, TapsOnTheClockThePawAndTheCatAllCount) {
    playedBefore();
    PLCatchScene& scene = openCatch(3);
    // The five points lie on different parts of the screen, the last of them one point inside the
    // corner. None of these parts may keep a touch from the scene, so five taps make five hits.
    tap({area().ox + area().w - 35, area().h - 20});            // clock
    tap({area().ox + 10, area().oy + 10});                      // paw
    tap(scene.targetCat()->position());                         // cat
    tap(support::worldCentre(*scene.targetCat()->lifeBar()));   // bar
    tap({area().ox + area().w - 1, area().oy + area().h - 1});  // top-right corner
    EXPECT_EQ(scene.hitCount(), 5);
}

TEST_F(CatchSceneTest, ATapAfterTheEndChangesNothingButThePaw) {
    playedBefore();
    PLCatchScene& scene = openCatch(3);
    runUntilTheEnd(scene);
    ASSERT_NE(scene.failPanel(), nullptr);
    auto* paw = support::find<PLCatchFootSprite>(scene);
    const std::size_t effects = effectFiles().size();
    const engine::Vec2 offPanel{area().ox + area().w - 10, area().oy + 40};
    game().engine().touchDown(0, offPanel);
    EXPECT_FALSE(paw->isPressed()) << "the taps that went on as the clock ran out go nowhere";
    game().engine().touchUp(0, offPanel);
    game().waitUntilTouchable();
    game().engine().touchDown(0, offPanel);
    EXPECT_TRUE(paw->isPressed());
    game().engine().touchUp(0, offPanel);
    game().engine().touchDown(1, support::worldCentre(*scene.failPanel()));
    game().engine().touchUp(1, support::worldCentre(*scene.failPanel()));
    game().step();
    EXPECT_EQ(scene.hitCount(), 0);
    EXPECT_EQ(effectFiles().size(), effects);
    EXPECT_TRUE(catchIsOpen());
}

TEST_F(CatchSceneTest, ThePanelTakesNoTouchesOfItsOwnForItsFirstSecondAndAHalf) {
    PLCatchScene& scene = openCatch(3);
    tap(openGround());
    // On a first visit exactly these twenty hits are needed to win; the tap before them was spent
    // on the guide.
    tapTimes(20, openGround());
    runUntilTheEnd(scene);
    ASSERT_NE(scene.successPanel(), nullptr);
    // 1.4 and then 1.6 seconds lie on the two sides of the moment when the panel begins to take
    // touches.
    game().advance(1.4);
    tap(support::worldCentre(*scene.successPanel()));
    EXPECT_TRUE(catchIsOpen());
    game().advance(0.2);
    tap(support::worldCentre(*scene.successPanel()));
    EXPECT_FALSE(catchIsOpen());
}

// A point given as fractions of the visible area and the tone it should play. The column is the
// width fraction x 4 and the row the height fraction x 7, both rounded down, and the tone is
// column x 4 + row. With 0.3 and 2.5 / 7 that is column 1, row 2, so tone 6.
struct ToneCase {
    const char* name;
    float columnFraction;  // of the visible width, from its left edge
    float rowFraction;     // of the visible height, from its bottom edge
    const char* tone;
};

class CatchToneTest : public CatchFixture, public ::testing::WithParamInterface<ToneCase> {};

TEST_P(CatchToneTest, TheCellChoosesTheTone) {
    const ToneCase& c = GetParam();
    boot();
    playedBefore();
    openCatch(3);
    tap({area().ox + c.columnFraction * area().w, area().oy + c.rowFraction * area().h});
    const auto& events = game().services().events().events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().file, c.tone);
    EXPECT_FLOAT_EQ(events.back().volume, 0.4f) << "the tone's own gain";
    EXPECT_FLOAT_EQ(game().services().sound().effectsVolume(), 1.0f)
        << "which leaves the sounds after it as loud as they are";
}

// The columns are four tones apart but have seven rows, so tones repeat: column 0, row 4 and
// column 1, row 0 both give 4. A fraction of exactly 1 is not pulled back into the grid; it gives
// column 4 or row 7, and the corner plays 4 x 4 + 7 = 23.
INSTANTIATE_TEST_SUITE_P(
    Grid, CatchToneTest,
    ::testing::Values(ToneCase{"LowerLeft", 0.01f, 0.01f, "music/tap0.mp3"},
                      ToneCase{"UpperRight", 0.99f, 0.99f, "music/tap18.mp3"},
                      ToneCase{"Row2Column1", 0.3f, 2.5f / 7, "music/tap6.mp3"},
                      ToneCase{"Row4Column0SharesWithRow0Column1", 0.1f, 4.5f / 7,
                               "music/tap4.mp3"},
                      ToneCase{"RightEdgeIsColumn4", 1.0f, 0.01f, "music/tap16.mp3"},
                      ToneCase{"TopEdgeIsRow7", 0.6f, 1.0f, "music/tap15.mp3"},
                      ToneCase{"TopRightCorner", 1.0f, 1.0f, "music/tap23.mp3"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(CatchSceneTest, AHitWritesItsCellToStandardOutput) {
    playedBefore();
    openCatch(3);
    // Started after the scene is open, so the text compared is that of the tap alone.
    CaptureStdout();
    tap(cellCentre(1, 2));
    // The row comes first and then the tone index, 1 x 4 + 2 = 6, with neither a space between
    // them nor a line break at the end.
    EXPECT_EQ(GetCapturedStdout(), "catchPetSpriteRow->2catchPetSpriteIndex->6");
}

TEST_F(CatchSceneTest, AHitFlashesItsCellAndSparklesWhereTheFingerWas) {
    playedBefore();
    PLCatchScene& scene = openCatch(3);
    const engine::Vec2 where = cellCentre(2, 5);
    game().engine().tap(where);

    auto flashes = support::findAll<engine::PolygonNode>(scene);
    ASSERT_EQ(flashes.size(), 1u);
    EXPECT_EQ(flashes[0]->localZOrder(), 900);
    EXPECT_EQ(flashes[0]->polygonCount(), 1u);
    auto* sparkles = support::find<engine::ParticleSystem>(scene);
    ASSERT_NE(sparkles, nullptr);
    EXPECT_EQ(sparkles->localZOrder(), 60);
    EXPECT_EQ(sparkles->position(), where);
    EXPECT_TRUE(sparkles->isAutoRemoveOnFinish());

    game().advance(0.25);
    // These pointers are good only while the flash is in the scene. It is gone by 0.55 seconds, so
    // the check after that searches again instead of using them.
    EXPECT_LT(flashes[0]->opacity(), 255);
    game().advance(0.3);
    EXPECT_TRUE(support::findAll<engine::PolygonNode>(scene).empty());
    // The sparkles may last longer than the flash. They remove themselves once finished, which has
    // to have happened by 1.55 seconds.
    game().advance(1);
    EXPECT_EQ(support::find<engine::ParticleSystem>(scene), nullptr);
}

TEST_F(CatchSceneTest, TheCatTiltsWhileTheFingerIsDown) {
    playedBefore();
    PLCatchScene& scene = openCatch(3);
    engine::Sprite* picture = scene.targetCat()->picture();
    ASSERT_NE(picture, nullptr);
    game().engine().touchDown(0, openGround());
    EXPECT_FLOAT_EQ(picture->rotation(), -8);
    game().engine().touchUp(0, openGround());
    EXPECT_FLOAT_EQ(picture->rotation(), 0);
}

TEST_F(CatchSceneTest, TheCatIsUprightOnceTheGameEndsUnderAFinger) {
    for (const bool win : {false, true}) {
        SCOPED_TRACE(win ? "won" : "lost");
        // Replaces the engine from SetUp, and on the second pass the one in which the first game
        // was lost, so both games start afresh.
        boot();
        playedBefore();
        PLCatchScene& scene = openCatch(3);
        // Exactly as many taps as the cat needs. The touch that follows is one more hit, which
        // changes neither a win nor, on its own, a loss.
        if (win) tapTimes(scene.lifeTotal(), openGround());
        // The finger stays down while the clock runs out, so no release comes to straighten the
        // cat and the end of the game has to do it. The late release afterwards must leave it
        // upright.
        game().engine().touchDown(0, openGround());
        runUntilTheEnd(scene);
        ASSERT_NE(scene.state(), PLCatchScene::kPlaying);
        EXPECT_FLOAT_EQ(scene.targetCat()->picture()->rotation(), 0);
        game().engine().touchUp(0, openGround());
        EXPECT_FLOAT_EQ(scene.targetCat()->picture()->rotation(), 0);
    }
}

TEST_F(CatchSceneTest, MusicPlaysWhileTheSceneIsShown) {
    playedBefore();
    PLCatchScene& scene = openCatch(3);
    auto& sound = game().services().sound();
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    EXPECT_EQ(sound.backgroundMusicFile(), "catch/catchBGmusic.mp3");
    EXPECT_FLOAT_EQ(sound.backgroundMusicVolume(), 1.0f);
    const auto& events = game().services().events().events();
    // Checked first, because size() - 2 would wrap round to a huge index on a shorter log.
    ASSERT_GE(events.size(), 2u);
    // Opening the scene stops whatever was playing before it starts its own music, which loops.
    EXPECT_EQ(events[events.size() - 2].kind, platform::EventLog::Kind::MusicStop);
    EXPECT_EQ(events.back().kind, platform::EventLog::Kind::MusicPlay);
    EXPECT_TRUE(events.back().loop);

    // Leaving through the close button must stop the music, and that stop is the last event in the
    // log.
    tap(support::worldCentre(closeButton(scene)));
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    EXPECT_EQ(game().services().events().events().back().kind, platform::EventLog::Kind::MusicStop);
}

TEST_F(CatchSceneTest, TheLayoutFollowsTheVisibleArea) {
    playedBefore();
    PLCatchScene& scene = openCatch(3);
    const VisibleArea a = area();
    // A higher depth is drawn later: the background at 10, the paw at 20 and the cat at 40, so the
    // cat stands in front of the paw. The panels at 60, the flash at 900 and the guide at 1000 lie
    // above them.
    EXPECT_EQ(scene.background()->localZOrder(), 10);
    EXPECT_EQ(scene.targetCat()->localZOrder(), 40);
    EXPECT_EQ(support::find<PLCatchFootSprite>(scene)->localZOrder(), 20);
    EXPECT_EQ(scene.timeLabel()->position(), (engine::Vec2{a.ox + a.w - 16, a.h - 20}));
    EXPECT_EQ(*scene.timeLabel()->text(), "30");
    const engine::MenuItem& button = closeButton(scene);
    const engine::Size size = button.contentSize();
    // The position is the button's middle, so half its size is added to the margins, 3 points from
    // the left edge and 8 from the top.
    EXPECT_EQ(button.position(),
              (engine::Vec2{a.ox + size.width / 2 + 3, a.oy + a.h - size.height / 2 - 8}));
}

}  // namespace
}  // namespace pl
