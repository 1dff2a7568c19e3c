/*
 * Sends touches through a headless engine and checks which listeners hear them and in what order.
 * The fixture's listeners write words such as "paw.began" into one shared log; a test puts nodes
 * on the running scene, moves fingers by their ids and compares the log as a single string. The
 * later tests change the node tree or cancel claims from inside a handler, while the dispatcher is
 * still at work on that touch.
 */
#include "engine/input/TouchDispatcher.h"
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

// How a logging listener answers: claims is what it returns for a touch inside its node, and
// swallows is copied to swallowTouches. The case table fills these by position, so {true, false}
// depends on this order.
struct PawOptions {
    bool claims = true;
    bool swallows = false;
};

class TouchDispatch : public ::testing::Test {
protected:
    TouchDispatch() : scene_(engine_.runScene()) {}

    // A 100 x 100 node at `origin` whose listener claims touches inside it (when told to) and
    // writes every event into the log.
    std::shared_ptr<Node> paw(const std::string& name, Vec2 origin, PawOptions options = {}) {
        auto node = Node::create();
        node->setContentSize({100, 100});
        node->setPosition(origin);
        listen(*node, name, options);
        return node;
    }
    // Adds a logging listener to any node and returns it, so that a test can alter it afterwards.
    // The began handler refers to the node without owning it; a shared pointer there would keep a
    // removed node alive, and the test that expects it to expire would fail.
    std::shared_ptr<TouchListener> listen(Node& node, const std::string& name,
                                          PawOptions options = {}) {
        auto listener = TouchListener::create();
        listener->swallowTouches = options.swallows;
        listener->onBegan = [this, name, options, &node](const Touch& t) {
            // Logged before the decision, so the log shows each listener that was asked, including
            // those that decline or are missed.
            log_.push_back(name + ".began");
            const Vec2 local = node.convertToNodeSpace(t.location);
            const Size size = node.contentSize();
            // A node of zero width counts as hit anywhere, which lets a bare node or a scene carry
            // a listener. Otherwise the touch is tested in the node's own space, where its
            // rectangle starts at (0, 0).
            const bool inside = size.width == 0 || Rect({}, size).containsPoint(local);
            return options.claims && inside;
        };
        listener->onMoved = [this, name](const Touch&) { log_.push_back(name + ".moved"); };
        listener->onEnded = [this, name](const Touch&) { log_.push_back(name + ".ended"); };
        listener->onCancelled = [this, name](const Touch&) { log_.push_back(name + ".cancelled"); };
        node.addTouchListener(listener);
        return listener;
    }
    // Empties the log as it reads it, so that a second check in the same test sees only what
    // happened since.
    std::string takeLog() {
        std::string all = support::joined(log_);
        log_.clear();
        return all;
    }

    // The order of these members matters. The scene comes from the engine, so the engine is built
    // first; the log is destroyed last, after the engine and scene whose listeners write to it.
    std::vector<std::string> log_;
    support::HeadlessEngine engine_;
    std::shared_ptr<Scene> scene_;
};

TEST_F(TouchDispatch, ListenersAreAskedInReverseDrawingOrder) {
    // Everyone declines, so the touch travels past all the listeners and no moved or ended entries
    // follow.
    const PawOptions declines{.claims = false};
    // Among equal orders the later child is drawn on top, so b is asked before a. A negative order
    // draws a child beneath its own parent, which puts c after the scene and d-below after d.
    scene_->addChild(paw("a", {0, 0}, declines), 0);
    scene_->addChild(paw("b", {0, 0}, declines), 0);
    scene_->addChild(paw("c", {0, 0}, declines), -1);
    auto d = paw("d", {0, 0}, declines);
    d->addChild(paw("d-below", {0, 0}, declines), -1);
    d->addChild(paw("d-above", {0, 0}, declines), 0);
    scene_->addChild(std::move(d), 1);
    listen(*scene_, "scene", declines);

    engine_.tap(50, 50);
    // Drawn: c, scene, a, b, d-below, d, d-above.
    EXPECT_EQ(takeLog(), "d-above.began d.began d-below.began b.began a.began scene.began c.began");
}

