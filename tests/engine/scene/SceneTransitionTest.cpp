#include "engine/input/TouchListener.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneTransition.h"
#include "support/FakeRenderDevice.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

// Two screens, each one colour layer: where each is drawn shows where the transition has it.
class SceneTransitionTest : public ::testing::Test {
protected:
    SceneTransitionTest() {
        director_.setSceneTransitions(true);
        engine_.runScene(screen({10, 10, 10, 255}));
    }
    static std::shared_ptr<Scene> screen(Color4B colour) {
        auto scene = Scene::create();
        scene->addChild(LayerColor::create(colour));
        return scene;
    }
    // The frame-pixel top of the polygon drawn in that colour in the last frame; -1 when none.
    float topOf(Color4B colour) {
        for (const auto& call : engine_.fakeDevice()->lastFrame()) {
            if (call.kind != support::DrawCall::Kind::ConvexPolygon || call.colour != colour) {
                continue;
            }
            float top = call.points.front().y;
            for (const Vec2 p : call.points) top = std::min(top, p.y);
            return top;
        }
        return -1;
    }

    support::HeadlessEngine engine_;
    Director& director_ = engine_.director();
    const Color4B home_{10, 10, 10, 255};
    const Color4B shown_{200, 100, 50, 255};
};

TEST_F(SceneTransitionTest, AnOpeningScreenRisesOverTheOneItCoversAndSettles) {
    director_.pushScene(screen(shown_));
    float last = 961;
    while (true) {
        engine_.step();
        if (!director_.isInTransition()) break;
        EXPECT_EQ(topOf(home_), 0) << "the covered screen stays drawn in place beneath";
        EXPECT_GT(topOf(shown_), 0);
        EXPECT_LT(topOf(shown_), last) << "it rises frame by frame";
        last = topOf(shown_);
        EXPECT_EQ(director_.secondsUntilNextUpdate(), 0) << "every beat draws while it moves";
    }
    EXPECT_NEAR(director_.frameCount(), 1 + SceneTransition::kOpenSeconds * 60, 2);
    EXPECT_EQ(topOf(shown_), 0);
    EXPECT_EQ(topOf(home_), -1) << "once in place it alone is drawn";
}

TEST_F(SceneTransitionTest, AClosingScreenSinksAwayAndGoesOnlyOnceItHasGone) {
    std::shared_ptr<Scene> shown = screen(shown_);
    const std::weak_ptr<Scene> alive = shown;
    director_.pushScene(std::move(shown));
    engine_.advance(1);
    director_.popScene();
    engine_.step();
    EXPECT_EQ(director_.sceneStack().size(), 1u) << "the stack changes at once";
    EXPECT_FALSE(alive.expired()) << "kept while it is seen to go";
    EXPECT_GT(topOf(shown_), 0);
    EXPECT_EQ(topOf(home_), 0);
    engine_.advance(SceneTransition::kCloseSeconds);
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(topOf(shown_), -1);
}

TEST_F(SceneTransitionTest, TouchesGoToTheScreenThatOpensFromItsFirstFrame) {
    std::shared_ptr<Scene> shown = screen(shown_);
    int touched = 0;
    auto listener = TouchListener::create();
    listener->onBegan = [&touched](const Touch&) {
        ++touched;
        return true;
    };
    shown->addTouchListener(listener);
    director_.pushScene(std::move(shown));
    engine_.step();
    ASSERT_TRUE(director_.isInTransition());
    engine_.tap(240, 160);
    EXPECT_EQ(touched, 1);
}

TEST_F(SceneTransitionTest, AChangeDuringATransitionEndsItAtOnce) {
    director_.pushScene(screen(shown_));
    engine_.step();
    director_.popScene();
    engine_.step();
    EXPECT_TRUE(director_.isInTransition()) << "the close runs";
    EXPECT_EQ(topOf(home_), 0);
    EXPECT_GT(topOf(shown_), 0);
}

TEST(SceneTransitionOffTest, WithoutTransitionsAScreenCutsInAndIsGoneAtOnce) {
    support::HeadlessEngine engine;
    engine.runScene(Scene::create());
    std::shared_ptr<Scene> shown = Scene::create();
    const std::weak_ptr<Scene> alive = shown;
    engine.director().pushScene(std::move(shown));
    engine.step();
    EXPECT_FALSE(engine.director().isInTransition());
    engine.director().popScene();
    engine.step();
    EXPECT_TRUE(alive.expired());
}

}  // namespace
}  // namespace engine
