#include "engine/base/Random.h"
#include "engine/input/PressListener.h"
#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/catch/PLCatchScene.h"
#include "game/home/HomeGarden.h"
#include "game/home/PLCatLevelView.h"
#include "game/home/PLCatShowItem.h"
#include "game/home/PLHomePageScene.h"
#include "game/shell/GameStyle.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "game/shell/TimeStamps.h"
#include "game/support/GameFixture.h"
#include "game/support/WorldCentre.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

platform::SettingsStore& settings() {
    return platform::services().settings();
}

// Counts the analytics events of this name in the log and passes over entries of other kinds, even
// under the same name.
std::size_t analyticsCount(std::string_view name) {
    std::size_t count = 0;
    for (const auto& event : platform::services().events().events()) {
        if (event.kind == platform::EventLog::Kind::Analytics && event.name == name) ++count;
    }
    return count;
}

// Shown width of a sprite: its content stretched, then scaled.
float shownWidth(const engine::Node& node) {
    return node.contentSize().width * node.scaleX();
}

// The home page with cat `pid` alone in the garden, at place 2 (in front, full size).
struct GardenWithOneCat {
    explicit GardenWithOneCat(int pid) {
        homegarden::markHomePageSeen();
        // The gift guide would cover the garden once the catch scene has been opened.
        settings().setBool(pl::keys::kSawGiftGuide, true);
        const std::int32_t now = pl::nowTimeStamp();
        homegarden::putCatVisiting(pid, now, 1000, 2);
        // A last pass in the future holds newcomers back, so the cat stays alone and catItems has
        // no other item to return.
        homegarden::setLastArrivalPass(now + 5000);
        home = &homegarden::runHomePage(game);
    }
    // Looked up anew at each call, because a pass replaces the items and a pointer kept from
    // before it would be stale. It is null in an empty garden, so tapCat needs a cat to be there.
    pl::PLCatShowItem* cat() {
        auto items = homegarden::catItems(*home);
        return items.empty() ? nullptr : items.front();
    }
    void tapCat() {
        const engine::Vec2 at = support::worldCentre(*cat());
        game.tap(at.x, at.y);
    }

    // As a member it is ready before the constructor's body runs, which already stores settings
    // and starts the page on it.
    support::GameFixture game;
    pl::PLHomePageScene* home = nullptr;
};

TEST(CatShowItemTest, SizesFollowTheCatAndTheDepthOfItsPlace) {
    support::GameFixture game;
    struct Case {
        int pid;
        double viewHeight;
        float distance;
        float side;
    };
    const Case cases[] = {{2, 1136, 100, 150}, {3, 1136, 150, 180}, {8, 568, 140, 85}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pid);
        pl::InfoDict record = pl::petDicDataWithPid(c.pid);
        // Without a sheet the cat stands still whatever the random draw says, so the widths below
        // are those of the still picture.
        record.set("petSportURL", "");
        auto item = pl::PLCatShowItem::create();
        ASSERT_TRUE(item->initWithDictionary(record, c.viewHeight, c.distance));
        EXPECT_EQ(item->contentSize(), engine::Size(c.side, c.side));
        EXPECT_EQ(item->anchorPoint(), engine::Vec2(0.5f, 0.5f));
        ASSERT_NE(item->catSprite(), nullptr);
        EXPECT_EQ(item->catSprite()->position(), engine::Vec2(c.side / 2, c.side / 2));
        // Only the picture shrinks with distance, not the item: a side of 180 at distance 150 is
        // shown 120 wide, while the content size stays 180.
        EXPECT_FLOAT_EQ(shownWidth(*item->catSprite()), c.side * 100 / c.distance);
        ASSERT_NE(item->restBubble(), nullptr);
        ASSERT_NE(item->restLabel(), nullptr);
        EXPECT_EQ(item->restBubble()->contentSize(), engine::Size(c.side + 15, 15));
        // With a side of 150 the bubble is at x = 82.5 and y = 155, so it is 7.5 to the right of
        // the picture's middle at 75 and 5 above the square's top.
        EXPECT_EQ(item->restBubble()->position(), engine::Vec2((c.side + 15) / 2, c.side + 5));
        EXPECT_EQ(item->restLabel()->position(), engine::Vec2((c.side + 15) / 2, c.side + 5.5f));
        // Bubble and label exist from the start but are invisible until a tap shows them.
        EXPECT_EQ(item->restBubble()->opacity(), 0);
        EXPECT_EQ(item->restLabel()->opacity(), 0);
        EXPECT_EQ(item->restLabel()->string(), record.stringValue("restTipEn"));
        EXPECT_EQ(item->restLabel()->color(), pl::kTextColour);
        EXPECT_FALSE(item->isAnimated());
    }
}

