/*
 * Renders the kitchen to real pixels and compares a few of them with the expected bar colour.
 * SetUp boots a rendering game and pushes the kitchen; the test then buys units by tapping, may
 * open a result panel, and reads the frame back. Sample points are given in scene coordinates and
 * converted to frame pixels before the lookup. The frame must be checked for emptiness before it
 * is sampled, since the pixel lookup does no bounds check.
 */
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/cooking/PLCookFoodView.h"
#include "game/cooking/PLCookSuccess.h"
#include "game/cooking/PLCookingScene.h"
#include "game/shell/SettingsKeys.h"
#include "game/support/GameFixture.h"
#include "platform/SettingsStore.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace pl {
namespace {

constexpr engine::Color4B kBarColour{130, 166, 245, 255};

// The four counts are units to buy per row. The method is the text handed to onCookingAction,
// \"1\" for freezing and \"2\" for baking.
struct LookCase {
    const char* name;
    const char* language;
    int milk, egg, sugar, chocolate;
    const char* method;  // null: no panel
};

// The kitchen drawn by the real offscreen device on a 540 x 960 frame, as players see it. Set
// PL_SCREENSHOT_DIR to a folder to keep the frames as PNG files.
class KitchenLookTest : public testing::TestWithParam<LookCase> {
protected:
    void SetUp() override {
        support::GameFixture::Options options;
        options.language = GetParam().language;
        options.realRendering = true;
        game_ = std::make_unique<support::GameFixture>(options);
        game_->settings().setInt(keys::kCoins, 10000);
        game_->settings().setBool(keys::kCookingSceneUsed, true);
        engine().runScene();
        auto kitchen = PLCookingScene::createScene();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the body can use
        // kitchen_ without a null check.
        ASSERT_TRUE(kitchen);
        kitchen_ = kitchen.get();
        engine().director().pushScene(kitchen);
        engine().step();
    }

    support::HeadlessEngine& engine() { return game_->engine(); }

    void buy(int row, int units) {
        const PLCookFoodView* view = kitchen_->ingredientView(row);
        // A fatal assertion leaves just this helper; the calling test goes on with its next row.
        ASSERT_NE(view, nullptr);
        for (int i = 0; i < units; ++i) {
            engine().tap(view->boundingBox().origin.x + 5, view->position().y);
        }
    }

    engine::Image frame() {
        // Half a second outlasts the 0.3 s growth of the row icons, so the frame shows them at
        // rest.
        engine().advance(0.5);
        auto image = engine().director().renderDevice().readPixels();
        EXPECT_TRUE(image);
        return image ? *image : engine::Image{};
    }

    engine::Color4B at(const engine::Image& image, engine::Vec2 point) {
        const engine::Vec2 pixel = engine().framePixel(point);
        // Pixels are stored row by row with four bytes each. In a frame 540 wide, pixel (10, 2)
        // starts at byte (2 * 540 + 10) * 4 = 4360.
        const std::size_t i =
            (static_cast<std::size_t>(pixel.y) * image.width + static_cast<std::size_t>(pixel.x)) *
            4;
        return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
    }

    void keep() {
        if (const auto folder = support::GameFixture::screenshotFolder()) {
            game_->saveScreenshot(*folder / ("kitchen_" + std::string(GetParam().name) + ".png"));
        }
    }

    std::unique_ptr<support::GameFixture> game_;
    PLCookingScene* kitchen_ = nullptr;  // owned by the director
};

TEST_P(KitchenLookTest, RowsAndPanelAreDrawn) {
    const LookCase& c = GetParam();
    buy(0, c.milk);
    buy(1, c.egg);
    buy(2, c.sugar);
    buy(3, c.chocolate);
    if (c.method) kitchen_->onCookingAction(c.method);
    const engine::Image image = frame();
    ASSERT_FALSE(image.empty());
    // The picture is saved ahead of the colour checks, so a case that fails them still leaves its
    // frame to look at.
    keep();

    // The right end of each bar, clear of its units and of any panel.
    for (const float y : {190.0f, 148.0f, 106.0f, 64.0f}) {
        // Each height is 10 points below a row's centre, 190 for the milk row at 200. The bars
        // reach x 315 and a panel 120 wide around 240 ends at 300, which leaves 310 as plain bar.
        SCOPED_TRACE(y);
        const engine::Color4B pixel = at(image, {310, y});
        EXPECT_NEAR(pixel.r, kBarColour.r, 3);
        EXPECT_NEAR(pixel.g, kBarColour.g, 3);
        EXPECT_NEAR(pixel.b, kBarColour.b, 3);
    }
    if (c.method) {
        // The panel covers the middle of the milk bar.
        EXPECT_NE(at(image, {240, 205}), kBarColour);
    }
}

// Units and method together decide success: 5, 0, 5, 0 with \"1\" matches a food, while a single
// milk with \"1\" matches none.
INSTANTIATE_TEST_SUITE_P(Looks, KitchenLookTest,
                         testing::Values(LookCase{"EmptyEnglish", "en", 0, 0, 0, 0, nullptr},
                                         LookCase{"EmptyChinese", "zh", 0, 0, 0, 0, nullptr},
                                         LookCase{"UnitsBoughtEnglish", "en", 6, 3, 1, 2, nullptr},
                                         LookCase{"SuccessEnglish", "en", 5, 0, 5, 0, "1"},
                                         LookCase{"FailureEnglish", "en", 0, 0, 0, 0, "2"},
                                         LookCase{"SuccessChinese", "zh", 0, 3, 3, 2, "2"},
                                         LookCase{"FailureChinese", "zh", 1, 0, 0, 0, "1"}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace pl
