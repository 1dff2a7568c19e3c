// The story house drawn by the real offscreen device, mid-story, in both languages. With
// PL_SCREENSHOT_DIR set, the pictures are written there for a person to look at.

#include "engine/scene/Director.h"
#include "game/story/PLStoryHouseScene.h"
#include "game/support/GameFixture.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>

namespace pl {
namespace {

class StoryHouseLookTest : public ::testing::TestWithParam<const char*> {};

TEST_P(StoryHouseLookTest, DrawsTheHouseMidStory) {
    const auto folder = support::GameFixture::screenshotFolder();
    if (!folder) GTEST_SKIP() << "PL_SCREENSHOT_DIR not set";
    const std::string language = GetParam();
    support::GameFixture::Options options;
    options.language = language;
    options.realRendering = true;
    support::GameFixture game(options);
    // The third story: two cats take turns, and line 2 is among the longest.
    game.settings().setInt("pl_story_index", 2);

    support::HeadlessEngine& engine = game.engine();
    engine.runScene();
    auto house = PLStoryHouseScene::createScene();
    ASSERT_TRUE(house);
    house->initStory();
    engine.director().pushScene(house);
    engine.step();
    engine.tap(engine.director().visibleOrigin() + engine::Vec2{90, 160});
    engine.tap(engine.director().visibleOrigin() + engine::Vec2{90, 160});
    engine.step();
    ASSERT_EQ(house->lineIndex(), 2u);

    game.saveScreenshot(*folder / ("story-house-" + language + ".png"));
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryHouseLookTest, ::testing::Values("en", "zh"));

}  // namespace
}  // namespace pl
