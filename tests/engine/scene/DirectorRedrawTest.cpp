#include "engine/nodes/MenuItem.h"
#include "engine/nodes/PolygonNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/DelayTime.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <string>

namespace engine {
namespace {

// The window draws a frame only when something visible changed since the last one; a change
// that is not noticed leaves a stale picture on the screen.
class DirectorRedrawTest : public testing::Test {
public:  // the table of changes below reaches in
    // Building the tree is itself a visible change, so the closing step draws it away; without
    // that step the requests seen later could stem from this setup.
    DirectorRedrawTest() {
        scene_->addChild(node_);
        scene_->addChild(sibling_);
        node_->addChild(child_);
        scene_->addChild(polygon_);
        scene_->addChild(item_);
        engine_.step();
    }

    // director_ and scene_ are initialised from engine_, so it has to stay the first member.
    support::HeadlessEngine engine_;
    Director& director_ = engine_.director();
    std::shared_ptr<Scene> scene_ = engine_.runScene();
    std::shared_ptr<Node> node_ = Node::create();
    std::shared_ptr<Node> sibling_ = Node::create();
    std::shared_ptr<Node> child_ = Node::create();
    std::shared_ptr<PolygonNode> polygon_ = PolygonNode::create();
    std::shared_ptr<MenuItem> item_ = std::make_shared<MenuItem>();
};

TEST_F(DirectorRedrawTest, ADrawnFrameClearsTheRequestAndAQuietFrameLeavesItClear) {
    EXPECT_FALSE(director_.redrawRequested());
    // An action is running during these steps, so the mere presence of one must not count as a
    // visible change.
    node_->runAction(DelayTime::create(5));
    engine_.step(10);
    EXPECT_FALSE(director_.redrawRequested()) << "waiting changes nothing on screen";
}

TEST_F(DirectorRedrawTest, EveryVisibleChangeAsksForAFrame) {
    struct Change {
        const char* name;
        // Takes the fixture as an argument, so the table can be written before any change is
        // applied and each row can pick the node it needs.
        std::function<void(DirectorRedrawTest&)> apply;
    };
    const std::array<Vec2, 3> triangle{Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}};
    // The rows share one scene and their effects add up, so their order matters. Rows after
    // visible act on a node that is already hidden and must still ask for a frame. The node added
    // by the row child added is what children removed finds later, as child_ has gone by then. The
    // last row uses the director alone, so it doesn't depend on which scene the row before it left
    // on show.
    const Change changes[] = {
        {"position",
         [](auto& t) {
             t.node_->setPosition({3, 4});
         }},
        {"anchor",
         [](auto& t) {
             t.node_->setAnchorPoint({0.5f, 0.5f});
         }},
        {"content size",
         [](auto& t) {
             t.node_->setContentSize({10, 10});
         }},
        {"ignore anchor", [](auto& t) { t.node_->setIgnoreAnchorPointForPosition(true); }},
        {"rotation", [](auto& t) { t.node_->setRotation(30); }},
        {"scale", [](auto& t) { t.node_->setScale(2); }},
        {"scale x", [](auto& t) { t.node_->setScaleX(2); }},
        {"scale y", [](auto& t) { t.node_->setScaleY(2); }},
        {"visible", [](auto& t) { t.node_->setVisible(false); }},
        {"opacity", [](auto& t) { t.node_->setOpacity(10); }},
        {"colour",
         [](auto& t) {
             t.node_->setColor({1, 2, 3});
         }},
        {"z order", [](auto& t) { t.sibling_->setLocalZOrder(-1); }},
        {"child added", [](auto& t) { t.node_->addChild(Node::create()); }},
        {"child removed", [](auto& t) { t.child_->removeFromParent(); }},
        {"children removed", [](auto& t) { t.node_->removeAllChildren(); }},
        {"polygon drawn",
         [&triangle](auto& t) {
             t.polygon_->drawPolygon(triangle, {1, 0, 0, 1}, 0, {});
         }},
        {"polygons cleared", [](auto& t) { t.polygon_->clear(); }},
        {"item selected", [](auto& t) { t.item_->selected(); }},
        {"item disabled", [](auto& t) { t.item_->setEnabled(false); }},
        {"scene pushed", [](auto& t) { t.director_.pushScene(Scene::create()); }},
        {"clear colour",
         [](auto& t) {
             t.director_.setClearColor({9, 9, 9, 255});
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Draws away the request of the previous row; the assertion that follows makes sure that a
        // request seen below comes from this row.
        engine_.step();
        ASSERT_FALSE(director_.redrawRequested());
        change.apply(*this);
        // Runs an update of zero seconds, which gives a waiting change such as the pushed scene
        // its turn before the request is read.
        director_.updateFrame(0);
        EXPECT_TRUE(director_.redrawRequested());
    }
}

TEST_F(DirectorRedrawTest, AWaitingSceneChangeIsDueAtOnce) {
    // With nothing scheduled the wait is infinite, so a loop may sleep until something happens. A
    // waiting scene change has to cut that to 0, or it would not show until some other event.
    EXPECT_EQ(director_.secondsUntilNextUpdate(), std::numeric_limits<double>::infinity());
    director_.pushScene(Scene::create());
    EXPECT_EQ(director_.secondsUntilNextUpdate(), 0);
    // Lets the push take effect first, so that the 0 read after popScene comes from the pop.
    engine_.step();
    director_.popScene();
    EXPECT_EQ(director_.secondsUntilNextUpdate(), 0);
}

TEST_F(DirectorRedrawTest, AHoldOnTouchesIsDueWhenItEnds) {
    engine_.step();
    director_.holdTouches(0.5);
    EXPECT_DOUBLE_EQ(director_.secondsUntilNextUpdate(), 0.5)
        << "a loop asleep meanwhile wakes once to let the next touch in";
    engine_.advance(0.6);
    EXPECT_EQ(director_.secondsUntilNextUpdate(), std::numeric_limits<double>::infinity());
}

TEST_F(DirectorRedrawTest, ComingBackFromTheBackgroundRedraws) {
    // No node changes between the two calls, so the request must come from the restart itself.
    director_.stopAnimation();
    director_.startAnimation();
    EXPECT_TRUE(director_.redrawRequested());
    EXPECT_EQ(director_.secondsUntilNextUpdate(), 0) << "the first frame back is due at once";
}

}  // namespace
}  // namespace engine
