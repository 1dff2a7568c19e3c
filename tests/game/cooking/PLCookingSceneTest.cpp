#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextRasterizer.h"
#include "engine/scene/Director.h"
#include "game/catalogue/FoodCatalogue.h"
#include "game/cooking/KitchenDriver.h"
#include "game/cooking/PLCookFoodView.h"
#include "game/cooking/PLCookSuccess.h"
#include "game/cooking/PLCookingScene.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/shell/PLToast.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/VisibleArea.h"
#include "platform/SettingsStore.h"
#include "support/Ink.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace pl {
namespace {

using support::KitchenDriver;

constexpr const char* kFreeze = "cooking/freezeButton_en.png";
constexpr const char* kBake = "cooking/bakeButton_en.png";
constexpr const char* kFailurePicture = "cooking/food_baozi.png";

// The id and picture are what the panel should show for these units with this button. A failed
// attempt has id 0 and the shared failure picture.
struct CookCase {
    const char* name;
    int milk, egg, sugar, chocolate;
    const char* button;
    int fid;  // 0: nothing matches
    const char* picture;
};

class CookingCodeTest : public testing::TestWithParam<CookCase> {};

TEST_P(CookingCodeTest, ButtonCooksTheUnitsBoughtIntoAPanel) {
    const CookCase& c = GetParam();
    KitchenDriver driver;
    driver.buy(c.milk, c.egg, c.sugar, c.chocolate);
    // The coins are read after the purchases, so the later comparison sees just what cooking
    // itself would take.
    const int coinsBefore = driver.coins();
    driver.tapButton(c.button);

    const auto panels = driver.panels();
    // A fatal check here keeps front() from being called on an empty list.
    ASSERT_EQ(panels.size(), 1u);
    const PLCookSuccess& panel = *panels.front();
    EXPECT_EQ(panel.matched(), c.fid != 0);
    EXPECT_EQ(panel.cookedFid(), c.fid);
    ASSERT_NE(panel.foodPicture(), nullptr);
    EXPECT_EQ(panel.foodPicture()->pictureName(), c.picture);
    EXPECT_EQ(panel.localZOrder(), 100);
    // Cooking takes no coins and keeps what was bought.
    EXPECT_EQ(driver.coins(), coinsBefore);
    EXPECT_EQ(driver.ingredient(1).boughtUnits(), c.egg);
}

// The method is part of the recipe: 2 eggs, 2 sugar and 1 chocolate make food 2 when baked and
// nothing when frozen. For 5 milk and 5 sugar it is the other way round, with food 4.
INSTANTIATE_TEST_SUITE_P(
    Codes, CookingCodeTest,
    testing::Values(CookCase{"EmptyFrozen", 0, 0, 0, 0, kFreeze, 0, kFailurePicture},
                    CookCase{"EmptyBaked", 0, 0, 0, 0, kBake, 0, kFailurePicture},
                    CookCase{"MacaronBaked", 0, 2, 2, 1, kBake, 2, "cooking/food_macaroon.png"},
                    CookCase{"MacaronFrozen", 0, 2, 2, 1, kFreeze, 0, kFailurePicture},
                    CookCase{"CottonIceCreamFrozen", 5, 0, 5, 0, kFreeze, 4,
                             "cooking/food_iceCream.png"},
                    CookCase{"CottonIceCreamBaked", 5, 0, 5, 0, kBake, 0, kFailurePicture},
                    CookCase{"CreamBruleBaked", 0, 3, 3, 2, kBake, 6, "cooking/food_sugaregg.png"}),
    [](const auto& row) { return std::string(row.param.name); });

// A failed attempt uses up nothing. The units that found no food when frozen are still in their
// rows after the panel closes, so the bake that follows finds food 2.
TEST(CookingSceneTest, FailedPanelClosesAndTheSameUnitsCookWithTheOtherButton) {
    KitchenDriver driver;
    driver.buy(0, 2, 2, 1);
    driver.tapButton(kFreeze);
    ASSERT_EQ(driver.panels().size(), 1u);
    driver.tapPanel(*driver.panels().front());
    EXPECT_TRUE(driver.panels().empty());

    driver.tapButton(kBake);
    ASSERT_EQ(driver.panels().size(), 1u);
    EXPECT_EQ(driver.panels().front()->cookedFid(), 2);
}

TEST(CookingSceneTest, LaterPanelLiesOnTopAndTheEarlierStaysUntilTouched) {
    KitchenDriver driver;
    // The second tap still reaches the bake button while the first panel is open, because the
    // panel does not cover it.
    driver.tapButton(kBake);
    driver.tapButton(kBake);
    auto panels = driver.panels();
    ASSERT_EQ(panels.size(), 2u);
    // The search returns the panels in the order they were added, so index 0 is the older one.
    PLCookSuccess* earlier = panels[0];
    PLCookSuccess* later = panels[1];

    // Both panels lie at the same spot, so this point hits the two of them. The later one takes
    // the touch and the earlier one must not close with it.
    driver.tapPanel(*later);
    panels = driver.panels();
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels.front(), earlier);

