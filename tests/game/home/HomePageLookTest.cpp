#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Director.h"
#include "game/home/HomeGarden.h"
#include "game/home/PLCatLevelView.h"
#include "game/home/PLCatShowItem.h"
#include "game/home/PLHomePageScene.h"
#include "game/shell/SettingsKeys.h"
#include "game/support/GameFixture.h"
#include "game/support/WorldCentre.h"
#include "platform/Services.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace {

// The home page drawn by the real offscreen device on a 540 x 960 phone frame. Set
// PL_SCREENSHOT_DIR to keep the pictures for a look.
class HomePageLookTest : public testing::Test {
protected:
    HomePageLookTest() : game_(lookOptions()) {}

    static support::GameFixture::Options lookOptions() {
        support::GameFixture::Options options;
        options.seed = 4;
        options.realRendering = true;
        return options;
    }

    support::HeadlessEngine& engine() { return game_.engine(); }

    engine::Image frame(const std::string& name) {
        engine().step();
        std::optional<engine::Image> image = engine().director().renderDevice().readPixels();
        EXPECT_TRUE(image.has_value());
        if (!image) return {};
        if (const auto folder = support::GameFixture::screenshotFolder()) {
            game_.saveScreenshot(*folder / (name + ".png"));
        }
        return *image;
    }

    // The brightness of a frame pixel at a design point.
    int brightness(const engine::Image& image, engine::Vec2 point) {
        const engine::Vec2 pixel = engine().framePixel(point);
        const auto x = static_cast<std::size_t>(pixel.x);
        const auto y = static_cast<std::size_t>(pixel.y);
        const std::size_t at = (y * static_cast<std::size_t>(image.width) + x) * 4;
        return image.rgba[at] + image.rgba[at + 1] + image.rgba[at + 2];
    }

    support::GameFixture game_;
};

TEST_F(HomePageLookTest, FirstGuideDarkensTheGardenUntilItIsTapped) {
    auto home = pl::PLHomePageScene::createScene();
    ASSERT_NE(home, nullptr);
    pl::PLHomePageScene& scene = *home;
    engine().runScene(std::move(home));
    const engine::Vec2 lawn{240, 20};
    const engine::Image guided = frame("home_first_start");

    engine().tap(lawn);
    const engine::Image garden = frame("home_after_guide");
    EXPECT_LT(brightness(guided, lawn), brightness(garden, lawn));

    // Every cat is drawn where the garden shows it: its picture is not the bare lawn.
    const auto cats = homegarden::catItems(scene);
    ASSERT_FALSE(cats.empty());
    for (const auto* cat : cats) {
        SCOPED_TRACE(cat->tag());
        EXPECT_GT(cat->catSprite()->contentSize().width * cat->catSprite()->scaleX(), 20);
    }

    // A cat already tapped into the catch game this visit shows its tip above its head.
    pl::PLCatShowItem* front = cats.front();
    platform::services().settings().setBool(pl::keys::catTriedThisVisit(front->tag()), true);
    const engine::Vec2 bubble =
        front->restBubble()->parent()->convertToWorldSpace(front->restBubble()->position());
    engine().advance(engine::Director::kSecondsTouchesHeldAfterClose);
    engine().tap(support::worldCentre(*front));
    const engine::Image tip = frame("home_rest_tip");
    EXPECT_NE(brightness(tip, bubble), brightness(garden, bubble));
}

// A phone longer than the garden picture (390 x 844) shows the backdrop above it: sky, not a band
// of another colour.
TEST(HomePageTallFrameTest, ShowsSkyAboveTheGardenPicture) {
    support::GameFixture::Options options;
    options.realRendering = true;
    options.frameWidth = 390;
    options.frameHeight = 844;
    support::GameFixture game(options);
    game.engine().runScene(pl::PLHomePageScene::createScene());
    game.engine().step();
    game.engine().tap({240, 20});
    game.engine().step();
    const std::optional<engine::Image> image = game.engine().director().renderDevice().readPixels();
    ASSERT_TRUE(image.has_value());
    const std::size_t topCentre = static_cast<std::size_t>(image->width / 2) * 4;
    const std::array<int, 3> pixel{image->rgba[topCentre], image->rgba[topCentre + 1],
                                   image->rgba[topCentre + 2]};
    EXPECT_EQ(pixel, (std::array<int, 3>{169, 220, 250}));
}

}  // namespace
