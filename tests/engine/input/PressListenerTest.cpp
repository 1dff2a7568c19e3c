#include "engine/input/PressListener.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/HeadlessEngine.h"
#include "support/HookRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// A 40 x 40 button at (100, 100) over a listener that takes whatever reaches it.
class PressListenerTest : public ::testing::Test {
protected:
    PressListenerTest() : scene_(engine_.runScene()) {
        auto below = TouchListener::create();
        below->onBegan = [this](const Touch&) {
            log_.push_back("below");
            return true;
        };
        scene_->addTouchListener(std::move(below));

        auto button = Node::create();
        button->setContentSize({40, 40});
        button->setPosition({100, 100});
        button_ = button.get();
        button->addTouchListener(makePressListener({
            .touchBox = [this] { return worldTouchBox(*button_); },
            .onPress = [this] { log_.push_back("press"); },
            .showPressed = [this](bool pressed) { log_.push_back(pressed ? "down" : "up"); },
        }));
        scene_->addChild(std::move(button));
    }
    std::string takeLog() {
        std::string all = support::joined(log_);
        log_.clear();
        return all;
    }

    support::HeadlessEngine engine_;
    std::shared_ptr<Scene> scene_;
    Node* button_ = nullptr;
    std::vector<std::string> log_;
};

TEST_F(PressListenerTest, FiresOnlyWhenTheFingerLiftsOnTheButton) {
    const Vec2 on{120, 120};
    const Vec2 off{200, 120};
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down at the first point, moves, up at the last
        const char* heard;
    };
    const Case cases[] = {
        {"tap", {on, on}, "down up press"},
        {"slides off and lifts", {on, off, off}, "down up"},
        {"slides off and back", {on, off, on, on}, "down up down up press"},
        {"wobbles inside", {on, {135, 105}, {139, 139}}, "down up press"},
        {"begins beside it", {off, on}, "below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine_.touchDown(1, c.path.front());
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) engine_.touchMove(1, c.path[i]);
        engine_.touchUp(1, c.path.back());
        EXPECT_EQ(takeLog(), c.heard);
    }
}

TEST_F(PressListenerTest, ACancelledTouchOnlyLiftsTheLook) {
    engine_.touchDown(1, {120, 120});
    engine_.touchCancel(1, {120, 120});
    EXPECT_EQ(takeLog(), "down up");
}

TEST_F(PressListenerTest, ASmallButtonIsPressedByItsGrownBox) {
    button_->setContentSize({10, 10});
    const Rect box = worldTouchBox(*button_, {18, 30});
    EXPECT_EQ(box, Rect(96, 90, 18, 30)) << "grown about its centre";
    EXPECT_EQ(worldTouchBox(*button_, {4, 4}), Rect(100, 100, 10, 10)) << "never shrunk";
}

}  // namespace
}  // namespace engine
