/*
 * Drives a scroll view with simulated touches and frames on a headless engine, then checks its
 * offset, its clip and the taps that reach a button inside it. World y grows upwards, so a finger
 * moving up raises the content and increases the offset, which runs from 0 at the top of the
 * content to 400 at the bottom. Touches change the offset directly, while glides and spring-backs
 * need frames, which step() and advance() supply. The button fixture builds on the plain one and
 * shares its engine, scene and view.
 */
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ScrollView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/FakeRenderDevice.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

using engine::ScrollView;
using engine::Size;
using engine::Vec2;

// A 200 x 100 view at (100, 50) onto 500 points of content: 400 points to scroll.
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        scene_ = engine_.runScene();
        view_ = ScrollView::create({200, 100});
        view_->setInnerContainerSize({200, 500});
        view_->setPosition({100, 50});
        scene_->addChild(view_);
    }

    // Drags by `travel` in steps of `perFrame` points, one frame each, and lets go.
    void drag(float travel, float perFrame, Vec2 from = {200, 100}) {
        // The number of moves is travel divided by perFrame, rounded up, so drag(60, 10) makes six
        // moves and lifts at y 160. Both arguments need the same sign, since the loop compares
        // magnitudes only, and perFrame must not be zero or the loop would not end.
        engine_.touchDown(0, from);
        Vec2 at = from;
        for (float done = 0; std::fabs(done) < std::fabs(travel); done += perFrame) {
            at.y += perFrame;
            engine_.touchMove(0, at);
            // A frame passes between moves so that the drag has a speed, which the glide after
            // release depends on.
            engine_.step();
        }
        engine_.touchUp(0, at);
    }

    // The container's origin is its bottom edge, so its top in view coordinates is position plus
    // height. At offset 0 that is -400 + 500 = 100, the height of the view, and each point
    // scrolled adds one.
    float containerTop() const {
        return view_->innerContainer().position().y + view_->innerContainerSize().height;
    }

    // Declared first and so destroyed last: the view and scene pointers are let go while the
    // engine still exists.
    support::HeadlessEngine engine_;
    std::shared_ptr<engine::Scene> scene_;
    std::shared_ptr<ScrollView> view_;
};

TEST_F(ScrollViewTest, StartsWithTheTopOfTheContentAtTheTopOfTheView) {
    EXPECT_EQ(view_->contentSize(), Size(200, 100));
    EXPECT_EQ(view_->innerContainerSize(), Size(200, 500));
    EXPECT_EQ(view_->scrollOffset(), 0);
    EXPECT_EQ(view_->maxScrollOffset(), 400);
    EXPECT_EQ(containerTop(), 100);

    // A container smaller than the view is enlarged to the view's size on both axes, so 50 x 40
    // becomes 200 x 100 and the range is 0 rather than negative.
    view_->setInnerContainerSize({50, 40});
    EXPECT_EQ(view_->innerContainerSize(), Size(200, 100));
    EXPECT_EQ(view_->maxScrollOffset(), 0);
}

TEST_F(ScrollViewTest, ContentAddedToTheViewGoesIntoTheContainer) {
    auto cell = engine::Node::create();
    view_->addChild(cell);
    EXPECT_EQ(cell->parent(), &view_->innerContainer());
    view_->removeAllChildren();
    EXPECT_TRUE(view_->innerContainer().children().empty());
    // Removing all children empties the container but keeps the container itself, the view's one
    // real child.
    EXPECT_EQ(view_->children().size(), 1u);
}

TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFinger) {
    engine_.touchDown(0, {200, 100});
    engine_.touchMove(0, {210, 130});
    EXPECT_TRUE(view_->isDragging());
    // Only the vertical part of the move counts: 130 - 100 = 30, and the 10 points sideways are
    // ignored.
    EXPECT_FLOAT_EQ(view_->scrollOffset(), 30);
    EXPECT_FLOAT_EQ(containerTop(), 130);
    engine_.touchMove(0, {210, 120});
    EXPECT_FLOAT_EQ(view_->scrollOffset(), 20);
    engine_.touchUp(0, {210, 120});
    EXPECT_FALSE(view_->isDragging());
}

