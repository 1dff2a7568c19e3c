#include "engine/nodes/Label.h"
#include "engine/scene/Scene.h"
#include "game/home/HomeGarden.h"
#include "game/home/PLBellButton.h"
#include "game/home/PLHomePageScene.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PLShareNotice.h"
#include "game/shell/PLToast.h"
#include "game/shell/TimeStamps.h"
#include "game/support/GameFixture.h"
#include "game/support/WorldCentre.h"
#include "platform/Services.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pl {
namespace {

using platform::ShareOutcome;

std::vector<std::string> toastTexts(engine::Node& scene) {
    std::vector<std::string> texts;
    for (const PLToast* toast : support::findAll<PLToast>(scene)) {
        EXPECT_EQ(toast->localZOrder(), kToastZ);
        texts.push_back(toast->textLabel()->string());
    }
    return texts;
}

TEST(PLShareNoticeTest, EachAnswerShowsItsMessageInTheDeviceLanguage) {
    struct Case {
        ShareOutcome outcome;
        const char* language;
        std::vector<std::string> shown;
    };
    // A cancelled share expects no toast at all, and zh-TW expects the same kind of Chinese text
    // as zh.
    const Case cases[] = {
        {ShareOutcome::Copied, "en", {"Invitation copied. Paste it to a friend!"}},
        {ShareOutcome::Copied, "zh", {"邀请已复制，粘贴给朋友吧！"}},
        {ShareOutcome::Shared, "en", {"Invitation shared. Thank you!"}},
        {ShareOutcome::Failed, "en", {"The invitation could not be copied."}},
        {ShareOutcome::Failed, "zh-TW", {"邀请没能复制。"}},
        {ShareOutcome::Cancelled, "en", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + PLShareNotice::textKey(c.outcome));
        support::GameFixture::Options options;
        options.language = c.language;
        support::GameFixture game(options);
        const auto scene = game.engine().runScene();
        // Every case has a new fixture with its own language, so listening starts again each time
        // and has to come before the report.
        PLShareNotice::listen();
        platform::services().shareResults().report(c.outcome);
        // No step lies between the report and this check, so the toast has to be added during the
        // report itself.
        EXPECT_EQ(toastTexts(*scene), c.shown);
        // The extra tenth of a second carries the clock past the end of the toast's time.
        game.advance(PLShareNotice::kSeconds + 0.1);
        EXPECT_TRUE(toastTexts(*scene).empty());
    }
}

// Headless there is no clipboard, so the bell's invitation cannot be copied, and it says so.
TEST(PLShareNoticeTest, TheBellTellsWhatBecameOfTheInvitation) {
    support::GameFixture game;
    homegarden::markHomePageSeen();
    homegarden::setLastArrivalPass(nowTimeStamp() + 5000);
    auto& home = homegarden::runHomePage(game);
    PLShareNotice::listen();
    const engine::Vec2 bell = support::worldCentre(*support::find<PLBellButton>(home));
    game.tap(bell.x, bell.y);
    EXPECT_EQ(toastTexts(home), std::vector<std::string>{"The invitation could not be copied."});
}

}  // namespace
}  // namespace pl
