/*
 * Drives the whole application and reads the toasts on the top scene to see when the player is
 * told about saving. Parts of the platform report success or failure by name to one shared status;
 * the notice follows the combined state, not the single reports. Each case runs once per language
 * and looks for a fragment of the message, so the rest of the wording may change freely.
 */
#include "engine/nodes/Label.h"
#include "engine/scene/Scene.h"
#include "game/app/AppDelegate.h"
#include "game/shell/PLToast.h"
#include "game/shell/SaveNotice.h"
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
    const char* notSaved;  // a part of each message in that language
    const char* savedAgain;
};

// GoogleTest finds this by argument-dependent lookup and prints the code in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const Language& language, std::ostream* out) {
    *out << language.code;
}

class SaveNoticeTest : public ::testing::TestWithParam<Language> {
protected:
    support::GameFixture::Options options() const {
        support::GameFixture::Options options;
        options.language = GetParam().code;
        return options;
    }

    static std::vector<std::string> toastsOn(engine::Scene* scene) {
        std::vector<std::string> texts;
        if (!scene) return texts;
        for (PLToast* toast : support::findAll<PLToast>(*scene)) {
            // A toast without a label is still listed, as an empty text, so the size of the result
            // stays the number of toasts.
            texts.push_back(toast->textLabel() ? toast->textLabel()->string() : "");
        }
        return texts;
    }
};

// Saving stops and starts again while the player plays: each change is said once, on the
// screen shown, in the device language, whatever part of the platform reported it.
TEST_P(SaveNoticeTest, SaysOnceWhenSavingStopsAndWhenItStartsAgain) {
    support::GameFixture game(options());
    AppDelegate app(nullptr);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    game.step();
    platform::SaveStatus& status = game.services().saveStatus();
    EXPECT_TRUE(toastsOn(game.topScene()).empty());

    status.report("disk", false);
    status.report("disk", false);
    // A repeated report and a second failing source both leave the combined state at "not saving",
    // so three reports make one toast.
    status.report("browser", false);
    std::vector<std::string> shown = toastsOn(game.topScene());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(GetParam().notSaved), std::string::npos) << shown[0];

    game.advance(3.5);
    EXPECT_TRUE(toastsOn(game.topScene()).empty()) << "the notice goes away by itself";
    // One source has recovered but the other has not, so saving as a whole is still off and
    // nothing may be announced yet.
    status.report("disk", true);
    EXPECT_TRUE(toastsOn(game.topScene()).empty()) << "the browser still keeps nothing";
    status.report("browser", true);
    shown = toastsOn(game.topScene());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(GetParam().savedAgain), std::string::npos) << shown[0];
}

// Read-only media or a full disk at launch: the home page says so as it first shows.
TEST_P(SaveNoticeTest, SaysSoAtLaunchWhenNothingCanBeSaved) {
    support::GameFixture game(options());
    // Reported before the application exists, so the notice cannot depend on seeing the change
    // happen; the state must be looked at on launch.
    game.services().saveStatus().report("disk", false);
    AppDelegate app(nullptr);
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    game.step();
    const std::vector<std::string> shown = toastsOn(game.topScene());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(GetParam().notSaved), std::string::npos) << shown[0];
}

INSTANTIATE_TEST_SUITE_P(Languages, SaveNoticeTest,
                         ::testing::Values(Language{"en", "cannot be saved", "saved again"},
                                           Language{"zh", "无法保存进度", "又能保存"}),
                         [](const ::testing::TestParamInfo<Language>& c) {
                             // Becomes the suffix of the test name, which may hold only letters,
                             // digits and underscores; both codes qualify.
                             return std::string(c.param.code);
                         });

}  // namespace
}  // namespace pl
