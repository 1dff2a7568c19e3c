// The Back key (Escape on a keyboard) does what the close button of the screen shown does.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/book/PLBookPreview.h"
#include "game/book/PLBookScene.h"
#include "game/catch/PLCatchScene.h"
#include "game/cooking/PLCookingScene.h"
#include "game/gift/PLGiftDetailView.h"
#include "game/gift/PLGiftScene.h"
#include "game/home/HomeGarden.h"
#include "game/home/PLHomePageScene.h"
#include "game/story/PLStoryHouseScene.h"
#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace pl {
namespace {

// The `open` member is a function rather than a finished scene because the table is filled before
// the fixture exists. A scene is built only when the loop calls it, with the home page already
// running. The lambdas return pointers to different scene classes, which convert to the common
// base here.
struct Screen {
    const char* name;
    std::function<std::shared_ptr<engine::Scene>()> open;
};

TEST(BackKeyTest, ClosesEveryScreenThatHasACloseButtonAndLeavesTheHomePage) {
    const Screen screens[] = {
        {"catch",
         [] {
             auto scene = PLCatchScene::createScene();
             scene->initWithPid(3);
             return scene;
         }},
        {"kitchen", [] { return PLCookingScene::createScene(); }},
        {"story house",
         [] {
             auto scene = PLStoryHouseScene::createScene();
             scene->initStory();
             return scene;
         }},
        {"gifts",
         [] {
             auto scene = PLGiftScene::createScene();
             scene->initWithShowGbid(1);
             return scene;
         }},
        {"gift detail",
         [] {
             auto scene = PLGiftDetailView::create();
             scene->initDetailViewWithGid("1");
             return scene;
         }},
        {"cat book", [] { return PLBookScene::createScene(); }},
        {"book page",
         [] {
             auto scene = PLBookPreview::create();
             scene->initWithIndex(1);
             return scene;
         }},
    };
    support::GameFixture game;
    homegarden::markHomePageSeen();
    PLHomePageScene& home = homegarden::runHomePage(game);
    engine::Director& director = game.director();
    // False means that no scene took the key. The step afterwards gives a pending scene change the
    // chance to happen, so the check of the top scene proves that the home page really stays.
    EXPECT_FALSE(director.backPressed()) << "the home page has no close button";
    game.step();
    EXPECT_EQ(game.topScene(), &home);

    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        std::shared_ptr<engine::Scene> scene = screen.open();
        ASSERT_NE(scene, nullptr);
        // Each round starts with the home page alone on the stack and has to end that way, or the
        // next screen would be pushed onto a leftover one. The stack goes from one scene to two
        // and back to one.
        director.pushScene(scene);
        game.step();
        ASSERT_EQ(game.topScene(), scene.get());
        // True tells that the key was used, but the scene change is looked at only after the next
        // step.
        EXPECT_TRUE(director.backPressed());
        game.step();
        EXPECT_EQ(game.topScene(), &home);
        EXPECT_EQ(director.sceneStack().size(), 1u);
    }
}

}  // namespace
}  // namespace pl