struct ClaimCase {
    const char* name;
    PawOptions top;
    PawOptions bottom;
    const char* expected;
};

// Swallowing counts only together with a claim: a top paw that declines with swallows set still
// lets the bottom one be asked. It also works only downwards, so a bottom paw that swallows takes
// nothing from the top paw that claimed before it.
TEST_F(TouchDispatch, ClaimersBeforeTheFirstSwallowingOneGetTheTouch) {
    const ClaimCase cases[] = {
        {"both share",
         {true, false},
         {true, false},
         "top.began bottom.began top.moved bottom.moved top.ended bottom.ended"},
        {"the top swallows", {true, true}, {true, false}, "top.began top.moved top.ended"},
        {"the top declines",
         {false, true},
         {true, false},
         "top.began bottom.began bottom.moved bottom.ended"},
        {"the bottom swallows after sharing",
         {true, false},
         {true, true},
         "top.began bottom.began top.moved bottom.moved top.ended bottom.ended"},
        {"nobody claims", {false, false}, {false, false}, "top.began bottom.began"},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The paws of the previous case would otherwise be asked as well.
        scene_->removeAllChildren();
        // Added first, so it is drawn beneath the top paw and asked after it.
        scene_->addChild(paw("bottom", {0, 0}, c.bottom));
        scene_->addChild(paw("top", {0, 0}, c.top));
        engine_.touchDown(1, {50, 50});
        engine_.touchMove(1, {60, 60});
        engine_.touchUp(1, {60, 60});
        EXPECT_EQ(takeLog(), c.expected);
    }
}

TEST_F(TouchDispatch, AClaimerKeepsTheTouchWhereverItGoes) {
    scene_->addChild(paw("paw", {200, 100}));
    scene_->addChild(paw("other", {300, 100}));
    // The touch starts inside paw, which spans x 200 to 300. The other paw was added later and is
    // asked first, but declines, as the touch is 50 points left of it. The move to x = 350 enters
    // the other paw and still goes to paw.
    engine_.touchDown(1, {250, 150});
    engine_.touchMove(1, {350, 150});
    engine_.touchMove(1, {0, 0});
    engine_.touchUp(1, {0, 0});
    EXPECT_EQ(takeLog(), "other.began paw.began paw.moved paw.moved paw.ended");

    engine_.touchMove(1, {250, 150});
    engine_.touchUp(1, {250, 150});
    EXPECT_EQ(takeLog(), "") << "an ended touch is forgotten";
}

TEST_F(TouchDispatch, TouchesArriveInDesignPoints) {
    auto node = Node::create();
    std::vector<Touch> seen;
    auto listener = TouchListener::create();
    listener->onBegan = [&seen](const Touch& t) {
        seen.push_back(t);
        return true;
    };
    listener->onMoved = [&seen](const Touch& t) { seen.push_back(t); };
    listener->onEnded = [&seen](const Touch& t) { seen.push_back(t); };
    node->addTouchListener(listener);
    scene_->addChild(node);

    engine_.touchDown(3, {200, 100});
    engine_.touchMove(3, {210, 120});
    engine_.touchUp(3, {220, 140});
    ASSERT_EQ(seen.size(), 3u);
    // The start location stays at the first point in all three events, while the previous location
    // follows one event behind: the last event's is 210, where the move ended.
    for (const Touch& t : seen) {
        EXPECT_EQ(t.id, 3);
        EXPECT_NEAR(t.startLocation.x, 200, 1e-3);
        EXPECT_NEAR(t.startLocation.y, 100, 1e-3);
    }
    EXPECT_NEAR(seen[1].location.x, 210, 1e-3);
    EXPECT_NEAR(seen[1].location.y, 120, 1e-3);
    EXPECT_NEAR(seen[2].previousLocation.x, 210, 1e-3);
    EXPECT_NEAR(seen[2].location.y, 140, 1e-3);
}

