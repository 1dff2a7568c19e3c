#include "engine/input/TouchListener.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/FakeRenderDevice.h"
#include "support/HeadlessEngine.h"
#include "support/PngEncoder.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemImage;
using engine::Vec2;

// A 40 x 20 button at (100, 100), above a node whose listener claims every touch it is offered.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() : engine_(options()) {
        scene_ = engine_.runScene();
        auto below = engine::Node::create();
        auto listener = engine::TouchListener::create();
        listener->onBegan = [this](const engine::Touch&) {
            ++touchesBelow_;
            return true;
        };
        below->addTouchListener(listener);
        // Added before the menu, so it lies beneath and is offered only the touches the menu does
        // not claim.
        scene_->addChild(below);

        button_ = MenuItemImage::create("ui/button.png", "ui/button_down.png",
                                        [this](MenuItem&) { ++fired_; });
        // ASSERT cannot be used in a constructor, so a failure here is only recorded.
        EXPECT_TRUE(button_);
        button_->setPosition({100, 100});
        menu_ = Menu::create(button_);
        scene_->addChild(menu_);
    }

    support::HeadlessEngine::Options options() {
        folder_.write("ui/button.png", support::encodePng(support::solidImage(40, 20, {})));
        // The pressed picture is deliberately larger than the normal one, so that the drawn width
        // tells which of them is shown.
        folder_.write("ui/button_down.png", support::encodePng(support::solidImage(44, 24, {})));
        support::HeadlessEngine::Options result;
        result.assetRoot = folder_.path();
        return result;
    }

    // Declared before engine_ because options() writes the pictures here while engine_ is still
    // being initialised.
    support::TemporaryFolder folder_;
    support::HeadlessEngine engine_;
    std::shared_ptr<engine::Scene> scene_;
    std::shared_ptr<MenuItemImage> button_;
    std::shared_ptr<Menu> menu_;
    int fired_ = 0;
    int touchesBelow_ = 0;
};

