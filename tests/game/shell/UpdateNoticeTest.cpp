#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/AppDelegate.h"
#include "game/shell/PLToast.h"
#include "game/support/GameFixture.h"
#include "platform/Services.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pl {
namespace {

struct Language {
    const char* code;
    const char* ready;  // a part of the message in that language
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.code;
}

// The notice's size: one line of it is about this many points high.
constexpr float kOneLineHigh = 10;

class UpdateNoticeTest : public ::testing::TestWithParam<Language> {
protected:
    // The game on a frame of that size, its home page shown.
    void launch(int frameWidth = 540, int frameHeight = 960) {
        support::GameFixture::Options options;
        options.language = GetParam().code;
        options.frameWidth = frameWidth;
        options.frameHeight = frameHeight;
        game_ = std::make_unique<support::GameFixture>(options);
        if (arrivedBeforeLaunch_) newVersion().arrived();
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
        game_->step();
    }

    std::vector<PLToast*> toastsOn(engine::Scene* scene) const {
        return scene ? support::findAll<PLToast>(*scene) : std::vector<PLToast*>{};
    }

    void expectOneNoticeOn(engine::Scene* scene) const {
        const std::vector<PLToast*> shown = toastsOn(scene);
        ASSERT_EQ(shown.size(), 1u);
        const std::string text = shown[0]->textLabel()->string();
        EXPECT_NE(text.find(GetParam().ready), std::string::npos) << text;
    }

    platform::NewVersion& newVersion() { return game_->services().newVersion(); }

    std::unique_ptr<support::GameFixture> game_;
    AppDelegate app_{nullptr};
    bool arrivedBeforeLaunch_ = false;
};

// However often the page finds the new version, the garden says so once, in the device
// language, and the toast then goes by itself.
TEST_P(UpdateNoticeTest, SaysOnceOnTheHomePage) {
    launch();
    newVersion().arrived();
    game_->step();
    expectOneNoticeOn(game_->topScene());
    newVersion().arrived();
    game_->step();
    EXPECT_EQ(toastsOn(game_->topScene()).size(), 1u);
    game_->advance(3.5);
    newVersion().arrived();
    game_->advance(1);
    EXPECT_TRUE(toastsOn(game_->topScene()).empty());
}

// A new version found while a screen is open (a catch in play, the kitchen) waits for the
// garden: no toast over the screen, where a tap on it would be lost to the game.
TEST_P(UpdateNoticeTest, WaitsForThePlayerToComeBackHome) {
    launch();
    engine::Scene* const home = game_->topScene();
    game_->director().pushScene(engine::Scene::create());
    game_->step();
    newVersion().arrived();
    game_->advance(2);
    EXPECT_TRUE(toastsOn(game_->topScene()).empty());
    EXPECT_TRUE(toastsOn(home).empty());
    game_->director().popScene();
    game_->step(2);
    ASSERT_EQ(game_->topScene(), home);
    expectOneNoticeOn(home);
}

// Found before the game had started: the home page says so as it first shows.
TEST_P(UpdateNoticeTest, SaysSoAtLaunchWhenOneAlreadyWaits) {
    arrivedBeforeLaunch_ = true;
    launch();
    game_->step();
    expectOneNoticeOn(game_->topScene());
}

// On the narrowest phone the game is played on (9:21) the message wraps inside the garden.
TEST_P(UpdateNoticeTest, FitsTheNarrowestGarden) {
    launch(1080, 2520);
    newVersion().arrived();
    game_->step(2);
    const std::vector<PLToast*> toasts = toastsOn(game_->topScene());
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_LE(toasts[0]->backgroundLayer()->contentSize().width,
              game_->director().visibleSize().width);
    EXPECT_GT(toasts[0]->textLabel()->contentSize().height, 1.5f * kOneLineHigh)
        << "the message did not wrap";
}

INSTANTIATE_TEST_SUITE_P(Languages, UpdateNoticeTest,
                         ::testing::Values(Language{"en", "new version is ready"},
                                           Language{"zh", "新版本"}),
                         [](const ::testing::TestParamInfo<Language>& c) {
                             return std::string(c.param.code);
                         });

}  // namespace
}  // namespace pl
