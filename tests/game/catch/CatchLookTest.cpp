#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/catch/PLCatchScene.h"
#include "game/support/GameFixture.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace pl {
namespace {

// Screens of the catch game drawn by the real offscreen renderer, for looking at them: set
// PL_SCREENSHOT_DIR to a folder and the PNGs land there. Without it the test is skipped.
class CatchLookTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        const std::optional<std::filesystem::path> folder =
            support::GameFixture::screenshotFolder();
        if (!folder) GTEST_SKIP() << "PL_SCREENSHOT_DIR not set";
        outDir_ = *folder;
        support::GameFixture::Options options;
        options.language = GetParam();
        options.seed = 7;
        options.realRendering = true;
        game_ = std::make_unique<support::GameFixture>(options);
        engine().runScene();
    }

    support::HeadlessEngine& engine() { return game_->engine(); }

    PLCatchScene& open(int pid, bool firstVisit) {
        if (!firstVisit) {
            game_->settings().setBool("isFirstUseCatchSceneTag", true);
            game_->settings().setBool("isFirstCatchPetTag", true);
        }
        auto scene = PLCatchScene::createScene();
        scene->initWithPid(pid);
        PLCatchScene& opened = *scene;
        engine().director().pushScene(std::move(scene));
        engine().step();
        return opened;
    }

    void save(const std::string& name) {
        engine().step();
        game_->saveScreenshot(outDir_ / ("catch-" + name + "-" + GetParam() + ".png"));
    }

    std::filesystem::path outDir_;
    std::unique_ptr<support::GameFixture> game_;
};

TEST_P(CatchLookTest, GuideOfTheFirstVisit) {
    open(3, true);
    save("guide");
}

TEST_P(CatchLookTest, MidGameWithALongName) {
    open(25, false);
    for (int i = 0; i < 30; ++i) engine().tap({200, 150});
    engine().advance(8);
    engine().touchDown(0, {260, 200});
    engine().step(3);
    save("midgame");
    engine().touchUp(0, {260, 200});
}

TEST_P(CatchLookTest, SuccessPanelWithAGift) {
    PLCatchScene& scene = open(3, false);
    for (int i = 0; i < 220; ++i) engine().tap({240, 200});
    while (scene.secondsLeft() > 0) engine().step();
    engine().advance(2);
    save("success");
}

TEST_P(CatchLookTest, FailPanel) {
    PLCatchScene& scene = open(12, false);
    while (scene.secondsLeft() > 0) engine().step();
    engine().advance(2);
    save("fail");
}

INSTANTIATE_TEST_SUITE_P(Languages, CatchLookTest, ::testing::Values("en", "zh"),
                         [](const auto& row) { return std::string(row.param); });

}  // namespace
}  // namespace pl
