#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/PolygonNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "game/support/GameFixture.h"
#include "platform/SettingsStore.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <memory>

namespace pl {
namespace {

// Counts the touches that reach the scene beneath the overlays.
std::shared_ptr<engine::Node> addTouchCounter(engine::Scene& scene, int& began) {
    auto counter = engine::Node::create();
    auto listener = engine::TouchListener::create();
    // The count is captured by reference, so the caller's integer has to outlive the last touch
    // sent to the scene. Returning true claims the touch for this node.
    listener->onBegan = [&began](const engine::Touch&) {
        ++began;
        return true;
    };
    counter->addTouchListener(std::move(listener));
    scene.addChild(counter);
    return counter;
}

// The helper returns a value, so it uses EXPECT_TRUE: gtest's ASSERT macros work only in functions
// that return void.
std::shared_ptr<PLHomeGuideView> makeGuide(std::string_view key) {
    auto guide = PLHomeGuideView::create();
    EXPECT_TRUE(guide->initWithText(key));
    return guide;
}

// Only the scene keeps the overlay, as in the game.
std::weak_ptr<PLHomeGuideView> addGuide(engine::Scene& scene, std::string_view key) {
    auto guide = makeGuide(key);
    scene.addChild(guide, kOverlayZ);
    // The local shared pointer ends here. A test that kept a strong one would never see the weak
    // pointer expire.
    return guide;
}

// The tests tell the parts of an overlay apart by z order: 100 is the text, 90 the finger picture
// and 1 the shade. The pointer is borrowed from the parent, and null means that no child has that
// z.
engine::Node* childAtZ(engine::Node& parent, int z) {
    for (const auto& child : parent.children()) {
        if (child->localZOrder() == z) return child.get();
    }
    return nullptr;
}

class PLHomeGuideViewTest : public testing::Test {
protected:
    // The order of these members matters: they are initialised from top to bottom, and the scene
    // is taken from the game, which must therefore come first.
    support::GameFixture game;
    std::shared_ptr<engine::Scene> scene = game.engine().runScene();
    VisibleArea area = VisibleArea::current();
};

TEST_F(PLHomeGuideViewTest, CoversTheVisibleRectangleWithTextPictureAndShade) {
    auto guide = PLHomeGuideView::create();
    // The first point places the text and the second the finger. Both count from the corner of the
    // overlay, which itself sits at the origin of the visible area.
    ASSERT_TRUE(guide->initWithText("catchGuideText", {40, 50}, {60, 70}));
    EXPECT_EQ(guide->contentSize(), area.size());
    EXPECT_EQ(guide->boundingBox(), engine::Rect(area.origin(), area.size()));

    auto* label = dynamic_cast<engine::Label*>(childAtZ(*guide, 100));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), textForKey("catchGuideText"));
    EXPECT_EQ(label->style().font, kGameFont);
    EXPECT_EQ(label->style().size, 10);
    EXPECT_EQ(label->style().hAlignment, engine::TextHAlignment::Left);
    EXPECT_EQ(label->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(label->position(), (engine::Vec2{40, 50}));

    auto* finger = dynamic_cast<engine::Sprite*>(childAtZ(*guide, 90));
    ASSERT_NE(finger, nullptr);
    EXPECT_EQ(finger->pictureName(), "homepage/homepage_guidefinger.png");
    EXPECT_EQ(finger->contentSize(), (engine::Size{30, 30}));
    EXPECT_EQ(finger->position(), (engine::Vec2{60, 70}));

    auto* shade = dynamic_cast<engine::PolygonNode*>(childAtZ(*guide, 1));
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->polygonCount(), 1u);
}

TEST_F(PLHomeGuideViewTest, AFirstVisitGuideIsMadeOnceAndRemembered) {
    ASSERT_FALSE(game.settings().getBool(keys::kGiftSceneUsed));
    // The setting is written when the overlay is made, not when it is closed: the result is
    // dropped at once here and the second call still gives null. Each key is remembered on its
    // own, so the cat book's guide is still made.
    EXPECT_NE(PLHomeGuideView::createOnFirstVisit(keys::kGiftSceneUsed), nullptr);
    EXPECT_TRUE(game.settings().getBool(keys::kGiftSceneUsed));
    EXPECT_EQ(PLHomeGuideView::createOnFirstVisit(keys::kGiftSceneUsed), nullptr);
    EXPECT_NE(PLHomeGuideView::createOnFirstVisit(keys::kCatBookUsed), nullptr);
}

TEST_F(PLHomeGuideViewTest, ShortFormCentresTheTextAndHidesTheFingerAboveTheScreen) {
    auto guide = makeGuide("catchGuideText");
    EXPECT_EQ(childAtZ(*guide, 100)->position(), (engine::Vec2{area.w / 2, area.h / 2}));
    // Without a point of its own the finger is still created, but 100 points above the top edge.
    EXPECT_EQ(childAtZ(*guide, 90)->position(), (engine::Vec2{0, area.h + 100}));
}