TEST_F(TouchDispatch, NodesOffStageHiddenDisabledOrCoveredGetNothing) {
    // Held by this variable alone and never added to the scene.
    auto detached = paw("detached", {0, 0});
    // The paw inside is itself visible; hiding its parent is enough to keep touches from it.
    auto hiddenParent = Node::create();
    hiddenParent->addChild(paw("hidden", {0, 0}));
    hiddenParent->setVisible(false);
    scene_->addChild(hiddenParent);
    auto disabledPaw = Node::create();
    listen(*disabledPaw, "disabled")->enabled = false;
    scene_->addChild(disabledPaw);
    // The scene's own listener is asked after its children, so an entry from any of them would
    // show up before this one.
    listen(*scene_, "covered");

    engine_.tap(50, 50);
    EXPECT_EQ(takeLog(), "covered.began covered.ended");

    auto top = Scene::create();
    top->addChild(paw("top", {0, 0}));
    engine_.director().pushScene(top);
    // The pushed scene is given one step to take the stage before the tap. The first scene's
    // listener, which claimed the previous tap, then hears nothing.
    engine_.step();
    engine_.tap(50, 50);
    EXPECT_EQ(takeLog(), "top.began top.ended");
}

TEST_F(TouchDispatch, FingersAreIndependent) {
    scene_->addChild(paw("left", {0, 0}));
    scene_->addChild(paw("right", {300, 0}));
    engine_.touchDown(1, {50, 50});
    engine_.touchDown(2, {350, 50});
    engine_.touchMove(1, {60, 50});
    engine_.touchMove(2, {340, 50});
    engine_.touchUp(2, {340, 50});
    // One finger is lifted and the other cancelled, and each ending reaches only the paw that
    // claimed that finger.
    engine_.touchCancel(1, {60, 50});
    // Both are asked each time (the right one is drawn on top); each claims its own finger.
    EXPECT_EQ(takeLog(),
              "right.began left.began right.began left.began "
              "left.moved right.moved right.ended left.cancelled");
}

TEST_F(TouchDispatch, ANodeRemovedMidTouchGetsNoMore) {
    auto node = paw("paw", {0, 0});
    scene_->addChild(node);
    engine_.touchDown(1, {50, 50});
    // The local pointer keeps the node alive, so the silence that follows comes from its leaving
    // the scene and not from its destruction.
    node->removeFromParent();
    engine_.touchMove(1, {60, 60});
    engine_.touchUp(1, {60, 60});
    EXPECT_EQ(takeLog(), "paw.began");
}

TEST_F(TouchDispatch, ANodeMayRemoveItselfFromItsOwnHandlers) {
    for (const bool inBegan : {true, false}) {
        SCOPED_TRACE(inBegan ? "when the touch begins" : "when it ends");
        auto node = paw("paw", {0, 0});
        // Watches the node without owning it, to tell whether it survives its handler and is
        // released afterwards.
        std::weak_ptr<Node> alive = node;
        auto listener = node->touchListeners().front();
        const auto claim = listener->onBegan;
        bool usableInside = false;
        if (inBegan) {
            // Removes the node first and only then runs the original handler, which still reads
            // the node's size and position. The raw pointer avoids a shared one that would keep
            // the node alive by itself.
            listener->onBegan = [&, claim, raw = node.get()](const Touch& t) {
                raw->removeFromParent();
                usableInside = !alive.expired() && raw->contentSize() == Size(100, 100);
                return claim(t);
            };
        } else {
            listener->onEnded = [&, raw = node.get()](const Touch&) {
                log_.push_back("paw.ended");
                raw->removeFromParent();
                raw->setPosition({1, 1});
                usableInside = !alive.expired();
            };
        }
        // Moved, so that the test keeps no owning pointer. After removeFromParent() in a handler,
        // the node lives on only if the dispatcher holds it until the handler returns.
        scene_->addChild(std::move(node));
        engine_.touchDown(1, {50, 50});
        engine_.touchMove(1, {60, 60});
        engine_.touchUp(1, {60, 60});
        EXPECT_TRUE(usableInside);
        EXPECT_TRUE(alive.expired());
        // A node that removes itself in its began handler hears nothing further, though that
        // handler goes on to return the original answer. One that removes itself at the end has
        // had the whole touch.
        EXPECT_EQ(takeLog(), inBegan ? "paw.began" : "paw.began paw.moved paw.ended");
    }
}