TEST_F(MenuTest, MenuCoversTheWindowFromTheOrigin) {
    EXPECT_EQ(menu_->position(), Vec2(0, 0));
    EXPECT_TRUE(menu_->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(menu_->contentSize(), engine_.director().winSize());
    EXPECT_EQ(button_->contentSize(), engine::Size(40, 20));
    EXPECT_EQ(button_->anchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(MenuTest, TapOnAnItemFiresItOnceAndSwallowsTheTouch) {
    // Off centre but inside: the button is centred on (100, 100), so it spans 80 to 120 across and
    // 90 to 110 up.
    engine_.tap({115, 105});
    EXPECT_EQ(fired_, 1);
    EXPECT_EQ(touchesBelow_, 0);
}

TEST_F(MenuTest, PressedItemShowsTheSelectedPicture) {
    EXPECT_EQ(button_->pictureName(), "ui/button.png");
    engine_.touchDown(0, {100, 100});
    EXPECT_EQ(button_->pictureName(), "ui/button_down.png");
    EXPECT_TRUE(button_->isSelected());
    engine_.step();
    const auto& calls = engine_.fakeDevice()->lastFrame();
    ASSERT_EQ(calls.size(), 1u);
    // The pressed picture keeps its own 44 x 24 size, centred on the button.
    EXPECT_NEAR(calls[0].corners[1].framePixel.x - calls[0].corners[0].framePixel.x, 44 * 3, 1e-3);
    engine_.touchUp(0, {100, 100});
    EXPECT_EQ(button_->pictureName(), "ui/button.png");
    EXPECT_FALSE(button_->isSelected());
}

TEST_F(MenuTest, AButtonWithOnePictureIsDrawnDarkerWhilePressed) {
    const auto tintOfFrame = [this] {
        engine_.step();
        return engine_.fakeDevice()->lastFrame().back().colour;
    };
    // No pressed picture, or the same one named twice, as a close button is made.
    for (const char* pressedPicture : {"", "ui/button.png"}) {
        SCOPED_TRACE(pressedPicture);
        auto single = MenuItemImage::create("ui/button.png", pressedPicture);
        single->setPosition({300, 100});
        menu_->addItem(single);
        const engine::Color4B rest = tintOfFrame();
        engine_.touchDown(0, {300, 100});
        const engine::Color4B pressed = tintOfFrame();
        EXPECT_LT(pressed.r, rest.r);
        EXPECT_EQ(pressed.a, rest.a);
        engine_.touchUp(0, {300, 100});
        EXPECT_EQ(tintOfFrame(), rest);
        single->removeFromParent();
    }
}

TEST_F(MenuTest, ASmallItemIsPressedWithinItsMinimumTouchSize) {
    button_->setMinimumTouchSize({60, 30});
    EXPECT_EQ(button_->touchBox(), engine::Rect(70, 85, 60, 30));
    engine_.tap({72, 112});
    EXPECT_EQ(fired_, 1);
    engine_.tap({68, 100});
    EXPECT_EQ(touchesBelow_, 1) << "just outside the grown box";
}

TEST_F(MenuTest, FiresOnlyWhenTheTouchEndsOnTheItem) {
    struct Case {
        const char* name;
        Vec2 down;
        Vec2 up;
        int fired;
        int below;
    };
    // The first case starts and ends one point inside opposite corners, while x = 121 is one point
    // past the right edge. A touch that begins outside belongs to the node below for good, so
    // ending on the button does not fire it.
    const Case cases[] = {
        {"begins and ends on it", {81, 91}, {119, 109}, 1, 0},
        {"slides off before ending", {100, 100}, {200, 200}, 0, 0},
        {"begins beside it", {200, 200}, {100, 100}, 0, 1},
        {"begins just outside", {121, 100}, {100, 100}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the counters have to start from zero each time.
        fired_ = 0;
        touchesBelow_ = 0;
        engine_.touchDown(0, c.down);
        // A move halfway: for the slide from (100, 100) to (200, 200) it is at (150, 150), already
        // off the button.
        engine_.touchMove(0, (c.down + c.up) / 2);
        engine_.touchUp(0, c.up);
        EXPECT_EQ(fired_, c.fired);
        EXPECT_EQ(touchesBelow_, c.below);
        EXPECT_FALSE(button_->isSelected());
    }
}

TEST_F(MenuTest, SlidingBackOntoTheItemHighlightsItAgain) {
    engine_.touchDown(0, {100, 100});
    engine_.touchMove(0, {300, 100});
    // Leaving the item only removes the highlight. The menu keeps following the touch, which is
    // why coming back can select it again.
    EXPECT_FALSE(button_->isSelected());
    engine_.touchMove(0, {105, 100});
    EXPECT_TRUE(button_->isSelected());
    engine_.touchUp(0, {105, 100});
    EXPECT_EQ(fired_, 1);
}

TEST_F(MenuTest, DisabledItemsAndMenusLetTouchesThrough) {
    button_->setEnabled(false);
    engine_.tap({100, 100});
    EXPECT_EQ(fired_, 0);
    // touchesBelow_ is not reset in this test, so it grows by one per tap. The previous switch is
    // turned back on before the next is turned off, so that a single cause is tested at a time.
    EXPECT_EQ(touchesBelow_, 1);

    button_->setEnabled(true);
    menu_->setEnabled(false);
    engine_.tap({100, 100});
    EXPECT_EQ(fired_, 0);
    EXPECT_EQ(touchesBelow_, 2);

    menu_->setEnabled(true);
    button_->setVisible(false);
    engine_.tap({100, 100});
    EXPECT_EQ(fired_, 0);
    EXPECT_EQ(touchesBelow_, 3);
}

TEST_F(MenuTest, HitsFollowTheMenusOwnTransform) {
    menu_->setPosition({50, 0});
    // With the menu moved by 50, the button spans 130 to 170 across, so its old centre now misses.
    engine_.tap({100, 100});
    EXPECT_EQ(fired_, 0);
    engine_.tap({150, 100});
    EXPECT_EQ(fired_, 1);
}

TEST_F(MenuTest, ItemMayRemoveItsMenuFromItsCallback) {
    button_->setCallback([this](MenuItem& item) {
        ++fired_;
        // The menu is still handling the touch while the test gives up its own references to both
        // nodes. The item passed in must stay usable until the callback returns, and it is already
        // deselected when the callback runs.
        menu_->removeFromParent();
        menu_.reset();
        button_.reset();
        EXPECT_FALSE(item.isSelected());
    });
    engine_.tap({100, 100});
    EXPECT_EQ(fired_, 1);
    engine_.step();
    engine_.tap({100, 100});
    // Only the second tap arrives below, since the menu swallowed the first before it was removed.
    EXPECT_EQ(touchesBelow_, 1);
}

TEST_F(MenuTest, TheBackKeyPressesTheItemThatAnswersIt) {
    engine::Director& director = engine_.director();
    EXPECT_FALSE(director.backPressed()) << "no item answers the Back key yet";
    button_->setPressedByBack(true);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool pressed;
    };
    const Case cases[] = {
        {"shown and enabled", [] {}, true},
        {"hidden", [this] { button_->setVisible(false); }, false},
        {"in a hidden menu", [this] { menu_->setVisible(false); }, false},
        {"disabled", [this] { button_->setEnabled(false); }, false},
        {"in a disabled menu", [this] { menu_->setEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back whatever the previous case changed, so each case has exactly one reason to
        // refuse the key.
        button_->setVisible(true);
        button_->setEnabled(true);
        menu_->setVisible(true);
        menu_->setEnabled(true);
        c.change();
        const int before = fired_;
        EXPECT_EQ(director.backPressed(), c.pressed);
        EXPECT_EQ(fired_, before + (c.pressed ? 1 : 0));
    }
}

TEST_F(MenuTest, TheBackKeyWaitsForAPendingSceneChange) {
    button_->setPressedByBack(true);
    button_->setCallback([](MenuItem&) { engine::Director::get().popScene(); });
    engine::Director& director = engine_.director();
    // The push takes effect at the next step. Until then the old scene is still shown, and its
    // button must not answer.
    director.pushScene(engine::Scene::create());
    EXPECT_FALSE(director.backPressed()) << "the screen shown is on its way out";
    engine_.step();
    EXPECT_FALSE(director.backPressed()) << "the new screen has no item for it";
    director.popScene();
    engine_.step();
    EXPECT_TRUE(director.backPressed());
    // The first press ran the callback, whose popScene() is now pending. That request alone holds
    // off the next press, even though the bottom scene will stay.
    EXPECT_FALSE(director.backPressed()) << "a second press in the same frame waits";
    engine_.step();
    EXPECT_EQ(director.sceneStack().size(), 1u) << "the bottom scene is never popped";
}

TEST_F(MenuTest, MissingPicturesAreHandled) {
    // The normal picture is required, but a missing pressed picture just leaves the normal one
    // showing.
    EXPECT_FALSE(MenuItemImage::create("ui/none.png", "ui/button_down.png"));
    const auto fallback = MenuItemImage::create("ui/button.png", "ui/none.png");
    ASSERT_TRUE(fallback);
    fallback->selected();
    EXPECT_EQ(fallback->pictureName(), "ui/button.png");
    // The first argument is null, and the menu leaves it out, so a missing picture costs one item
    // and not the whole menu.
    const auto menu = Menu::create(MenuItemImage::create("ui/none.png", ""), fallback);
    EXPECT_EQ(menu->children().size(), 1u);
}

}  // namespace
