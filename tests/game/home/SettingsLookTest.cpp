#include "engine/scene/Director.h"
#include "game/home/HomeGarden.h"
#include "game/home/PLHomePageScene.h"
#include "game/home/PLSettingsPanel.h"
#include "game/shell/SettingsKeys.h"
#include "game/support/ScreenLookTest.h"
#include "platform/Services.h"
#include "platform/SettingsArchive.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <string>

namespace pl {
namespace {

// The settings over the garden, and the choice to load a progress file (see ScreenLookTest).
class SettingsLookTest : public support::ScreenLookTest {
protected:
    PLSettingsPanel& openedOn(PLHomePageScene& home) {
        PLSettingsPanel* panel = home.openSettings();
        EXPECT_NE(panel, nullptr);
        game_->advance(0.5);
        return *panel;
    }
};

TEST_P(SettingsLookTest, TheSettingsAndALoadToChoose) {
    homegarden::markHomePageSeen();
    auto scene = PLHomePageScene::createScene();
    ASSERT_NE(scene, nullptr);
    PLHomePageScene& home = *scene;
    game_->director().pushScene(std::move(scene));
    game_->engine().step(2);
    openedOn(home);
    saveAs("settings");

    const std::filesystem::path carried = game_->documentsDir() / "carried.purrloft2";
    std::string error;
    game_->settings().setInt(keys::kCoins, 545);
    ASSERT_TRUE(platform::SettingsArchive::exportTo(game_->services().dataDir(), carried, error))
        << error;
    game_->services().playerFiles()->arrived(carried);
    game_->advance(0.2);
    saveAs("settings-load");
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsLookTest, testing::Values("en", "zh"));

}  // namespace
}  // namespace pl