TEST_F(TouchDispatch, AHandlerRemovingTheNodeBelowStopsItBeingAsked) {
    auto below = paw("below", {0, 0});
    auto above = paw("above", {0, 0});
    Node* belowRaw = below.get();
    // Returns false, so the touch would pass on to the paw below; only the removal keeps that paw
    // from being asked. The test holds no pointer that owns it by then, as it was moved into the
    // scene.
    above->touchListeners().front()->onBegan = [this, belowRaw](const Touch&) {
        log_.push_back("above.began");
        belowRaw->removeFromParent();
        return false;
    };
    scene_->addChild(std::move(below));
    scene_->addChild(std::move(above));
    engine_.tap(50, 50);
    EXPECT_EQ(takeLog(), "above.began");
}

TEST_F(TouchDispatch, ATouchBegunAgainCancelsTheOldOne) {
    scene_->addChild(paw("paw", {0, 0}));
    engine_.touchDown(1, {50, 50});
    // The same finger goes down again without having been lifted. The old claim is cancelled
    // before the paw is asked about the new touch.
    engine_.touchDown(1, {60, 60});
    engine_.touchUp(1, {60, 60});
    EXPECT_EQ(takeLog(), "paw.began paw.cancelled paw.began paw.ended");
    // A claim left over from the first touch would still be counted here.
    EXPECT_EQ(engine_.director().touchDispatcher().activeTouchCount(), 0u);
}

// A scroll view's way of working: asked before its content, it takes a touch away from the
// content once it decides the touch is its own; listeners outside it keep theirs.
TEST_F(TouchDispatch, AListenerAskedBeforeDescendantsCanTakeTheTouchFromThem) {
    auto window = paw("window", {0, 0});
    // Taken before the window is moved into the scene, which then keeps it alive for the handler
    // that uses this reference.
    Node& windowRef = *window;
    auto first = listen(*window, "window-first");
    // Puts this listener ahead of the label and button. The window's ordinary listener keeps its
    // usual place after them, as the began entries show.
    first->askedBeforeDescendants = true;
    first->onMoved = [this, &windowRef](const Touch& t) {
        log_.push_back("window-first.moved");
        // Cancels the claims of nodes below the window for this finger only. The window's own two
        // listeners and the scene's keep theirs.
        engine_.director().touchDispatcher().cancelClaimsWithin(t.id, windowRef);
    };
    auto button = paw("button", {0, 0});
    button->addChild(paw("label", {0, 0}));
    window->addChild(std::move(button));
    scene_->addChild(std::move(window));
    listen(*scene_, "scene");

    engine_.touchDown(0, {50, 50});
    EXPECT_EQ(takeLog(), "window-first.began label.began button.began window.began scene.began");
    // Claimers hear a move in the order they claimed, so window-first acts before the label and
    // button have been told. Those two get a cancelled entry in place of this move, and nothing
    // when the finger is lifted.
    engine_.touchMove(0, {50, 60});
    EXPECT_EQ(takeLog(),
              "window-first.moved label.cancelled button.cancelled window.moved scene.moved");
    engine_.touchUp(0, {50, 60});
    EXPECT_EQ(takeLog(), "window-first.ended window.ended scene.ended");
}

}  // namespace
}  // namespace engine
