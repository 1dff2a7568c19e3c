// The story house drawn by the real offscreen device, mid-story, in both languages. The
// pictures are written to <build>/screenshots/ for a person to look at.

#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Director.h"
#include "game/story/PLStoryHouseScene.h"
#include "platform/Services.h"
#include "support/HeadlessEngine.h"
#include "support/PngEncoder.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace pl {
namespace {

class StoryHouseLookTest : public ::testing::TestWithParam<const char*> {};

TEST_P(StoryHouseLookTest, DrawsTheHouseMidStory) {
    const std::string language = GetParam();
    support::TemporaryFolder data;
    platform::ServicesOptions options;
    options.dataDir = data.path();
    options.headless = true;
    options.language = language;
    options.clockEpoch = 1'767'225'600;
    platform::Services services(options);
    // The third story: two cats take turns, and line 2 is among the longest.
    services.settings().setInt("pl_story_index", 2);

    auto device = engine::SdlRenderDevice::createOffscreen(540, 960);
    ASSERT_TRUE(device);
    support::HeadlessEngine engine(std::move(device), support::HeadlessEngine::defaultAssetRoot());
    engine.director().setContentScaleFactor(2048.0f / 480.0f);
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

    const auto frame = engine.director().renderDevice().readPixels();
    ASSERT_TRUE(frame);
    const std::filesystem::path folder = std::filesystem::path(PL_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / ("story-house-" + language + ".png"), std::ios::binary)
        << support::encodePng(*frame);
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryHouseLookTest, ::testing::Values("en", "zh"));

}  // namespace
}  // namespace pl