TEST_F(ScrollViewTest, TouchesThatBeginOutsideTheViewDoNotScroll) {
    // The view covers x 100 to 300 and y 50 to 150, so these starts lie one point left of it, one
    // point above it, and outside on both axes.
    for (const Vec2 start : {Vec2{99, 100}, Vec2{200, 151}, Vec2{50, 10}}) {
        SCOPED_TRACE(start.x);
        engine_.touchDown(0, start);
        engine_.touchMove(0, start + Vec2{0, 40});
        engine_.touchUp(0, start + Vec2{0, 40});
        EXPECT_EQ(view_->scrollOffset(), 0);
    }
}

TEST_F(ScrollViewTest, ReleasedContentGlidesOnAndSlowsToAStop) {
    drag(60, 10);
    const float released = view_->scrollOffset();
    EXPECT_FLOAT_EQ(released, 60);
    engine_.step();
    const float afterOneFrame = view_->scrollOffset() - released;
    // The finger moved 10 points a frame, so a glide that carries on at about that speed covers
    // more than 5 in the first frame.
    EXPECT_GT(afterOneFrame, 5);
    engine_.advance(0.5);
    const float halfSecondLater = view_->scrollOffset();
    EXPECT_GT(halfSecondLater, released + afterOneFrame);
    engine_.advance(5);
    EXPECT_FALSE(view_->isMoving());
    EXPECT_GT(view_->scrollOffset(), halfSecondLater);
    EXPECT_LE(view_->scrollOffset(), view_->maxScrollOffset());
}

