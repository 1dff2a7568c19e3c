#include "engine/nodes/Label.h"
#include "game/cooking/KitchenDriver.h"
#include "game/cooking/PLCookFoodView.h"
#include "game/cooking/PLCookingScene.h"
#include "game/shell/PLToast.h"
#include "game/shell/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <string>

namespace pl {
namespace {

using support::KitchenDriver;

constexpr int kMilk = 0;
constexpr int kEgg = 1;
constexpr int kSugar = 2;

// The coins and units expected are those after the last tap, and toast tells whether a refusal for
// lack of coins is on screen by then.
struct PurchaseCase {
    const char* name;
    int coins;
    int row;
    int taps;
    int coinsLeft;
    int units;
    bool toast;
};

class PurchaseTest : public testing::TestWithParam<PurchaseCase> {};

TEST_P(PurchaseTest, TapBuysAUnitWhenTheCoinsReach) {
    const PurchaseCase& c = GetParam();
    KitchenDriver driver({.coins = c.coins});
    driver.tapIngredient(c.row, c.taps);
    EXPECT_EQ(driver.coins(), c.coinsLeft);
    EXPECT_EQ(driver.ingredient(c.row).boughtUnits(), c.units);
    EXPECT_EQ(support::findAll<PLToast>(*driver.kitchen()).empty(), !c.toast);
    driver.game().advance(0.3);  // the count runs down to what is left
    EXPECT_EQ(driver.kitchen()->coinLabel()->string(), std::to_string(c.coinsLeft));
}

// With 20 coins and two taps on milk, the first tap pays 20 and leaves 0, the second is refused
// with a toast, so one unit remains. An exact match of coins and price still buys.
INSTANTIATE_TEST_SUITE_P(
    Coins, PurchaseTest,
    testing::Values(PurchaseCase{"ExactlyEnoughLeavesZero", 20, kMilk, 1, 0, 1, false},
                    PurchaseCase{"SecondTapOnZeroCoins", 20, kMilk, 2, 0, 1, true},
                    PurchaseCase{"ShortByOne", 19, kMilk, 1, 19, 0, true},
                    PurchaseCase{"EggTooDear", 25, kEgg, 1, 25, 0, true},
                    PurchaseCase{"SugarAffordable", 25, kSugar, 1, 5, 1, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CookFoodViewTest, SixUnitsFillTheRowAndASeventhTapTakesNothing) {
    KitchenDriver driver({.coins = 200});
    PLCookFoodView& milk = driver.ingredient(kMilk);
    driver.tapIngredient(kMilk, 6);
    driver.game().advance(0.4);
    // Six cups at 20 take 120 of the 200 coins. The 80 left would pay for another cup, so it is
    // the full row that refuses the seventh tap, and no toast appears.
    EXPECT_EQ(driver.coins(), 80);
    EXPECT_EQ(milk.boughtUnits(), 6);
    ASSERT_NE(milk.icon(), nullptr);
    // The icon gains 0.05 per unit over its normal size: 1 + 6 * 0.05 = 1.3.
    EXPECT_NEAR(milk.icon()->scale(), 1.3f, 1e-4);
    for (int i = 0; i < PLCookFoodView::kCapacity; ++i) {
        ASSERT_NE(milk.unitSprite(i), nullptr);
        EXPECT_EQ(milk.unitSprite(i)->pictureName(), "cooking/cooking_milk_cup.png") << i;
        EXPECT_FLOAT_EQ(milk.unitSprite(i)->contentSize().width, 18) << i;
    }

    driver.tapIngredient(kMilk);
    EXPECT_EQ(driver.coins(), 80) << "a full row takes no coins";
    EXPECT_EQ(milk.boughtUnits(), 6);
    EXPECT_TRUE(support::findAll<PLToast>(*driver.kitchen()).empty());
}

// Each new tap interrupts a growth still under way. The final scale has to come from the unit
// count, 1 + 3 * 0.05 = 1.15, and not from whatever size the icon had when tapped.
TEST(CookFoodViewTest, QuickTapsEndAtTheSizeOfTheUnitsBought) {
    KitchenDriver driver;
    PLCookFoodView& egg = driver.ingredient(kEgg);
    driver.tapIngredient(kEgg, 3);  // one frame apart, well within each 0.3 s growth
    driver.game().advance(0.4);
    EXPECT_NEAR(egg.icon()->scale(), 1.15f, 1e-4);
}

TEST(CookFoodViewTest, ResetAfterThreeEggsKeepsTheNinetyCoinsSpent) {
    KitchenDriver driver({.coins = 100});
    PLCookFoodView& egg = driver.ingredient(kEgg);
    driver.tapIngredient(kEgg, 3);
    driver.game().advance(0.4);
    ASSERT_EQ(driver.coins(), 10);

    // Three eggs at 30 left 10 of the 100 coins. The reset clears the units and shrinks the icon
    // but gives no refund.
    egg.resetAction();
    driver.game().advance(0.4);
    EXPECT_EQ(egg.boughtUnits(), 0);
    EXPECT_EQ(driver.coins(), 10);
    EXPECT_NEAR(egg.icon()->scale(), 1.0f, 1e-4);
    for (int i = 0; i < PLCookFoodView::kCapacity; ++i) {
        EXPECT_EQ(egg.unitSprite(i)->pictureName(), "cooking/cooking_egg.png") << i;
    }
}

TEST(CookFoodViewTest, BuysOnlyWhenTheFingerLiftsOnTheRow) {
    KitchenDriver driver;
    support::HeadlessEngine& engine = driver.game().engine();
    const engine::Vec2 onMilk{170, 200};
    const engine::Vec2 offEveryRow{240, 20};
    const std::int32_t coins = driver.game().settings().getInt(keys::kCoins);

    engine.touchDown(0, onMilk);
    engine.touchUp(0, offEveryRow);
    engine.touchDown(0, offEveryRow);
    engine.touchUp(0, onMilk);
    EXPECT_EQ(driver.ingredient(kMilk).boughtUnits(), 0);
    EXPECT_EQ(driver.game().settings().getInt(keys::kCoins), coins);

    engine.touchDown(0, onMilk);
    engine.touchUp(0, onMilk);
    EXPECT_EQ(driver.ingredient(kMilk).boughtUnits(), 1);
}

}  // namespace
}  // namespace pl
