#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/catch/PLCatchScene.h"
#include "game/support/ScreenLookTest.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pl {
namespace {

// Screens of the catch game, for looking at them (see ScreenLookTest).
class CatchLookTest : public support::ScreenLookTest {
protected:
    CatchLookTest() : ScreenLookTest(7) {}

    support::HeadlessEngine& engine() { return game_->engine(); }

    PLCatchScene& open(int pid, bool firstVisit) {
        // The flags must be set before the scene opens, since opening is what decides on the
        // guide.
        if (!firstVisit) {
            game_->settings().setBool("isFirstUseCatchSceneTag", true);
            game_->settings().setBool("isFirstCatchPetTag", true);
        }
        auto scene = PLCatchScene::createScene();
        scene->initWithPid(pid);
        PLCatchScene& opened = *scene;
        engine().director().pushScene(std::move(scene));
        engine().step();
        return opened;
    }

    void save(const std::string& name) {
        engine().step();
        saveAs("catch-" + name);
    }
};

TEST_P(CatchLookTest, GuideOfTheFirstVisit) {
    open(3, true);
    save("guide");
}

TEST_P(CatchLookTest, MidGameWithALongName) {
    open(25, false);
    for (int i = 0; i < 30; ++i) engine().tap({200, 150});
    engine().advance(8);
    // The finger stays down until the picture is saved, because lifting it would end the pressed
    // look.
    engine().touchDown(0, {260, 200});
    engine().step(3);
    save("midgame");
    engine().touchUp(0, {260, 200});
}

TEST_P(CatchLookTest, SuccessPanelWithAGift) {
    PLCatchScene& scene = open(3, false);
    // This cat needs at most 59 hits, and 200 are enough for a second star.
    for (int i = 0; i < 220; ++i) engine().tap({240, 200});
    while (scene.secondsLeft() > 0) engine().step();
    engine().advance(2);
    save("success");
}

TEST_P(CatchLookTest, FailPanel) {
    // With no tap the clock runs out on zero hits, which loses.
    PLCatchScene& scene = open(12, false);
    while (scene.secondsLeft() > 0) engine().step();
    engine().advance(2);
    save("fail");
}

INSTANTIATE_TEST_SUITE_P(Languages, CatchLookTest, ::testing::Values("en", "zh"),
                         [](const auto& row) { return std::string(row.param); });

}  // namespace
}  // namespace pl
