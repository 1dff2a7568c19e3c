#include "engine/nodes/Label.h"
#include "game/catalogue/FoodCatalogue.h"
#include "game/catalogue/InfoDict.h"
#include "game/cooking/KitchenDriver.h"
#include "game/cooking/PLCookFoodView.h"
#include "game/cooking/PLCookSuccess.h"
#include "game/cooking/PLCookingScene.h"
#include "game/shell/SettingsKeys.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pl {
namespace {

using support::KitchenDriver;

// The two numbers are the settings expected after the panel is tapped, one for each possible
// opener of the kitchen.
struct ConfirmCase {
    const char* name;
    bool fromStory;
    int foodShownAfter;
    int storyCookAfter;
};

class ConfirmTest : public testing::TestWithParam<ConfirmCase> {};

TEST_P(ConfirmTest, SuccessStoresTheFoodForWhoOpenedTheKitchenAndCloses) {
    const ConfirmCase& c = GetParam();
    KitchenDriver driver({.fromStory = c.fromStory});
    // Starting from 3 makes a write visible: the value turns to 6 when the kitchen was opened from
    // home and stays 3 when the story opened it.
    driver.game().settings().setInt(keys::kFoodShown, 3);
    driver.buy(0, 3, 3, 2);
    driver.tapButton("cooking/bakeButton_en.png");
    ASSERT_EQ(driver.panels().size(), 1u);
    const PLCookSuccess& panel = *driver.panels().front();
    EXPECT_EQ(panel.fromStory(), c.fromStory);
    ASSERT_NE(panel.messageLabel(), nullptr);
    EXPECT_EQ(panel.messageLabel()->string(), "You made Cream Brule!");

    // The tap pops the kitchen that holds the panel, so the reference must not be used from here
    // on.
    driver.tapPanel(panel);
    EXPECT_EQ(driver.game().topScene(), driver.home());
    EXPECT_EQ(driver.game().settings().getInt(keys::kFoodShown), c.foodShownAfter);
    EXPECT_EQ(driver.game().settings().getInt(keys::kStoryCook), c.storyCookAfter);
}

// The same food, id 6, goes to exactly one of the two settings. The unset story value reads as 0.
INSTANTIATE_TEST_SUITE_P(Openers, ConfirmTest,
                         testing::Values(ConfirmCase{"FromHome", false, 6, 0},
                                         ConfirmCase{"FromStory", true, 3, 6}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CookSuccessTest, FailureClosesOnlyThePanelAndWritesNothing) {
    // A failure has to behave the same for both openers, because neither setting may receive a
    // food id.
    for (const bool fromStory : {false, true}) {
        SCOPED_TRACE(fromStory);
        KitchenDriver driver({.fromStory = fromStory});
        // One milk, baked, gives the code \"10002\", which matches no food.
        driver.tapIngredient(0);
        driver.tapButton("cooking/bakeButton_en.png");
        ASSERT_EQ(driver.panels().size(), 1u);
        const PLCookSuccess& panel = *driver.panels().front();
        EXPECT_EQ(panel.messageLabel()->string(), "Oops! Nothing tasty came out.");

        driver.tapPanel(panel);
        // A non-null result means the kitchen is still the top scene, and the milk bought before
        // cooking is still in its row.
        EXPECT_NE(driver.kitchen(), nullptr);
        EXPECT_TRUE(driver.panels().empty());
        EXPECT_EQ(driver.ingredient(0).boughtUnits(), 1);
        EXPECT_FALSE(driver.game().settings().getInt(keys::kFoodShown));
        EXPECT_FALSE(driver.game().settings().getInt(keys::kStoryCook));
    }
}

TEST(CookSuccessTest, ChineseNameFillsTheChineseMessage) {
    KitchenDriver driver({.language = "zh"});
    driver.buy(0, 3, 3, 2);
    driver.tapButton("cooking/bakeButton.png");
    ASSERT_EQ(driver.panels().size(), 1u);
    EXPECT_EQ(driver.panels().front()->messageLabel()->string(), "你做出了焦糖炖蛋！");
}

// The code is compared as text: a code that only reads as the same number finds nothing, and a
// food name or code with printf directives is shown as it is.
TEST(CookSuccessTest, CodesMatchCharacterForCharacter) {
    KitchenDriver driver;
    // \"3322\" and \"003322\" equal \"03322\" as numbers, and \"03322 \" differs by one trailing
    // space, yet none of them may match.
    for (const char* code : {"3322", "003322", "03322 ", "%s%n", ""}) {
        SCOPED_TRACE(code);
        auto panel = PLCookSuccess::create();
        ASSERT_TRUE(panel->initWithFoodKey(code));
        EXPECT_FALSE(panel->matched());
        EXPECT_EQ(panel->cookedFid(), 0);
    }
    auto panel = PLCookSuccess::create();
    // The exact text matches, which shows that the misses above come from the differences in the
    // codes.
    ASSERT_TRUE(panel->initWithFoodKey("03322"));
    EXPECT_EQ(panel->cookedFid(), 6);
}

// Every message, each dish's and the failure's, keeps the type size of the panel and wraps
// inside the banner of the background picture, which holds two lines 92 points wide: "You
// made / Cotton ice cream!", the dish's name kept whole.
TEST(CookSuccessTest, EveryMessageKeepsItsSizeInsideTheTwoLineBanner) {
    constexpr float kBannerBottom = 93.9f;
    constexpr float kBannerTop = 116.1f;
    for (const char* language : {"en", "zh"}) {
        KitchenDriver driver({.language = language});
        std::vector<std::string> codes{"00002"};
        for (const InfoDict& food : foodArray()) codes.push_back(food.stringValue("cookBook"));
        for (const std::string& code : codes) {
            SCOPED_TRACE(testing::Message() << language << " " << code);
            auto panel = PLCookSuccess::create();
            ASSERT_TRUE(panel->initWithFoodKey(code));
            const engine::Label* message = panel->messageLabel();
            ASSERT_NE(message, nullptr);
            EXPECT_FALSE(message->string().empty());
            const engine::TextLayout& layout = message->layout();
            EXPECT_EQ(layout.fontSize, 9);
            EXPECT_LE(layout.lines.size(), 2u);
            EXPECT_TRUE(layout.fits);
            for (const auto& line : layout.lines) EXPECT_LE(line.width, 92);
            const engine::Rect box = message->boundingBox();
            EXPECT_GE(box.origin.y, kBannerBottom);
            EXPECT_LE(box.origin.y + box.size.height, kBannerTop);
        }
    }
    KitchenDriver driver;
    auto panel = PLCookSuccess::create();
    ASSERT_TRUE(panel->initWithFoodKey("50501"));
    std::string lines;
    for (const auto& line : panel->messageLabel()->layout().lines) lines += line.text + "|";
    EXPECT_EQ(lines, "You made|Cotton ice cream!|");
}

TEST(CookSuccessTest, PanelSitsAboveTheMiddleOfTheVisibleArea) {
    KitchenDriver driver;
    // Calling the action directly leaves out the button; with nothing bought this is a failed
    // bake, and its layout is what gets measured.
    driver.kitchen()->onCookingAction("2");
    ASSERT_EQ(driver.panels().size(), 1u);
    const PLCookSuccess& panel = *driver.panels().front();
    EXPECT_FLOAT_EQ(panel.position().x, 240);
    // The visible area is 180 x 320 from (150, 0), so its middle is (240, 160) and the panel sits
    // 10 points higher. The food picture is half as wide as the panel.
    EXPECT_FLOAT_EQ(panel.position().y, 170);
    EXPECT_FLOAT_EQ(panel.contentSize().width, 120);
    EXPECT_FLOAT_EQ(panel.foodPicture()->contentSize().width, 60);
    EXPECT_FLOAT_EQ(panel.foodPicture()->position().y, 65);
}

}  // namespace
}  // namespace pl