TEST(CatShowItemTest, RestTipIsInTheDeviceLanguage) {
    support::GameFixture::Options options;
    options.language = "zh-TW";
    support::GameFixture game(options);
    auto item = pl::PLCatShowItem::create();
    ASSERT_TRUE(item->initWithDictionary(pl::petDicDataWithPid(4), 1136, 100));
    ASSERT_NE(item->restLabel(), nullptr);
    EXPECT_EQ(item->restLabel()->string(), "有看到我的小鱼吗？");
}

TEST(CatShowItemTest, NineDrawingsInTenPlayTheIdleAnimationAtTheDepthsSize) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        support::GameFixture::Options options;
        options.seed = seed;
        support::GameFixture game(options);
        // The same draw the item makes: n = trunc(u(0, 0.9999) × 100), animated when n <= 89.
        const int n = static_cast<int>(0.9999 * engine::Random(seed).next() * 100);

        auto item = pl::PLCatShowItem::create();
        ASSERT_TRUE(item->initWithDictionary(pl::petDicDataWithPid(4), 1136, 150));
        ASSERT_EQ(item->isAnimated(), n <= 89) << "n = " << n;
        const auto* cat = item->catSprite();
        // The animation frame and the still picture must come out equally wide, here 150 × 100 /
        // 150 = 100, so that a cat does not change size with the draw.
        EXPECT_NEAR(shownWidth(*cat), 150.0f * 100 / 150, 1e-3);
        if (item->isAnimated()) {
            EXPECT_EQ(cat->pictureName(), "cat4F1.png");
            EXPECT_EQ(cat->numberOfRunningActions(), 1u);
        } else {
            EXPECT_EQ(cat->pictureName(), "pet/cat3D.png");
        }
    }
}

TEST(CatShowItemTest, CatsWithoutSheetOrWithAMissingFrameStandStill) {
    struct Case {
        const char* name;
        std::string sheet;
        std::string count;
    };
    const Case cases[] = {
        {"no sheet", "", "24"},
        {"a frame beyond the sheet", "catsport/sportCat3D.plist", "25"},
        {"a sheet that is not there", "catsport/none.plist", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a single seed the cat might stand still merely because of the one draw in ten.
        // Several seeds make the missing frames the reason.
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            support::GameFixture::Options options;
            options.seed = seed;
            support::GameFixture game(options);
            pl::InfoDict record = pl::petDicDataWithPid(4);
            record.set("petSportURL", c.sheet);
            record.set("petSportCount", c.count);
            auto item = pl::PLCatShowItem::create();
            ASSERT_TRUE(item->initWithDictionary(record, 1136, 100));
            EXPECT_FALSE(item->isAnimated());
            EXPECT_EQ(item->catSprite()->pictureName(), "pet/cat3D.png");
            EXPECT_FLOAT_EQ(shownWidth(*item->catSprite()), 150);
        }
    }
}

TEST(CatShowItemTest, MissingPicturesLeaveAnItemThatCanStillBeTapped) {
    support::GameFixture game;
    pl::InfoDict record = pl::petDicDataWithPid(2);
    record.set("petURL", "pet/nobody.png");
    auto item = pl::PLCatShowItem::create();
    ASSERT_TRUE(item->initWithDictionary(record, 1136, 100));
    // The sprite can be null after a successful init, so users of catSprite() have to check it.
    // The tap area depends on the item's own size, which does not need the picture.
    EXPECT_EQ(item->catSprite(), nullptr);
    EXPECT_EQ(item->contentSize(), engine::Size(150, 150));
    EXPECT_FALSE(item->touchListeners().empty());
}