    driver.tapPanel(*earlier);
    EXPECT_TRUE(driver.panels().empty());
}

TEST(CookingSceneTest, TouchOutsideThePanelBuysAUnitAndLeavesThePanel) {
    KitchenDriver driver;
    driver.tapButton(kBake);
    // The tap lands at x 170, while the panel, 120 wide around 240, starts at 180. The touch
    // therefore passes it by and reaches the milk row.
    driver.tapIngredient(0);
    EXPECT_EQ(driver.ingredient(0).boughtUnits(), 1);
    EXPECT_EQ(driver.panels().size(), 1u);
}

TEST(CookingSceneTest, ResetEmptiesEveryRowAndKeepsTheCoinsSpent) {
    KitchenDriver driver({.coins = 100});
    // One milk and two eggs cost 20 + 2 * 30 = 80, leaving 20 of the 100 coins.
    driver.buy(1, 2, 0, 0);
    ASSERT_EQ(driver.coins(), 20);
    driver.tapButton("cooking/cooking_reset.png");
    // The two untouched rows are checked as well, so a reset must also cope with rows that hold
    // nothing.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(driver.ingredient(i).boughtUnits(), 0) << i;
    EXPECT_EQ(driver.coins(), 20);
}

TEST(CookingSceneTest, CoinLabelStaysRedAfterALaterPurchase) {
    KitchenDriver driver({.coins = 20});
    engine::Label* coins = driver.kitchen()->coinLabel();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->string(), "20");
    const engine::Color3B normal = coins->color();

    driver.tapIngredient(1);  // egg costs 30
    EXPECT_EQ(coins->color(), (engine::Color3B{255, 90, 77}));
    float peak = coins->scale();
    for (int frame = 0; frame < 30; ++frame) {
        driver.game().step();
        peak = std::max(peak, coins->scale());
    }
    EXPECT_NEAR(peak, 1.4f, 1e-3);
    EXPECT_NEAR(coins->scale(), 1.0f, 1e-3);

    driver.tapIngredient(0);  // milk costs 20
    EXPECT_NE(coins->string(), "20") << "the count starts down at once";
    EXPECT_NE(coins->string(), "0");
    driver.game().advance(0.3);
    EXPECT_EQ(coins->string(), "0");
    EXPECT_EQ(coins->color(), (engine::Color3B{255, 90, 77}));
    EXPECT_NE(normal, coins->color());
}

TEST(CookingSceneTest, CoinLabelStaysOnScreenWithManyCoins) {
    for (const int coins : {500, 99999, 2000000}) {
        SCOPED_TRACE(coins);
        KitchenDriver driver({.coins = coins});
        const engine::Label* label = driver.kitchen()->coinLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->string(), std::to_string(coins));
        // The visible area ends at 150 + 180 = 330, so the right edge of the label must stay at or
        // before it, even with seven digits.
        EXPECT_LE(label->boundingBox().origin.x + label->boundingBox().size.width, 330);
    }
}

TEST(CookingSceneTest, ShortOfCoinsShowsTheToast) {
    KitchenDriver driver({.coins = 0});
    driver.tapIngredient(0);
    const auto toasts = support::findAll<PLToast>(*driver.kitchen());
    ASSERT_EQ(toasts.size(), 1u);
    ASSERT_NE(toasts.front()->textLabel(), nullptr);
    EXPECT_EQ(toasts.front()->textLabel()->string(), "Not enough coins!");
    EXPECT_EQ(toasts.front()->localZOrder(), kToastZ);
    driver.game().advance(2.1);
    EXPECT_TRUE(support::findAll<PLToast>(*driver.kitchen()).empty());
}

