#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/shell/PLToast.h"
#include "game/shell/VisibleArea.h"
#include "game/support/GameFixture.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace pl {
namespace {

class PLToastTest : public testing::Test {
protected:
    support::GameFixture game;
    // Must stay below the game: members are initialised in declaration order, and this one calls
    // into it.
    std::shared_ptr<engine::Scene> scene = game.engine().runScene();
};

TEST_F(PLToastTest, SitsAtTheVisibleCentreWithTheTextOnADarkBox) {
    auto toast = PLToast::create("Not enough coins", 10, 2);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->position(), VisibleArea::current().centre());
    // The toast itself has no size; the label and the box both sit at its origin, so they are
    // centred on the toast's position.
    EXPECT_EQ(toast->contentSize(), (engine::Size{0, 0}));
    EXPECT_TRUE(toast->isIgnoreAnchorPointForPosition());

    engine::Label* label = toast->textLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), "Not enough coins");
    EXPECT_EQ(label->style().font, kGameFont);
    EXPECT_EQ(label->style().size, 10);
    EXPECT_EQ(label->localZOrder(), 3);
    EXPECT_EQ(label->position(), (engine::Vec2{0, 0}));

    engine::LayerColor* box = toast->backgroundLayer();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->localZOrder(), 2);
    EXPECT_EQ(box->opacity(), 150);
    EXPECT_EQ(box->color(), (engine::Color3B{0, 0, 0}));
    EXPECT_FALSE(box->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(box->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(box->position(), label->position());
    // One line of size 10: ten points wider and five higher than the text.
    EXPECT_FLOAT_EQ(box->contentSize().width, label->contentSize().width + 10);
    EXPECT_FLOAT_EQ(box->contentSize().height, label->contentSize().height + 5);
    // Without this, an empty label would still satisfy the width check above, as 0 + 10.
    EXPECT_GT(label->contentSize().width, 0);
}

TEST_F(PLToastTest, APictureStandsLeftOfTheTextAndTheBoxHoldsBoth) {
    auto toast = PLToast::create("+ $400", 10, 2);
    ASSERT_NE(toast, nullptr);
    const float textWidth = toast->textLabel()->contentSize().width;
    ASSERT_TRUE(toast->setIcon("catch/catchCoin.png"));
    engine::Sprite* icon = toast->icon();
    ASSERT_NE(icon, nullptr);
    const float side = toast->textLabel()->contentSize().height;
    EXPECT_EQ(icon->contentSize(), (engine::Size{side, side}));
    const engine::Rect iconBox = icon->boundingBox();
    const engine::Rect textBox = toast->textLabel()->boundingBox();
    EXPECT_LT(iconBox.maxX(), textBox.minX()) << "left of the text";
    EXPECT_NEAR(iconBox.minX(), -textBox.maxX(), 0.01) << "the pair centred on the toast";
    const engine::Rect box = toast->backgroundLayer()->boundingBox();
    EXPECT_FLOAT_EQ(box.size.width, side + 3 + textWidth + 10);
    EXPECT_LT(box.minX(), iconBox.minX());
    EXPECT_GT(box.maxX(), textBox.maxX());

    EXPECT_FALSE(toast->setIcon("no/such.png"));
    EXPECT_EQ(toast->icon(), icon) << "a missing picture changes nothing";
}

TEST_F(PLToastTest, RemovesItselfAfterItsDurationNotBefore) {
    auto shown = PLToast::create("Waiting for more stories", 10, 2);
    const std::weak_ptr<PLToast> toast = shown;
    scene->addChild(std::move(shown), kOverlayZ);
    // 1.9 of the 2 seconds leaves the toast up at full scale and opacity; the later 0.2 brings the
    // total to 2.1 and it is gone.
    game.advance(1.9);
    ASSERT_FALSE(toast.expired());
    EXPECT_EQ(toast.lock()->scale(), 1);
    EXPECT_EQ(toast.lock()->backgroundLayer()->opacity(), 150);
    game.advance(0.2);
    EXPECT_TRUE(toast.expired());
}

TEST_F(PLToastTest, TheTimerWaitsUntilTheToastIsShown) {
    auto kept = PLToast::create("later", 10, 1);
    const std::weak_ptr<PLToast> toast = kept;
    // Three seconds pass for a one-second toast that is in no scene. Counting starts at addChild:
    // 0.9 keeps it, 0.9 + 0.2 = 1.1 removes it.
    game.advance(3);
    scene->addChild(std::move(kept), kOverlayZ);
    game.advance(0.9);
    EXPECT_FALSE(toast.expired());
    game.advance(0.2);
    EXPECT_TRUE(toast.expired());
}

// A screen opened over the toast's own does not stop its time: it goes 2 s after it showed,
// whether its screen is shown again before then or after.
TEST_F(PLToastTest, ExpiresInFrameTimeAlsoWhileItsScreenIsCovered) {
    struct Case {
        const char* name;
        double coveredAt;
        double uncoveredAt;
        bool goneBeforeShownAgain;
    };
    const Case cases[] = {
        {"shown again before its time is up", 0.5, 1.0, false},
        {"shown again after its time is up", 0.5, 3.0, true},
        {"covered until just after its time", 1.9, 2.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::weak_ptr<engine::Node> toast =
            PLToast::show(*scene, "2 s", 10, 2)->shared_from_this();
        double now = 0;
        auto until = [this, &now](double moment) {
            game.advance(moment - now);
            now = moment;
        };
        until(c.coveredAt);
        game.director().pushScene(engine::Scene::create());
        game.step();
        now += 1.0 / 60;
        until(c.uncoveredAt);
        EXPECT_EQ(toast.expired(), c.goneBeforeShownAgain);
        game.director().popScene();
        game.step();
        now += 1.0 / 60;
        ASSERT_EQ(game.topScene(), scene.get());
        if (now < 1.95) {
            EXPECT_FALSE(toast.expired()) << "still shown at " << now;
            until(1.95);
            EXPECT_FALSE(toast.expired());
        }
        until(std::max(now, 2.05));
        EXPECT_TRUE(toast.expired()) << "gone at " << now;
    }
}

TEST_F(PLToastTest, GoesWithItsScreenWhenThatCloses) {
    game.director().pushScene(engine::Scene::create());
    game.step();
    const std::weak_ptr<engine::Node> toast =
        PLToast::show(*game.topScene(), "bye", 10, 10)->shared_from_this();
    game.director().popScene();
    game.step();
    EXPECT_TRUE(toast.expired());
    EXPECT_TRUE(support::findAll<PLToast>(*scene).empty());
}

// A guide that shows after the toast, on the same screen, lies under it: the toast is drawn
// over it, and a tap on the toast's box closes the toast alone.
TEST_F(PLToastTest, DrawsAboveAGuideShownAfterIt) {
    PLToast* const toast = PLToast::show(*scene, "above", 10, 2);
    auto guide = PLHomeGuideView::create();
    ASSERT_TRUE(guide->initWithText("catchGuideText"));
    const std::weak_ptr<engine::Node> guideShown = guide;
    scene->addChild(std::move(guide), kOverlayZ);
    game.step();

    const auto& drawn = scene->children();
    const auto at = [&drawn](const engine::Node* node) {
        return std::find_if(drawn.begin(), drawn.end(),
                            [node](const auto& child) { return child.get() == node; });
    };
    EXPECT_LT(at(guideShown.lock().get()), at(toast)) << "drawn in this order";

    const VisibleArea area = VisibleArea::current();
    game.tap(area.centre().x, area.centre().y);
    EXPECT_TRUE(support::findAll<PLToast>(*scene).empty());
    EXPECT_FALSE(guideShown.expired()) << "the guide never saw the tap";
}

TEST_F(PLToastTest, ANewToastReplacesTheOneItsScreenShows) {
    PLToast::show(*scene, "first", 10, 2);
    game.advance(1.5);
    PLToast::show(*scene, "second", 10, 2);
    std::vector<PLToast*> shown = support::findAll<PLToast>(*scene);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->textLabel()->string(), "second");
    EXPECT_EQ(shown[0]->localZOrder(), kToastZ);
    game.advance(1.9);
    EXPECT_EQ(support::findAll<PLToast>(*scene).size(), 1u)
        << "the new one counts from its own start";
    game.advance(0.2);
    EXPECT_TRUE(support::findAll<PLToast>(*scene).empty());
}

TEST_F(PLToastTest, ATapOnTheBoxClosesItAndOnlyTouchesBesideItPassOn) {
    int touchesBeneath = 0;
    auto counter = engine::Node::create();
    auto listener = engine::TouchListener::create();
    listener->onBegan = [&touchesBeneath](const engine::Touch&) {
        ++touchesBeneath;
        return true;
    };
    counter->addTouchListener(std::move(listener));
    scene->addChild(counter);
    std::shared_ptr<PLToast> shown = PLToast::create("hello", 10, 2);
    const std::weak_ptr<PLToast> toast = shown;
    scene->addChild(std::move(shown), kOverlayZ);
    const VisibleArea area = VisibleArea::current();

    game.tap(area.ox + 5, area.oy + 5);
    EXPECT_EQ(touchesBeneath, 1);
    EXPECT_FALSE(toast.expired());

    game.tap(area.centre().x, area.centre().y);
    EXPECT_EQ(touchesBeneath, 1) << "the toast's own";
    EXPECT_TRUE(toast.expired());
}

TEST(PLToastWithoutFontTest, IsNotMadeWhenTheFontIsMissing) {
    support::TemporaryFolder assets;
    // The folder holds a text table but no font file, so the font is what creation lacks.
    assets.write("string_en.xml", "<plist><dict/></plist>");
    support::GameFixture::Options options;
    options.assetRoot = assets.path();
    support::GameFixture game(options);
    EXPECT_EQ(PLToast::create("hello", 10, 2), nullptr);
}

}  // namespace
}  // namespace pl