TEST_F(ScrollViewTest, PulledPastAnEndSpringsBack) {
    struct Case {
        const char* name;
        float startOffset;
        float travel;
        float expected;
    };
    const Case cases[] = {
        {"past the top", 0, -60, 0},
        {"past the bottom", 400, 80, 400},
        {"flung past the bottom", 350, 200, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Jumping sets a known start for each case, whatever offset the one before it ended on.
        view_->jumpToOffset(c.startOffset);
        engine_.touchDown(0, {200, 100});
        // The travel is split over two frames so that the finger still has speed when it lifts. In
        // the first case it goes from y 100 to 70 to 40, below the view's bottom edge at 50, and
        // the drag carries on there.
        engine_.touchMove(0, {200, 100 + c.travel / 2});
        engine_.step();
        engine_.touchMove(0, {200, 100 + c.travel});
        engine_.step();
        engine_.touchUp(0, {200, 100 + c.travel});
        // Past an end the content follows the finger at half speed.
        if (c.startOffset == c.expected) {
            // Holds for the first two cases, which start at an end: -60 of travel gives an offset
            // of -30, and 80 gives 440. The fling covers 50 points at full speed before it reaches
            // the end, so this sum does not fit it.
            EXPECT_NEAR(view_->scrollOffset(), c.startOffset + c.travel / 2, 1e-3);
        }
        engine_.advance(2);
        EXPECT_FALSE(view_->isMoving());
        EXPECT_FLOAT_EQ(view_->scrollOffset(), c.expected);
    }
}

TEST_F(ScrollViewTest, WithoutBounceTheContentStopsAtTheEnds) {
    view_->setBounceEnabled(false);
    drag(-60, -10);
    EXPECT_EQ(view_->scrollOffset(), 0);
    view_->jumpToOffset(390);
    // Only 10 points are left for 100 of travel. The second that follows shows that the glide
    // after release does not pass the end either.
    drag(100, 20);
    engine_.advance(1);
    EXPECT_EQ(view_->scrollOffset(), 400);
}

TEST_F(ScrollViewTest, ContentIsClippedToTheView) {
    view_->addChild(engine::LayerColor::create({255, 0, 0, 255}, 200, 500));
    scene_->addChild(engine::LayerColor::create({0, 0, 255, 255}, 10, 10));
    engine_.step();
    const auto& clips = engine_.fakeDevice()->lastFrameClips();
    ASSERT_EQ(clips.size(), 1u);
    // The view's 200 x 100 points at (100, 50), three frame pixels a point.
    const Vec2 topLeft = engine_.framePixel({100, 150});
    EXPECT_NEAR(clips[0].origin.x, topLeft.x, 1e-3);
    EXPECT_NEAR(clips[0].origin.y, topLeft.y, 1e-3);
    EXPECT_NEAR(clips[0].size.width, 600, 1e-3);
    EXPECT_NEAR(clips[0].size.height, 300, 1e-3);
    const auto& calls = engine_.fakeDevice()->lastFrame();
    ASSERT_EQ(calls.size(), 2u);
    // The layer inside the view is drawn under its clip. The one added to the scene afterwards is
    // not, which shows that the clip is popped again.
    EXPECT_EQ(calls[0].clipDepth, 1);
    EXPECT_EQ(calls[1].clipDepth, 0);
}

// A 40 x 20 button whose centre sits 50 points below the top of the content: at (200, 100) in
// the world while the view is scrolled to the top.
class ScrollViewButtonTest : public ScrollViewTest {
protected:
    ScrollViewButtonTest() : button_(std::make_shared<engine::MenuItem>()) {
        button_->setContentSize({40, 20});
        // Container coordinates: with the container at y -400 in a view at y 50, the centre is at
        // 50 - 400 + 450 = 100 in the world.
        button_->setPosition({100, 450});
        button_->setCallback([this](engine::MenuItem&) { ++fired_; });
        auto menu = engine::Menu::create(button_);
        menu->setPosition({0, 0});
        view_->addChild(std::move(menu));
    }

    std::shared_ptr<engine::MenuItem> button_;
    int fired_ = 0;
};

TEST_F(ScrollViewButtonTest, OnlyTheShownPartOfAButtonTakesTaps) {
    struct Case {
        const char* name;
        float offset;
        Vec2 tap;
        int fired;
    };
    // Offset 45 puts the centre at y 145 and the button at 135 to 155. The view ends at 150, so a
    // tap at 147 hits and one at 153 misses, though both are within the button.
    const Case cases[] = {
        {"shown", 0, {200, 100}, 1},
        {"scrolled out above the window", 100, {200, 200}, 0},
        {"half out, on the shown half", 45, {200, 147}, 1},
        {"half out, on the hidden half", 45, {200, 153}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_->jumpToOffset(c.offset);
        engine_.step();
        fired_ = 0;
        engine_.tap(c.tap);
        EXPECT_EQ(fired_, c.fired);
    }
}

TEST_F(ScrollViewButtonTest, ADragThatBeginsOnAButtonScrollsAndDoesNotPressIt) {
    engine_.touchDown(0, {200, 100});
    EXPECT_TRUE(button_->isSelected());
    // A finger wandering a few points is still a tap.
    engine_.touchMove(0, {203, 105});
    EXPECT_TRUE(button_->isSelected());
    EXPECT_EQ(view_->scrollOffset(), 0);
    // Further, it is a scroll, and the content catches up with the finger.
    engine_.touchMove(0, {203, 112});
    EXPECT_FALSE(button_->isSelected());
    EXPECT_FLOAT_EQ(view_->scrollOffset(), 12);
    // The finger returns to where it began and lifts over the button, yet nothing fires: once a
    // touch has become a scroll it does not turn back into a tap.
    engine_.touchMove(0, {203, 100});
    EXPECT_FLOAT_EQ(view_->scrollOffset(), 0);
    engine_.touchUp(0, {200, 100});
    EXPECT_EQ(fired_, 0);

    engine_.touchDown(0, {200, 100});
    engine_.touchMove(0, {203, 105});
    engine_.touchUp(0, {203, 105});
    EXPECT_EQ(fired_, 1);
    EXPECT_EQ(view_->scrollOffset(), 0);
}

}  // namespace
