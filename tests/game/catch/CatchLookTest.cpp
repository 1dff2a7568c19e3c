#include "engine/base/Random.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/catch/PLCatchScene.h"
#include "platform/Services.h"
#include "support/HeadlessEngine.h"
#include "support/PngEncoder.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace pl {
namespace {

// Screens of the catch game drawn by the real offscreen renderer, for looking at them: set
// PL_SCREENSHOT_DIR to a folder and the PNGs land there. Without it the test is skipped.
class CatchLookTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const char* dir = std::getenv("PL_SCREENSHOT_DIR");
        if (!dir) GTEST_SKIP() << "PL_SCREENSHOT_DIR not set";
        outDir_ = dir;
        std::filesystem::create_directories(outDir_);
        platform::ServicesOptions options;
        options.dataDir = folder_.path();
        options.headless = true;
        options.language = GetParam();
        services_ = std::make_unique<platform::Services>(options);
        engine_ = std::make_unique<support::HeadlessEngine>(
            engine::SdlRenderDevice::createOffscreen(540, 960),
            support::HeadlessEngine::defaultAssetRoot());
        engine_->director().setContentScaleFactor(2048.0f / 480.0f);
        engine_->director().random().seed(7);
        engine_->runScene();
    }

    void TearDown() override { engine_.reset(); }

    PLCatchScene& open(int pid, bool firstVisit) {
        if (!firstVisit) {
            services_->settings().setBool("isFirstUseCatchSceneTag", true);
            services_->settings().setBool("isFirstCatchPetTag", true);
        }
        auto scene = PLCatchScene::createScene();
        scene->initWithPid(pid);
        PLCatchScene& opened = *scene;
        engine_->director().pushScene(std::move(scene));
        engine_->step();
        return opened;
    }

    void save(const std::string& name) {
        engine_->step();
        const auto image = engine_->director().renderDevice().readPixels();
        ASSERT_TRUE(image.has_value());
        std::ofstream out(outDir_ / ("catch-" + name + "-" + GetParam() + ".png"),
                          std::ios::binary);
        out << support::encodePng(*image);
    }

    support::TemporaryFolder folder_;
    std::filesystem::path outDir_;
    std::unique_ptr<platform::Services> services_;
    std::unique_ptr<support::HeadlessEngine> engine_;
};

TEST_P(CatchLookTest, GuideOfTheFirstVisit) {
    open(3, true);
    save("guide");
}

TEST_P(CatchLookTest, MidGameWithALongName) {
    open(25, false);
    for (int i = 0; i < 30; ++i) engine_->tap({200, 150});
    engine_->advance(8);
    engine_->touchDown(0, {260, 200});
    engine_->step(3);
    save("midgame");
    engine_->touchUp(0, {260, 200});
}

TEST_P(CatchLookTest, SuccessPanelWithAGift) {
    PLCatchScene& scene = open(3, false);
    for (int i = 0; i < 220; ++i) engine_->tap({240, 200});
    while (scene.secondsLeft() > 0) engine_->step();
    engine_->advance(2);
    save("success");
}

TEST_P(CatchLookTest, FailPanel) {
    PLCatchScene& scene = open(12, false);
    while (scene.secondsLeft() > 0) engine_->step();
    engine_->advance(2);
    save("fail");
}

INSTANTIATE_TEST_SUITE_P(Languages, CatchLookTest, ::testing::Values("en", "zh"),
                         [](const auto& row) { return std::string(row.param); });

}  // namespace
}  // namespace pl
