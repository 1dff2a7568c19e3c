#include "engine/nodes/ScrollView.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/book/PLBookPreview.h"
#include "game/book/PLBookScene.h"
#include "game/gift/PLGiftDetailView.h"
#include "game/gift/PLGiftScene.h"
#include "game/shell/SettingsKeys.h"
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

// The gift and book screens drawn by the real offscreen renderer, for looking at them: set
// PL_SCREENSHOT_DIR to a folder and the PNGs land there. Without it the test is skipped.
class GiftAndBookLookTest : public ::testing::TestWithParam<const char*> {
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
        engine_->runScene();
    }

    void TearDown() override { engine_.reset(); }

    platform::SettingsStore& settings() { return services_->settings(); }
    void collect(int first, int last) {
        for (int pid = first; pid <= last; ++pid) {
            settings().setBool(keys::catCollected(std::to_string(pid)), true);
        }
    }

    void show(std::shared_ptr<engine::Scene> scene, const std::string& name) {
        ASSERT_NE(scene, nullptr);
        engine_->director().pushScene(std::move(scene));
        engine_->step(2);
        const auto image = engine_->director().renderDevice().readPixels();
        ASSERT_TRUE(image.has_value());
        std::ofstream out(outDir_ / (name + "-" + GetParam() + ".png"), std::ios::binary);
        out << support::encodePng(*image);
    }

    std::shared_ptr<PLGiftScene> giftScene() {
        auto scene = PLGiftScene::createScene();
        if (scene) scene->initWithShowGbid(1);
        return scene;
    }

    support::TemporaryFolder folder_;
    std::filesystem::path outDir_;
    std::unique_ptr<platform::Services> services_;
    std::unique_ptr<support::HeadlessEngine> engine_;
};

TEST_P(GiftAndBookLookTest, GiftSceneWithItsGuide) {
    settings().setInt(keys::giftsOwned(1), 1);
    settings().setInt(keys::giftsOwned(4), 12);
    show(giftScene(), "gift-guide");
}

TEST_P(GiftAndBookLookTest, GiftSceneWithSevenGifts) {
    settings().setBool(keys::kGiftSceneUsed, true);
    for (int gid : {1, 2, 3, 5, 6, 7, 9}) settings().setInt(keys::giftsOwned(gid), gid * 3 - 2);
    show(giftScene(), "gift-seven");
}

TEST_P(GiftAndBookLookTest, BookWithTheFirstPageOpen) {
    settings().setBool(keys::kCatBookUsed, true);
    collect(1, 9);
    collect(12, 13);
    show(PLBookScene::createScene(), "book-first-page");
}

TEST_P(GiftAndBookLookTest, BookScrolledDownWithLongNames) {
    settings().setBool(keys::kCatBookUsed, true);
    collect(1, 25);
    auto book = PLBookScene::createScene();
    ASSERT_NE(book, nullptr);
    book->getCellArea()->scrollToBottom();
    show(book, "book-bottom");
}

TEST_P(GiftAndBookLookTest, PreviewOfTheSecondPage) {
    auto preview = PLBookPreview::create();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->initWithIndex(2));
    show(preview, "book-preview");
}

TEST_P(GiftAndBookLookTest, StoryPictureAndItsPlaceholder) {
    auto detail = PLGiftDetailView::create();
    ASSERT_NE(detail, nullptr);
    detail->initDetailViewWithGid("4");
    show(detail, "detail-story4");
    auto waiting = PLGiftDetailView::create();
    ASSERT_NE(waiting, nullptr);
    waiting->initDetailViewWithGid("2");
    show(waiting, "detail-none");
}

INSTANTIATE_TEST_SUITE_P(Languages, GiftAndBookLookTest, ::testing::Values("en", "zh"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace pl
