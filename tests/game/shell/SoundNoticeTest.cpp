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
    const char* off;
    const char* on;
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.code;
}

std::vector<std::string> toastsOn(engine::Scene& scene) {
    std::vector<std::string> texts;
    for (PLToast* toast : support::findAll<PLToast>(scene)) {
        texts.push_back(toast->textLabel() ? toast->textLabel()->string() : "");
    }
    return texts;
}

class SoundNoticeTest : public ::testing::TestWithParam<Language> {};

// The host turns the sound off and on (the M key): the screen shown says so each time, in the
// device language, the newer message in place of the older.
TEST_P(SoundNoticeTest, SaysSoundOffAndOnOnTheScreenShown) {
    support::GameFixture::Options options;
    options.language = GetParam().code;
    support::GameFixture game(options);
    AppDelegate app(nullptr);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    game.step();
    engine::Scene& home = *game.topScene();
    EXPECT_TRUE(toastsOn(home).empty());

    game.services().setSoundMuted(true);
    EXPECT_EQ(toastsOn(home), std::vector<std::string>{GetParam().off});
    game.services().setSoundMuted(false);
    EXPECT_EQ(toastsOn(home), std::vector<std::string>{GetParam().on});

    game.director().pushScene(engine::Scene::create());
    game.step();
    game.services().setSoundMuted(true);
    EXPECT_EQ(toastsOn(*game.topScene()), std::vector<std::string>{GetParam().off});
    game.advance(2.1);
    EXPECT_TRUE(toastsOn(*game.topScene()).empty());
    EXPECT_TRUE(toastsOn(home).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, SoundNoticeTest,
                         ::testing::Values(Language{"en", "Sound off", "Sound on"},
                                           Language{"zh", "声音已关闭", "声音已打开"}),
                         [](const ::testing::TestParamInfo<Language>& c) {
                             return std::string(c.param.code);
                         });

}  // namespace
}  // namespace pl