TEST(CookingSceneTest, EmptyToastTextShowsNothing) {
    KitchenDriver driver;
    driver.kitchen()->onToastAction("");
    // A null text is accepted and treated like an empty one: no toast node is created.
    driver.kitchen()->onToastAction(nullptr);
    EXPECT_TRUE(support::findAll<PLToast>(*driver.kitchen()).empty());
}

// Pages by taps: L / R a tap on the left / right arrow; the page after each tap.
struct PagingCase {
    const char* name;
    const char* taps;
    int page;
};

class RecipePagingTest : public testing::TestWithParam<PagingCase> {};

// Each case starts on page 0 of a new kitchen and replays its string of taps, one character at a
// time.
TEST_P(RecipePagingTest, ArrowsPageWithoutWrappingAround) {
    KitchenDriver driver;
    PLCookingScene& kitchen = *driver.kitchen();
    // The arrows' centres on the visible rectangle (150, 0) 180 x 320.
    for (const char* tap = GetParam().taps; *tap; ++tap) {
        // The arrows sit 12.5 points in from the sides, at x 162.5 and 317.5, and 45 below the
        // top, at y 275.
        driver.game().tap(*tap == 'L' ? 150 + 12.5f : 330 - 12.5f, 320 - 45);
    }
    EXPECT_EQ(kitchen.recipeIndex(), GetParam().page);
    ASSERT_NE(kitchen.recipeLabel(), nullptr);
    // The label is compared with the catalogue entry at the same index, so page number and text
    // cannot drift apart.
    EXPECT_EQ(kitchen.recipeLabel()->string(),
              foodArray()[static_cast<std::size_t>(GetParam().page)].stringValue("cookDesEn"));
}

// \"RRLRL\" goes through pages 1, 2, 1, 2 and ends on 1. Seven taps to the right stop at 5, the
// last page, and a tap to the left on page 0 stays there.
INSTANTIATE_TEST_SUITE_P(Pages, RecipePagingTest,
                         testing::Values(PagingCase{"LeftOnFirstPage", "L", 0},
                                         PagingCase{"RightOnce", "R", 1},
                                         PagingCase{"ToTheLastPage", "RRRRR", 5},
                                         PagingCase{"RightOnLastPage", "RRRRRRR", 5},
                                         PagingCase{"BackAndForth", "RRLRL", 1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(CookingSceneTest, EachArrowPagesOnlyByATapOfItsOwn) {
    KitchenDriver driver;
    support::HeadlessEngine& engine = driver.game().engine();
    const engine::Vec2 left{150 + 12.5f, 275};
    const engine::Vec2 right{330 - 12.5f, 275};
    const engine::Vec2 away{240, 275};
    struct Stroke {
        const char* name;
        engine::Vec2 down;
        engine::Vec2 up;
        int page;
    };
    const Stroke strokes[] = {
        {"slides off the right arrow", right, away, 0},
        {"begins off the arrows", away, right, 0},
        {"slides from one arrow to the other", left, right, 0},
        {"taps the right arrow", right, right, 1},
        // The arrows are 15 points wide; a finger presses them within 18.
        {"taps just beside the right arrow", {right.x - 8.5f, 275}, {right.x - 8.5f, 275}, 2},
        {"taps the left arrow", left, left, 1},
    };
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(s.name);
        engine.touchDown(0, s.down);
        engine.touchUp(0, s.up);
        EXPECT_EQ(driver.kitchen()->recipeIndex(), s.page);
    }
}

// Pictures and texts expected for one device language; recipeField names the catalogue field that
// holds the recipe text in that language.
struct LanguageCase {
    const char* language;
    const char* milkLabel;
    const char* freezePicture;
    const char* bakePicture;
    const char* recipeField;
    const char* title;
};

class KitchenLanguageTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(KitchenLanguageTest, TextsAndButtonsFollowTheDeviceLanguage) {
    const LanguageCase& c = GetParam();
    KitchenDriver driver({.language = c.language});
    PLCookingScene& kitchen = *driver.kitchen();
    ASSERT_NE(driver.ingredient(0).nameLabel(), nullptr);
    EXPECT_EQ(driver.ingredient(0).nameLabel()->string(), c.milkLabel);
    EXPECT_EQ(kitchen.recipeLabel()->string(), foodArray()[0].stringValue(c.recipeField));

    // The names are gathered first and then searched, so the test does not depend on the order of
    // the buttons or on how many others the kitchen has.
    std::vector<std::string> pictures;
    for (auto* button : support::findAll<engine::MenuItemImage>(kitchen)) {
        pictures.push_back(button->pictureName());
    }
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), c.freezePicture), pictures.end());
    EXPECT_NE(std::find(pictures.begin(), pictures.end(), c.bakePicture), pictures.end());

    // The title is looked for among the labels by its text, so its place in the node tree may
    // change freely.
    bool titleFound = false;
    for (auto* label : support::findAll<engine::Label>(kitchen)) {
        titleFound = titleFound || label->string() == c.title;
    }
    EXPECT_TRUE(titleFound);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, KitchenLanguageTest,
    testing::Values(LanguageCase{"en", "milk($20)", "cooking/freezeButton_en.png",
                                 "cooking/bakeButton_en.png", "cookDesEn", "Kitchen"},
                    LanguageCase{"zh", "牛奶($20)", "cooking/freezeButton.png",
                                 "cooking/bakeButton.png", "cookDes", "厨房"}),
    [](const auto& row) { return std::string(row.param.language); });

