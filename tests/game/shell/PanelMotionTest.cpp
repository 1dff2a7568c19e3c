#include "engine/nodes/Label.h"
#include "engine/scene/Scene.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PanelMotion.h"
#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pl {
namespace {

TEST(PanelMotionTest, APanelPopsInFromSmallerPastItsSizeAndSettles) {
    support::GameFixture game;
    auto scene = game.engine().runScene();
    auto panel = engine::Node::create();
    panel->setScale(2);
    motion::popIn(*panel);
    EXPECT_LT(panel->scale(), 2) << "the first frame shows it smaller";
    scene->addChild(panel);
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        game.step();
        largest = std::max(largest, panel->scale());
    }
    EXPECT_GT(largest, 2) << "it overshoots a touch";
    EXPECT_FLOAT_EQ(panel->scale(), 2);
}

TEST(PanelMotionTest, ANumberCountsUpAndKeepsItsLeftEdge) {
    support::GameFixture game;
    auto scene = game.engine().runScene();
    auto label = engine::Label::createWithTTF("1", kGameFont, 10);
    ASSERT_NE(label, nullptr);
    label->setPosition({100, 50});
    const float left = label->boundingBox().minX();
    motion::countUp(*label, 0, 1250, 0.2f, 0.5f, "+ ");
    EXPECT_EQ(label->string(), "+ 0");
    scene->addChild(label);
    game.advance(0.45);
    const int halfway = std::stoi(label->string().substr(2));
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1250);
    game.advance(0.5);
    EXPECT_EQ(label->string(), "+ 1250");
    EXPECT_NEAR(label->boundingBox().minX(), left, 0.01);
}

}  // namespace
}  // namespace pl
