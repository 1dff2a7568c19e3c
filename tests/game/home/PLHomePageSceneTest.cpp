#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "game/home/HomeGarden.h"
#include "game/home/PLCatLevelView.h"
#include "game/home/PLGiftButton.h"
#include "game/home/PLHomePageScene.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "game/shell/TimeStamps.h"
#include "game/story/PLStoryHouseScene.h"
#include "game/support/GameFixture.h"
#include "game/support/WorldCentre.h"
#include "game/support/WriteRecorder.h"
#include "platform/Services.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

platform::SettingsStore& settings() {
    return platform::services().settings();
}

// The texts of the guide overlays of the scene, bottom one first.
std::vector<std::string> guideTexts(engine::Node& scene) {
    std::vector<std::string> texts;
    for (const auto& child : scene.children()) {
        auto* guide = dynamic_cast<pl::PLHomeGuideView*>(child.get());
        if (!guide) continue;
        EXPECT_EQ(guide->localZOrder(), 1000);
        std::string text;
        for (auto* label : support::findAll<engine::Label>(*guide)) text += label->string();
        texts.push_back(text);
    }
    return texts;
}

// Covers the home page with an empty scene and comes back, so that it enters the stage again.
void leaveAndComeBack(support::GameFixture& game) {
    game.director().pushScene(engine::Scene::create());
    game.step();
    game.director().popScene();
    game.step();
}

TEST(HomePageTest, FreshInstallGivesTheFirstGiftTheCoinsAndTheFirstGuide) {
    support::GameFixture game;
    ASSERT_EQ(settings().getInt(pl::keys::kCoins), 0);
    const support::WriteRecorder recorder(settings());
    auto& home = homegarden::runHomePage(game);

    // Each present with the mark that it was given: a kill never gives one twice or loses it.
    EXPECT_EQ(recorder.writeOf(pl::keys::kHomePageUsed),
              (std::vector<std::string>{pl::keys::giftsOwned(1), pl::keys::kCoins,
                                        pl::keys::kFirstMoneyGiven, pl::keys::kHomePageUsed}));

    EXPECT_EQ(settings().getInt(pl::keys::giftsOwned(1)), 1);
    EXPECT_EQ(settings().getInt(pl::keys::kCoins), 500);
    EXPECT_TRUE(settings().getBool(pl::keys::kHomePageUsed));
    EXPECT_TRUE(settings().getBool(pl::keys::kFirstMoneyGiven));
    EXPECT_EQ(guideTexts(home), std::vector<std::string>{pl::textForKey("homepageGuideText")});

    // The guide takes the tap, wherever it falls: the house stays closed.
    const engine::Vec2 house = support::worldCentre(*home.houseSprite());
    game.tap(house.x, house.y);
    EXPECT_TRUE(guideTexts(home).empty());
    EXPECT_EQ(game.director().sceneStack().size(), 1u);
}

TEST(HomePageTest, SecondRunGivesNothingAgain) {
    support::TemporaryFolder dataDir;
    support::GameFixture::Options options;
    options.dataDir = dataDir.path();
    {
        support::GameFixture first(options);
        homegarden::runHomePage(first);
        settings().setInt(pl::keys::kCoins, 320);
    }
    support::GameFixture second(options);
    auto& home = homegarden::runHomePage(second);
    EXPECT_EQ(settings().getInt(pl::keys::giftsOwned(1)), 1);
    EXPECT_EQ(settings().getInt(pl::keys::kCoins), 320);
    EXPECT_TRUE(guideTexts(home).empty());
    leaveAndComeBack(second);
    EXPECT_TRUE(guideTexts(home).empty()) << "no guide before the catch scene was opened once";
}

TEST(HomePageTest, ChildrenAreLaidOutOnTheVisibleRectangle) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    auto& home = homegarden::runHomePage(game);
    // A 540 x 960 frame shows the design area from x = 150, 180 points wide.
    const float gardenHeight = 1.945f * 180;

    ASSERT_NE(home.houseSprite(), nullptr);
    EXPECT_EQ(home.houseSprite()->position(), engine::Vec2(192, 162));
    EXPECT_EQ(home.houseSprite()->contentSize(), engine::Size(80, 83.4f));
    EXPECT_EQ(home.houseSprite()->localZOrder(), 2);

    auto* view = home.catLevelView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->localZOrder(), 10);
    EXPECT_EQ(view->boundingBox(), engine::Rect(150, 0, 180, gardenHeight));
    EXPECT_EQ(view->catLayer()->boundingBox(), engine::Rect(0, 0, 180, gardenHeight));

    auto* backdrop = support::find<engine::LayerColor>(home);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->localZOrder(), 1);
    bool backgroundFound = false;
    for (const auto& child : home.children()) {
        if (child->pictureName() != "homepage/homepage_bg.png") continue;
        backgroundFound = true;
        EXPECT_EQ(child->localZOrder(), 1);
        EXPECT_EQ(child->boundingBox(), engine::Rect(150, 0, 180, gardenHeight));
    }
    EXPECT_TRUE(backgroundFound);
}

struct GuideCase {
    const char* name;
    bool catchSeen, giftSeen, playSeen, foodSeen;
    int gift1, gift2, food;
    std::vector<const char*> guides;  // bottom one first
    bool giftSeenAfter, playSeenAfter, foodSeenAfter;
};

constexpr const char* kGiftGuide = "homepageGiftGuideText";
constexpr const char* kPlayGuide = "homepagePlayGuideText";
constexpr const char* kFoodGuide = "homepageFoodBookGuideText";

