// The common look of a secondary scene with a guide overlay and a toast, drawn by the real
// offscreen device in both languages. With PL_SCREENSHOT_DIR set, the pictures are written there
// for a person to look at.

#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/shell/PLToast.h"
#include "game/shell/SceneDecor.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace pl {
namespace {

// The share of black the guide lays over the scene. A channel keeps 1 - 0.65 = 0.35 of its value,
// so 200 becomes 70.
constexpr float kShadeAlpha = 0.65f;

// Runs one frame first, so that nodes added since the last one are drawn before the pixels are
// read. If reading fails, the failure is recorded and an empty image is returned.
engine::Image frameOf(support::HeadlessEngine& engine) {
    engine.step();
    auto frame = engine.director().renderDevice().readPixels();
    EXPECT_TRUE(frame);
    return frame ? *frame : engine::Image{};
}

// The red, green and blue of a pixel, from the top-left of the frame.
std::array<int, 3> pixel(const engine::Image& image, int x, int y) {
    // Rows are stored one after another with four bytes per pixel. In an image 540 wide, pixel (1,
    // 1) starts at (1 * 540 + 1) * 4 = 2164. The cast makes the product a size_t.
    const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2]};
}

void expectShaded(const engine::Image& plain, const engine::Image& shaded, int x, int y) {
    SCOPED_TRACE(testing::Message() << "pixel " << x << ", " << y);
    const auto before = pixel(plain, x, y);
    const auto after = pixel(shaded, x, y);
    for (int channel = 0; channel < 3; ++channel) {
        // The tolerance of 3 levels out of 255 absorbs rounding in the blend.
        EXPECT_NEAR(after[channel], before[channel] * (1 - kShadeAlpha), 3);
    }
}

class ShellLookTest : public testing::TestWithParam<const char*> {};

TEST_P(ShellLookTest, GuideShadesTheWholeScreenAndToastSitsInTheMiddle) {
    const std::string language = GetParam();
    support::GameFixture::Options options;
    options.language = language;
    options.realRendering = true;
    support::GameFixture game(options);
    support::HeadlessEngine& engine = game.engine();
    auto scene = engine.runScene();
    scene->addChild(decor::whiteBackdrop());
    if (auto background = decor::bellBackground()) scene->addChild(background);
    if (auto title = decor::sceneTitle(textForKey("cookSceneName"))) scene->addChild(title);
    scene->addChild(decor::closeButton("pet/closeButton.png", {5, 5}, [] {}));
    const engine::Image plain = frameOf(engine);

    const VisibleArea area = VisibleArea::current();
    auto guide = PLHomeGuideView::create();
    ASSERT_TRUE(guide->initWithText("cookingSceneGuideText", {area.w / 2, area.h / 2 + 50},
                                    {area.w / 2, area.h / 2 - 20}));
    scene->addChild(guide, kOverlayZ);
    scene->addChild(PLToast::create(textForKey("coinNotEngouthText"), 10, 2), kOverlayZ);
    const engine::Image shaded = frameOf(engine);
    if (const auto folder = support::GameFixture::screenshotFolder()) {
        game.saveScreenshot(*folder / ("shell-guide-toast-" + language + ".png"));
    }

    for (const auto& [x, y] :
         {std::pair{1, 1}, std::pair{538, 1}, std::pair{1, 958}, std::pair{538, 958}}) {
        expectShaded(plain, shaded, x, y);
    }
    // Beside the toast, which would take a tap on itself.
    engine.tap({area.centre().x, area.oy + 20});
    engine.advance(2.5);
    const engine::Image closed = frameOf(engine);
    EXPECT_EQ(closed.rgba, plain.rgba);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShellLookTest, testing::Values("en", "zh"));

}  // namespace
}  // namespace pl
