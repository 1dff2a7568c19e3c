/*
 * Pins the built-in food records as read through foodArray and foodDicDataWithFid. The list is in
 * fid order, so the food with fid n sits at index n - 1, which the tests rely on when they index
 * it directly. Recipe codes are handled as text throughout, and a helper repeats that lookup by
 * scanning a fresh list. The last test covers ownership: what a caller does to a returned record
 * must not reach the next caller.
 */
#include "game/catalogue/FoodCatalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pl {
namespace {

// What the cooking result does with a recipe code: the food whose code equals it as text.
std::string foodNameEnForCode(const std::string& code) {
    // The scan stops at the first equal code, so the result is unambiguous only while codes are
    // unique, which RecipeCodesAreUniqueAndCookable checks.
    for (const InfoDict& food : foodArray()) {
        if (food.stringValue("cookBook") == code) {
            return food.stringValue("foodNameEn");
        }
    }
    return "";
}

TEST(FoodCatalogueTest, SixFoodsInFidOrderWithEightKeys) {
    const std::vector<InfoDict> foods = foodArray();
    // An assertion rather than an expectation, since the fixed indexes 0 and 5 below need all six
    // records.
    ASSERT_EQ(foods.size(), 6u);
    const std::set<std::string> keys = {"fid",       "foodPrice", "cookBook",   "cookDes",
                                        "cookDesEn", "foodName",  "foodNameEn", "foodURL"};
    for (std::size_t i = 0; i < foods.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(foods[i].intValue("fid"), static_cast<int>(i) + 1);
        std::set<std::string> found;
        for (const auto& entry : foods[i]) {
            found.insert(entry.first);
            EXPECT_NE(entry.second, "") << entry.first;
        }
        // Comparing whole sets fails on an extra key as well as on a missing one.
        EXPECT_EQ(found, keys);
    }
    EXPECT_EQ(foods[0].stringValue("cookDes"),
              "提拉米苏：1个鸡蛋，6份白糖，2份巧克力，烘焙。寓意'记住我'，‘把我带走’。");
    EXPECT_EQ(foods[5].stringValue("cookDesEn"),
              "Cream Brule: 3 eggs, 3 sugar, baked. French traditional dessert can't be "
              "forgotten once.");
}

// Finding a food by its fid is the rule of every catalogue (CatalogueLookupTest).
TEST(FoodCatalogueTest, NamesPricesAndPicturesOfSomeFoods) {
    const std::vector<InfoDict> foods = foodArray();
    ASSERT_EQ(foods.size(), 6u);
    EXPECT_EQ(foods[2].stringValue("foodNameEn"), "Toamasina");
    EXPECT_EQ(foods[2].stringValue("foodPrice"), "320");
    EXPECT_EQ(foods[3].intValue("foodPrice"), 350);
    EXPECT_EQ(foods[5].stringValue("foodURL"), "cooking/food_sugaregg.png");
}

TEST(FoodCatalogueTest, RecipeCodesAreComparedAsText) {
    // "02212" finds Macaron but "2212" finds nothing, although both are the same number; reading
    // codes as integers would lose the leading zero and merge them.
    const std::pair<const char*, const char*> cases[] = {
        {"02212", "Macaron"},
        {"02211", ""},
        {"2212", ""},
        {"50501", "Cotton ice cream"},
        {"50502", ""},
        {"01622", "Tiramisu"},
        {"1622", ""},
        {"22221", "Toamasina"},
        {"32102", "Coco Banana"},
        {"03322", "Cream Brule"},
        {"", ""},
    };
    for (const auto& [code, name] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(foodNameEnForCode(code), name);
    }
}

TEST(FoodCatalogueTest, RecipeCodesAreUniqueAndCookable) {
    std::set<std::string> codes;
    for (const InfoDict& food : foodArray()) {
        const std::string& code = food.stringValue("cookBook");
        SCOPED_TRACE(code);
        // insert reports false in second when the code is already in the set, so a duplicate fails
        // here.
        EXPECT_TRUE(codes.insert(code).second);
        // The length must hold before code[4] is read below.
        ASSERT_EQ(code.size(), 5u);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(code[i] >= '0' && code[i] <= '6');
        }
        EXPECT_TRUE(code[4] == '1' || code[4] == '2');
    }
}

TEST(FoodCatalogueTest, ChangingAReturnedRecordLeavesLaterCallsAlone) {
    InfoDict food = foodDicDataWithFid(2);
    food.set("cookBook", "00000");
    // Index 1 is fid 2, the same food as above, so both ways of reading it are checked against
    // changes by a caller.
    std::vector<InfoDict> foods = foodArray();
    foods[1].set("foodPrice", "1");
    EXPECT_EQ(foodDicDataWithFid(2).stringValue("cookBook"), "02212");
    EXPECT_EQ(foodArray()[1].stringValue("foodPrice"), "200");
}

}  // namespace
}  // namespace pl
