#include "engine/nodes/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/AppDelegate.h"
#include "game/shell/PLToast.h"
#include "game/support/GameFixture.h"
#include "platform/Services.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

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

class UpdateNoticeTest : public ::testing::TestWithParam<Language> {
protected:
    UpdateNoticeTest() : game_(options()) {}

    support::GameFixture::Options options() const {
        support::GameFixture::Options options;
        options.language = GetParam().code;
        return options;
    }

    void launch() {
        ASSERT_TRUE(app_.applicationDidFinishLaunching());
        game_.step();
    }

    std::vector<std::string> toastsOn(engine::Scene* scene) const {
        std::vector<std::string> texts;
        if (!scene) return texts;
        for (PLToast* toast : support::findAll<PLToast>(*scene)) {
            texts.push_back(toast->textLabel() ? toast->textLabel()->string() : "");
        }
        return texts;
    }

    void expectOneNoticeOn(engine::Scene* scene) const {
        const std::vector<std::string> shown = toastsOn(scene);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find(GetParam().ready), std::string::npos) << shown[0];
    }

    platform::NewVersion& newVersion() { return game_.services().newVersion(); }

    support::GameFixture game_;
    AppDelegate app_{nullptr};
};

// However often the page finds the new version, the garden says so once, in the device
// language, and the toast then goes by itself.
TEST_P(UpdateNoticeTest, SaysOnceOnTheHomePage) {
    launch();
    newVersion().arrived();
    game_.step();
    expectOneNoticeOn(game_.topScene());
    newVersion().arrived();
    game_.step();
    EXPECT_EQ(toastsOn(game_.topScene()).size(), 1u);
    game_.advance(3.5);
    newVersion().arrived();
    game_.advance(1);
    EXPECT_TRUE(toastsOn(game_.topScene()).empty());
}

// A new version found while a screen is open (a catch in play, the kitchen) waits for the
// garden: no toast over the screen, where a tap on it would be lost to the game.
TEST_P(UpdateNoticeTest, WaitsForThePlayerToComeBackHome) {
    launch();
    engine::Scene* const home = game_.topScene();
    game_.director().pushScene(engine::Scene::create());
    game_.step();
    newVersion().arrived();
    game_.advance(2);
    EXPECT_TRUE(toastsOn(game_.topScene()).empty());
    EXPECT_TRUE(toastsOn(home).empty());
    game_.director().popScene();
    game_.step(2);
    ASSERT_EQ(game_.topScene(), home);
    expectOneNoticeOn(home);
}

// Found before the game had started: the home page says so as it first shows.
TEST_P(UpdateNoticeTest, SaysSoAtLaunchWhenOneAlreadyWaits) {
    newVersion().arrived();
    launch();
    game_.step();
    expectOneNoticeOn(game_.topScene());
}

INSTANTIATE_TEST_SUITE_P(Languages, UpdateNoticeTest,
                         ::testing::Values(Language{"en", "new version is ready"},
                                           Language{"zh", "新版本"}),
                         [](const ::testing::TestParamInfo<Language>& c) {
                             return std::string(c.param.code);
                         });

}  // namespace
}  // namespace pl