TEST(CatShowItemTest, FirstTapOfAVisitOpensTheCatchGameOnce) {
    GardenWithOneCat garden(5);
    ASSERT_NE(garden.cat(), nullptr);
    // Two taps ending before the push takes effect. The engine lets no second tap begin in
    // that frame, so the cat's own handler is called twice: the guard holds without the engine.
    const engine::TouchListener& listener = *garden.cat()->touchListeners().front();
    const engine::Touch touch{0, support::worldCentre(*garden.cat()), {}, {}};
    listener.onEnded(touch);
    listener.onEnded(touch);
    garden.game.step();

    EXPECT_EQ(garden.game.director().sceneStack().size(), 2u);
    EXPECT_NE(dynamic_cast<pl::PLCatchScene*>(garden.game.topScene()), nullptr);
    EXPECT_TRUE(settings().getBool(pl::keys::catTriedThisVisit(5)));
    // Both taps are reported, though only one scene was pushed: the event is logged whether or not
    // the guard lets the tap through.
    EXPECT_EQ(analyticsCount("CatShowItemClick"), 2u);

    garden.game.director().popScene();
    garden.game.step();
    // Coming back to the page lifts the guard; if it stayed set, no later tap could open the game.
    EXPECT_FALSE(garden.home->catLevelView()->catchOpened());
}

TEST(CatShowItemTest, LaterTapsShakeTheCatAndShowItsTipForThreeSeconds) {
    GardenWithOneCat garden(2);
    // With the mark set beforehand, even the first tap of the test takes the branch that shakes
    // the cat and shows the tip.
    settings().setBool(pl::keys::catTriedThisVisit(2), true);
    pl::PLCatShowItem* cat = garden.cat();
    ASSERT_NE(cat, nullptr);
    const engine::Vec2 rest = cat->catSprite()->position();

    garden.tapCat();
    EXPECT_EQ(garden.game.director().sceneStack().size(), 1u);
    EXPECT_EQ(cat->restBubble()->opacity(), 255);
    EXPECT_EQ(cat->restLabel()->opacity(), 255);
    // One frame after the tap it moves left, then right, then back, twice over 0.2 s.
    EXPECT_LT(cat->catSprite()->position().x, rest.x);
    EXPECT_GE(cat->catSprite()->position().x, rest.x - 3);
    garden.game.advance(0.05);
    EXPECT_GT(cat->catSprite()->position().x, rest.x);
    EXPECT_LE(cat->catSprite()->position().x, rest.x + 3);
    garden.game.advance(0.2);
    EXPECT_EQ(cat->catSprite()->position(), rest);

    garden.game.advance(1);
    // About 1.25 s have passed since the first tap. The next 1.6 s lead to about 2.85 s, where the
    // tip still shows, and 0.2 s more go past 3 s. Had this tap restarted the time, the tip would
    // last beyond 4 s.
    garden.tapCat();  // does not make the tip last longer
    garden.game.advance(1.6);
    EXPECT_EQ(cat->restBubble()->opacity(), 255);
    garden.game.advance(0.2);
    EXPECT_EQ(cat->restBubble()->opacity(), 0);
    EXPECT_EQ(cat->restLabel()->opacity(), 0);
    EXPECT_EQ(garden.game.director().sceneStack().size(), 1u);
}

// A tip shows over its own cat and under no other: the remarks are drawn above every cat.
TEST(CatShowItemTest, ARemarkStaysOverItsCatAndAboveEveryOtherCat) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    // Pudding (5) stands in front of Soya (2), whose remark reaches up over her.
    homegarden::putCatVisiting(2, pl::nowTimeStamp(), 100000, 3);
    homegarden::putCatVisiting(5, pl::nowTimeStamp(), 100000, 2);
    homegarden::setLastArrivalPass(pl::nowTimeStamp());
    auto& home = homegarden::runHomePage(game);
    pl::PLCatLevelView& view = *home.catLevelView();
    for (pl::PLCatShowItem* cat : homegarden::catItems(home)) {
        SCOPED_TRACE(cat->tag());
        ASSERT_NE(cat->restBubble(), nullptr);
        EXPECT_EQ(cat->restBubble()->parent(), view.remarkLayer());
        EXPECT_EQ(cat->restLabel()->parent(), view.remarkLayer());
        // Where it was in the item: over the cat's head.
        const engine::Rect catBox = engine::worldTouchBox(*cat);
        const engine::Vec2 bubble =
            view.remarkLayer()->convertToWorldSpace(cat->restBubble()->position());
        EXPECT_NEAR(bubble.y, catBox.maxY() + 5, 0.01);
    }
    EXPECT_GT(view.remarkLayer()->localZOrder(), view.catLayer()->localZOrder());
}