TEST(CookingSceneTest, PressedPicturesAreSharedByBothLanguages) {
    for (const char* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        KitchenDriver driver({.language = language});
        auto buttons = support::findAll<engine::MenuItemImage>(*driver.kitchen());
        // Selecting a button switches pictureName() to its pressed picture, so the names must be
        // read after this loop.
        for (auto* button : buttons) button->selected();
        std::vector<std::string> pressed;
        for (auto* button : buttons) pressed.push_back(button->pictureName());
        // The same two names are expected in both passes, in contrast to the unpressed pictures,
        // whose names depend on the language.
        for (const char* picture :
             {"cooking/freezeButton_select.png", "cooking/bakeButton_select.png"}) {
            EXPECT_NE(std::find(pressed.begin(), pressed.end(), picture), pressed.end()) << picture;
        }
    }
}

// Every recipe in both languages, on frames of one shape at two densities and on a taller
// phone: the text is drawn inside its box, clear of both arrows (the box reaches under the right
// one), and breaks into the same lines wherever the visible area is as wide.
TEST(CookingSceneTest, EveryRecipeFitsItsBoxClearOfTheArrowsAtEveryFrameSize) {
    struct Frame {
        int width;
        int height;
    };
    const Frame frames[] = {{540, 960}, {1080, 1920}, {1170, 2532}};
    for (const char* language : {"en", "zh"}) {
        using Pages = std::vector<std::vector<engine::TextLayout::Line>>;
        std::map<int, std::vector<Pages>> linesByWidth;
        for (const Frame& frame : frames) {
            KitchenDriver driver(
                {.language = language, .frameWidth = frame.width, .frameHeight = frame.height});
            PLCookingScene& kitchen = *driver.kitchen();
            ASSERT_NE(kitchen.recipeLabel(), nullptr);
            ASSERT_NE(kitchen.leftArrow(), nullptr);
            ASSERT_NE(kitchen.rightArrow(), nullptr);
            engine::Director& director = driver.game().director();
            const float density = director.pixelsPerPoint();
            const engine::Rect right = kitchen.rightArrow()->boundingBox();
            const engine::Rect left = kitchen.leftArrow()->boundingBox();
            Pages pages;
            for (std::size_t page = 0; page < foodArray().size(); ++page) {
                SCOPED_TRACE(testing::Message() << language << " " << frame.width << "x"
                                                << frame.height << " page " << page);
                if (page > 0) driver.game().tap(right.midX(), right.midY());
                ASSERT_EQ(kitchen.recipeIndex(), static_cast<int>(page));
                const engine::Label& recipe = *kitchen.recipeLabel();
                const engine::TextLayout& layout = recipe.layout();
                EXPECT_TRUE(layout.fits);
                EXPECT_LE(layout.textHeight(), recipe.contentSize().height);
                const auto image =
                    director.textRasterizer().rasterize(recipe.style(), layout, density);
                ASSERT_TRUE(image);
                const support::Ink ink = support::inkOf(*image);
                ASSERT_GT(ink.pixels, 0);
                const engine::Rect box = recipe.boundingBox();
                EXPECT_LE(box.minX() + static_cast<float>(ink.right + 1) / density, right.minX());
                EXPECT_GE(box.minX() + static_cast<float>(ink.left) / density, left.maxX());
                EXPECT_LT(ink.bottom, image->height - 1);  // nothing cut off below the box
                pages.push_back(layout.lines);
            }
            linesByWidth[static_cast<int>(VisibleArea::current().w * 1000)].push_back(pages);
        }
        for (const auto& [width, sameWidth] : linesByWidth) {
            for (const auto& pages : sameWidth) EXPECT_EQ(pages, sameWidth.front()) << language;
        }
        EXPECT_EQ(linesByWidth.size(), 2u);  // the two 9:16 frames show the same width
    }
}