TEST_F(PLHomeGuideViewTest, AMissingPictureIsLeftOutAndTheOverlayStillCloses) {
    auto guide = PLHomeGuideView::create();
    // Neither the unknown key nor the missing file makes the set-up fail. The text becomes empty
    // and the picture has no node, while the shade is there as usual.
    ASSERT_TRUE(guide->initWithText("noSuchKey", {10, 10}, "homepage/no_such.png", {0, 0}));
    EXPECT_EQ(childAtZ(*guide, 90), nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(childAtZ(*guide, 100))->string(), "");
    ASSERT_NE(childAtZ(*guide, 1), nullptr);
    scene->addChild(guide, kOverlayZ);
    game.tap(area.ox + 5, area.oy + 5);
    // This test holds a strong pointer, so closing shows as a missing parent instead of an expired
    // pointer.
    EXPECT_EQ(guide->parent(), nullptr);
}

TEST_F(PLHomeGuideViewTest, GuidesShowOneAtATimeAndNoTapReachesTheScene) {
    int touchesBeneath = 0;
    addTouchCounter(*scene, touchesBeneath);
    const std::weak_ptr<PLHomeGuideView> first = addGuide(*scene, "homepageGuideText");
    const std::weak_ptr<PLHomeGuideView> second = addGuide(*scene, "homepageGiftGuideText");
    EXPECT_TRUE(first.lock()->isVisible());
    EXPECT_FALSE(second.lock()->isVisible()) << "waits for the one shown";
    EXPECT_TRUE(second.lock()->isWaiting());

    game.tap(area.centre().x, area.centre().y);
    EXPECT_TRUE(first.expired());
    ASSERT_FALSE(second.expired());
    EXPECT_TRUE(second.lock()->isVisible());
    EXPECT_EQ(touchesBeneath, 0);

    // Quick taps after a guide closed go nowhere; the next guide waits for a tap of its own.
    game.tapAtOnce(area.centre().x, area.centre().y);
    EXPECT_FALSE(second.expired());
    // A tap outside the visible rectangle is taken as well.
    game.tap(area.ox + area.w + 20, area.oy - 20);
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(touchesBeneath, 0);
    EXPECT_EQ(support::find<PLHomeGuideView>(*scene), nullptr);

    game.tapAtOnce(area.centre().x, area.centre().y);
    EXPECT_EQ(touchesBeneath, 0) << "the screen holds touches for a moment after a guide";
    game.tap(area.centre().x, area.centre().y);
    EXPECT_EQ(touchesBeneath, 1);
}

TEST_F(PLHomeGuideViewTest, AWaitingGuideStaysWaitingWhenItsScreenIsCoveredAndShownAgain) {
    const std::weak_ptr<PLHomeGuideView> first = addGuide(*scene, "homepageGuideText");
    const std::weak_ptr<PLHomeGuideView> second = addGuide(*scene, "homepageGiftGuideText");
    game.director().pushScene(engine::Scene::create());
    game.step();
    game.director().popScene();
    game.step();
    EXPECT_TRUE(first.lock()->isVisible());
    EXPECT_FALSE(second.lock()->isVisible());
}

TEST_F(PLHomeGuideViewTest, ATouchDraggedOffTheScreenClosesItWhenItEnds) {
    int touchesBeneath = 0;
    addTouchCounter(*scene, touchesBeneath);
    const std::weak_ptr<PLHomeGuideView> guide = addGuide(*scene, "catchGuideText");

    game.engine().touchDown(0, area.centre());
    game.engine().touchMove(0, {area.ox - 200, area.oy + area.h + 300});
    game.step();
    // Neither the press nor the move closes the overlay. It keeps hold of the touch it took, so
    // the release closes it even far outside the visible area.
    EXPECT_FALSE(guide.expired());
    game.engine().touchUp(0, {area.ox - 200, area.oy + area.h + 300});
    game.step();
    EXPECT_TRUE(guide.expired());
    EXPECT_EQ(touchesBeneath, 0);
}

TEST_F(PLHomeGuideViewTest, ALongTextWrapsAtTheLineWidthAndGrowsAroundItsPosition) {
    const std::string text = textForKey("homepageGuideText");
    // A text that fits on one line would make the wrapping checks below meaningless, so a
    // shortened entry in the text table stops the test here.
    ASSERT_GT(text.size(), 60u) << "the guide text is expected to need several lines";
    auto guide = makeGuide("homepageGuideText");
    auto* label = dynamic_cast<engine::Label*>(childAtZ(*guide, 100));
    ASSERT_NE(label, nullptr);
    // On a visible area 180 points wide this comes to about 138 points.
    const float lineWidth = area.w / 1.3f;
    EXPECT_FLOAT_EQ(label->style().maxLineWidth, lineWidth);
    // Not clipped: no fixed box, the label is as high as its lines need.
    EXPECT_EQ(label->style().dimensions, (engine::Size{0, 0}));
    EXPECT_LE(label->contentSize().width, lineWidth);
    // The type size is 10, so a height above 30 means that the text really runs over several
    // lines.
    EXPECT_GT(label->contentSize().height, 3 * 10.0f);
    EXPECT_EQ(label->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(label->string(), text);
}

}  // namespace
}  // namespace pl