TEST(CatShowItemTest, QuickTapsShakeTheCatAboutItsPlaceWithoutMovingIt) {
    GardenWithOneCat garden(2);
    settings().setBool(pl::keys::catTriedThisVisit(2), true);
    pl::PLCatShowItem* cat = garden.cat();
    ASSERT_NE(cat, nullptr);
    const engine::Vec2 rest = cat->catSprite()->position();
    for (int tap = 0; tap < 12; ++tap) {
        garden.tapCat();
        SCOPED_TRACE(tap);
        // A shake that took the cat's shifted position as its new rest would add up over twelve
        // taps. Staying within 3 of the first position shows that each shake works from the same
        // place.
        EXPECT_NEAR(cat->catSprite()->position().x, rest.x, 3);
        EXPECT_EQ(cat->catSprite()->position().y, rest.y);
    }
    garden.game.advance(0.25);
    EXPECT_EQ(cat->catSprite()->position(), rest);
    // Twelve taps must not leave twelve shakes behind. One action remains if the draw chose the
    // idle animation, none otherwise.
    EXPECT_EQ(cat->catSprite()->numberOfRunningActions(), cat->isAnimated() ? 1u : 0u)
        << "only the idle animation is left running";
}

TEST(CatShowItemTest, CatComingBackOnALaterVisitOpensTheCatchGameAgain) {
    GardenWithOneCat garden(13);
    garden.tapCat();
    ASSERT_EQ(garden.game.director().sceneStack().size(), 2u);
    garden.game.director().popScene();
    garden.game.step();

    // It leaves, then a later visit of the same cat begins.
    garden.game.moveClock(1001);
    garden.home->catLevelView()->onUpdateUIAction(60);
    ASSERT_FALSE(settings().getBool(pl::keys::catTriedThisVisit(13)));
    homegarden::putCatVisiting(13, pl::nowTimeStamp(), 1000, 2);
    // putCatVisiting only stores the visit; this pass draws the cat, and without it tapCat would
    // find no item.
    garden.home->catLevelView()->onUpdateUIAction(60);
    garden.tapCat();
    EXPECT_EQ(garden.game.director().sceneStack().size(), 2u);
}

TEST(CatShowItemTest, HigherPidIsDrawnAboveAndTakesTheTap) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    const std::int32_t now = pl::nowTimeStamp();
    homegarden::putCatVisiting(14, now, 1000, 2);
    homegarden::putCatVisiting(7, now, 1000, 4);
    homegarden::setLastArrivalPass(now + 5000);
    auto& home = homegarden::runHomePage(game);
    const auto items = homegarden::catItems(home);
    ASSERT_EQ(items.size(), 2u);
    // Items are layered by pid + 20, so 14 is at 34 and 7 at 27. The last item in drawing order is
    // the topmost one.
    EXPECT_EQ(items.back()->tag(), 14);

    // Places 2 and 4 are close enough for the two cats' squares to overlap between them.
    const engine::Vec2 at =
        (support::worldCentre(*items.front()) + support::worldCentre(*items.back())) / 2;
    // The point halfway lies in both squares. Only cat 14 gets the mark, so the upper item keeps
    // the tap from the one below.
    game.tap(at.x, at.y);
    EXPECT_TRUE(settings().getBool(pl::keys::catTriedThisVisit(14)));
    EXPECT_FALSE(settings().getBool(pl::keys::catTriedThisVisit(7)));
}

}  // namespace