TEST(CookingSceneTest, RowsLieFortyTwoPointsApartBelowTheRecipeBook) {
    KitchenDriver driver;
    // Visible rectangle of the 540 x 960 frame: origin (150, 0), size 180 x 320.
    const float rowYs[] = {200, 158, 116, 74};
    // The first row is centred at 200 and each following one is 42 lower. With bars 40 high, a gap
    // of 2 points separates neighbours, so a tap belongs to one row at most.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const PLCookFoodView& row = driver.ingredient(i);
        EXPECT_FLOAT_EQ(row.position().x, 240);
        EXPECT_FLOAT_EQ(row.position().y, rowYs[i]);
        EXPECT_FLOAT_EQ(row.contentSize().width, 150);
        EXPECT_FLOAT_EQ(row.contentSize().height, 40);
    }
    // Bar 150 wide: column gap (150 - 94) / 4 = 14.
    const engine::Vec2 units[] = {{49, 89.0f / 3}, {81, 89.0f / 3}, {113, 89.0f / 3},
                                  {49, 31.0f / 3}, {81, 31.0f / 3}, {113, 31.0f / 3}};
    // Positions are relative to the bar. A unit is 18 wide, so with a gap of 14 the columns are 32
    // apart: 49, 81, 113. The two lines, at about 29.7 and 10.3, add up to the bar height of 40
    // and so lie evenly around its middle. Units 0 to 2 fill the upper line.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const engine::Sprite* unit = driver.ingredient(0).unitSprite(i);
        ASSERT_NE(unit, nullptr);
        EXPECT_NEAR(unit->position().x, units[i].x, 1e-4);
        EXPECT_NEAR(unit->position().y, units[i].y, 1e-4);
    }
}

// The bare fixture is used here because the driver builds a kitchen in its constructor, which
// would already set the flag under test.
TEST(CookingSceneTest, GuideOnTheFirstOpeningOnly) {
    support::GameFixture game;
    game.engine().runScene();
    EXPECT_FALSE(game.settings().getBool(keys::kCookingSceneUsed));
    // The order of the passes counts: creating the first kitchen sets the flag, and that is what
    // keeps the guide out of the second.
    for (const bool expectGuide : {true, false}) {
        SCOPED_TRACE(expectGuide);
        auto kitchen = PLCookingScene::createScene();
        ASSERT_NE(kitchen, nullptr);
        const auto guides = support::findAll<PLHomeGuideView>(*kitchen);
        ASSERT_EQ(guides.size(), expectGuide ? 1u : 0u);
        if (expectGuide) {
            EXPECT_EQ(guides.front()->localZOrder(), 1000);
        }
        // The flag is already set when createScene() returns, before the scene is pushed or the
        // guide is closed.
        EXPECT_TRUE(game.settings().getBool(keys::kCookingSceneUsed));
    }
}

TEST(CookingSceneTest, FirstTapOnlyClosesTheGuide) {
    KitchenDriver driver({.guideSeen = false});
    // The guide lies over the row and takes this touch, so it closes and no milk is bought. An
    // identical second tap then reaches the row.
    driver.tapIngredient(0);
    EXPECT_TRUE(support::findAll<PLHomeGuideView>(*driver.kitchen()).empty());
    EXPECT_EQ(driver.ingredient(0).boughtUnits(), 0);
    driver.tapIngredient(0);
    EXPECT_EQ(driver.ingredient(0).boughtUnits(), 1);
}

TEST(CookingSceneTest, CloseButtonReturnsToTheSceneBelow) {
    KitchenDriver driver;
    driver.tapButton("cooking/cooking_closeButton.png");
    // Closing pops the kitchen, which uncovers the very home scene that the driver had placed
    // beneath it.
    EXPECT_EQ(driver.game().topScene(), driver.home());
}

}  // namespace
}  // namespace pl
