// The first story of the real story files, played from the garden through the kitchen to its
// reward, in both languages.

#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/scene/Director.h"
#include "game/catalogue/FoodCatalogue.h"
#include "game/catalogue/StoryCatalogue.h"
#include "game/cooking/PLCookFoodView.h"
#include "game/cooking/PLCookSuccess.h"
#include "game/cooking/PLCookingScene.h"
#include "game/home/PLHomePageScene.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/shell/PLToast.h"
#include "game/shell/VisibleArea.h"
#include "game/story/PLStoryHouseScene.h"
#include "game/support/GameFixture.h"
#include "game/support/WorldCentre.h"
#include "platform/Services.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pl {
namespace {

constexpr const char* kCoins = "UserCoinHadCount";
constexpr int kStartCoins = 1000;

// One run of the test. The name becomes part of the test's name, so it has to be unique among the
// cases.
struct RealStoryCase {
    const char* name;
    const char* language;
    bool cookTheWantedFood;  // else the kitchen is closed without cooking
};

class StoryHouseRealStoryTest : public ::testing::TestWithParam<RealStoryCase> {
protected:
    void SetUp() override {
        support::GameFixture::Options options;
        options.language = GetParam().language;
        game_ = std::make_unique<support::GameFixture>(options);
        game_->engine().runScene(PLHomePageScene::createScene());
        settings().setInt(kCoins, kStartCoins);
    }

    platform::SettingsStore& settings() { return game_->settings(); }
    engine::Scene& top() { return *game_->topScene(); }
    void tap(engine::Vec2 point) { game_->tap(point.x, point.y); }
    void tapMiddle() { tap(VisibleArea::current().centre()); }
    // On the story's lines, where the player reads them: the reward's toast takes a tap in the
    // middle for itself.
    void tapStory() {
        const VisibleArea area = VisibleArea::current();
        tap({area.ox + area.w / 2, area.oy + 60});
    }

    // First-use guides take the first touch of a scene.
    void dismissGuides() {
        // Stops after five taps, so a guide that never goes away fails the check below instead of
        // looping forever.
        for (int i = 0; i < 5 && support::find<PLHomeGuideView>(top()); ++i) tapMiddle();
        ASSERT_EQ(support::find<PLHomeGuideView>(top()), nullptr);
    }

    std::string shownLine() {
        auto* house = dynamic_cast<PLStoryHouseScene*>(&top());
        // Gives a marker text when another scene is on top, so that a failed comparison says what
        // went wrong.
        return house && house->storyLabel() ? house->storyLabel()->string() : "<not the house>";
    }

    // The first four characters of the code are digits, the units to buy in each row, and the last
    // one picks the method. With 20101, row 0 is tapped twice, row 2 once, rows 1 and 3 not at
    // all, and then the freeze button is pressed. This relies on the rows being found in the order
    // of the digits.
    void cook(const std::string& recipeCode) {
        const std::vector<PLCookFoodView*> rows = support::findAll<PLCookFoodView>(top());
        ASSERT_EQ(rows.size(), 4u);
        for (std::size_t row = 0; row < rows.size(); ++row) {
            const int units = recipeCode[row] - '0';
            for (int unit = 0; unit < units; ++unit) tap(support::worldCentre(*rows[row]));
            // Checks that every tap bought exactly one unit, before the method button is pressed.
            EXPECT_EQ(rows[row]->boughtUnits(), units);
        }
        const std::string method = recipeCode.back() == '1' ? "freezeButton" : "bakeButton";
        tap(support::worldCentre(*buttonShowing(method)));
        auto* panel = support::find<PLCookSuccess>(top());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->matched());
        // The test expects the story house on top after this tap.
        tap(support::worldCentre(*panel));
    }

    engine::MenuItemImage* buttonShowing(const std::string& pictureStart) {
        for (auto* button : support::findAll<engine::MenuItemImage>(top())) {
            // Matches any part of the picture name, so callers need not know its folder or ending;
            // the first match wins.
            if (button->pictureName().find(pictureStart) != std::string::npos) return button;
        }
        ADD_FAILURE() << "no button showing " << pictureStart;
        return nullptr;
    }

    std::unique_ptr<support::GameFixture> game_;
};

TEST_P(StoryHouseRealStoryTest, PlaysTheFirstStoryFromTheGardenToItsReward) {
    const RealStoryCase& c = GetParam();
    const std::vector<StoryData> stories = storyDataArray();
    ASSERT_FALSE(stories.empty());
    const StoryData& story = stories.front();
    ASSERT_EQ(story.type, "1") << "the first story is a cooking story";
    ASSERT_FALSE(story.wantFoodArray.empty());
    const InfoDict food = foodDicDataWithFid(InfoDict::leadingInt(story.wantFoodArray.front()));
    const int price = food.intValue("foodPrice");

    dismissGuides();
    auto* home = dynamic_cast<PLHomePageScene*>(&top());
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->houseSprite(), nullptr);
    tap(support::worldCentre(*home->houseSprite()));
    ASSERT_NE(dynamic_cast<PLStoryHouseScene*>(&top()), nullptr) << "the house opens the stories";

    for (std::size_t line = 0; line < story.contentArray.size(); ++line) {
        SCOPED_TRACE(line);
        const std::string shown = shownLine();
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown.find("[PN]"), std::string::npos);
        EXPECT_EQ(shown.find("[ME]"), std::string::npos);
        tapStory();
    }
    ASSERT_NE(dynamic_cast<PLCookingScene*>(&top()), nullptr) << "the last line opens the kitchen";
    dismissGuides();

    if (c.cookTheWantedFood) {
        cook(food.stringValue("cookBook"));
    } else {
        tap(support::worldCentre(*buttonShowing("cooking_closeButton")));
    }
    ASSERT_NE(dynamic_cast<PLStoryHouseScene*>(&top()), nullptr) << "back in the story house";
    const int coinsOnReturn = settings().getInt(kCoins);
    const std::size_t endingLines =
        c.cookTheWantedFood ? story.commentGoodArray.size() : story.commentBadArray.size();
    for (std::size_t line = 0; line < endingLines; ++line) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(shownLine().empty());
        tapStory();
    }
    const int reward = c.cookTheWantedFood ? 2 * price : 0;
    EXPECT_EQ(settings().getInt(kCoins), coinsOnReturn + reward);
    const auto toasts = support::findAll<PLToast>(top());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]->textLabel()->string(), "+ $" + std::to_string(reward));
    EXPECT_EQ(settings().getInt("pl_story_index"), 1) << "told as it pays";

    tapStory();
    EXPECT_EQ(dynamic_cast<PLHomePageScene*>(&top()), home) << "the story house closes";
    EXPECT_EQ(settings().getInt(kCoins), coinsOnReturn + reward) << "paid once";
    EXPECT_EQ(settings().getInt("pl_story_index"), 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryHouseRealStoryTest,
                         ::testing::Values(RealStoryCase{"EnglishGood", "en", true},
                                           RealStoryCase{"ChineseGood", "zh", true},
                                           RealStoryCase{"EnglishKitchenClosed", "en", false}),
                         [](const ::testing::TestParamInfo<RealStoryCase>& row) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names.
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace pl