// One entry of the home page a row. Seen before it, 1 or 0: the catch scene (C) and the gift
// (G), play (P) and food (F) guides. Set out: the gifts in slots 1 and 2, the food. Then the
// guides shown, bottom one first, and the guides seen after it.
// clang-format off
const GuideCase kGuideCases[] = {
    //                               seen         set out   guides shown              seen after
    //                               C  G  P  F   g1 g2 f                             G  P  F
    {"NothingBeforeTheCatchScene",   0, 0, 0, 0,  1, 2, 3,  {},                       0, 0, 0},
    {"GiftGuideAfterTheCatchScene",  1, 0, 0, 0,  0, 0, 0,  {kGiftGuide},             1, 0, 0},
    {"PlayGuideWaitsForALaterEntry", 1, 0, 0, 0,  1, 0, 0,  {kGiftGuide},             1, 0, 0},
    {"PlayGuideOnceAGiftIsOut",      1, 1, 0, 0,  0, 4, 0,  {kPlayGuide},             1, 1, 0},
    {"NoPlayGuideWithoutAGift",      1, 1, 0, 0,  0, 0, 0,  {},                       1, 0, 0},
    {"FoodGuideOnTopOfTheGiftGuide", 1, 0, 0, 0,  0, 0, 2,  {kGiftGuide, kFoodGuide}, 1, 0, 1},
    {"PlayAndFoodGuidesTogether",    1, 1, 0, 0,  3, 0, 5,  {kPlayGuide, kFoodGuide}, 1, 1, 1},
    {"EverythingSeen",               1, 1, 1, 1,  3, 4, 5,  {},                       1, 1, 1},
};
// clang-format on

class HomeGuidesTest : public testing::TestWithParam<GuideCase> {};

TEST_P(HomeGuidesTest, GuidesDueOnEnteringAreShownOnce) {
    const GuideCase& c = GetParam();
    support::GameFixture game;
    homegarden::markHomePageSeen();
    settings().setBool(pl::keys::kCatchSceneUsed, c.catchSeen);
    settings().setBool(pl::keys::kSawGiftGuide, c.giftSeen);
    settings().setBool(pl::keys::kSawPlayGuide, c.playSeen);
    settings().setBool(pl::keys::kSawFoodGuide, c.foodSeen);
    settings().setInt(pl::keys::giftInSlot(1), c.gift1);
    settings().setInt(pl::keys::giftInSlot(2), c.gift2);
    settings().setInt(pl::keys::kFoodShown, c.food);
    // No cats: the food stays out through the first pass.
    homegarden::setLastArrivalPass(pl::nowTimeStamp());
    auto& home = homegarden::runHomePage(game);

    std::vector<std::string> expected;
    for (const char* key : c.guides) expected.push_back(pl::textForKey(key));
    EXPECT_EQ(guideTexts(home), expected);
    EXPECT_EQ(settings().getBool(pl::keys::kSawGiftGuide), c.giftSeenAfter);
    EXPECT_EQ(settings().getBool(pl::keys::kSawPlayGuide), c.playSeenAfter);
    EXPECT_EQ(settings().getBool(pl::keys::kSawFoodGuide), c.foodSeenAfter);
}

INSTANTIATE_TEST_SUITE_P(EnteringStep, HomeGuidesTest, testing::ValuesIn(kGuideCases),
                         [](const testing::TestParamInfo<GuideCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(HomePageTest, PlayGuideFollowsTheGiftGuideOnTheNextEntry) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    settings().setBool(pl::keys::kCatchSceneUsed, true);
    auto& home = homegarden::runHomePage(game);
    ASSERT_EQ(guideTexts(home).size(), 1u);
    game.tap(240, 160);
    ASSERT_TRUE(guideTexts(home).empty());

    // Back from the gift scene with a gift in slot 1: the slot shows it and the play guide comes.
    settings().setInt(pl::keys::giftInSlot(1), 6);
    leaveAndComeBack(game);
    EXPECT_EQ(guideTexts(home), std::vector<std::string>{pl::textForKey("homepagePlayGuideText")});
    ASSERT_NE(home.giftButton1(), nullptr);
    EXPECT_EQ(home.giftButton1()->children().size(), 2u);
    leaveAndComeBack(game);
    EXPECT_EQ(guideTexts(home).size(), 1u) << "shown once";
}

TEST(HomePageTest, HouseOpensOneStoryHousePerEntry) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    homegarden::setLastArrivalPass(pl::nowTimeStamp() + 5000);
    auto& home = homegarden::runHomePage(game);
    ASSERT_NE(home.houseSprite(), nullptr);
    const engine::Vec2 house = support::worldCentre(*home.houseSprite());

    game.engine().tap(house);
    game.engine().tap(house);
    game.step();
    EXPECT_EQ(game.director().sceneStack().size(), 2u);
    EXPECT_NE(dynamic_cast<pl::PLStoryHouseScene*>(game.topScene()), nullptr);

    game.director().popScene();
    game.step();
    EXPECT_FALSE(home.storyHouseOpened());
    game.waitUntilTouchable();
    // Begun on the house, slid off it before lifting: opens nothing.
    game.engine().touchDown(1, house);
    game.engine().touchUp(1, {house.x + 60, house.y + 100});
    game.step();
    EXPECT_EQ(game.director().sceneStack().size(), 1u);
    game.tap(house.x, house.y);
    EXPECT_EQ(game.director().sceneStack().size(), 2u);
}

TEST(HomePageTest, TouchOutsideTheHouseOpensNothing) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    homegarden::setLastArrivalPass(pl::nowTimeStamp() + 5000);
    auto& home = homegarden::runHomePage(game);
    const engine::Rect box = home.houseSprite()->boundingBox();
    game.tap(box.maxX() + 2, box.midY());
    EXPECT_EQ(game.director().sceneStack().size(), 1u);
}

}  // namespace
