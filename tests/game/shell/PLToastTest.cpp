#include "engine/input/TouchListener.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Scene.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PLToast.h"
#include "game/shell/VisibleArea.h"
#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace pl {
namespace {

class PLToastTest : public testing::Test {
protected:
    support::GameFixture game;
    std::shared_ptr<engine::Scene> scene = game.engine().runScene();
};

TEST_F(PLToastTest, SitsAtTheVisibleCentreWithTheTextOnADarkBox) {
    auto toast = PLToast::create("Not enough coins", 10, 2);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->position(), VisibleArea::current().centre());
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
    EXPECT_GT(label->contentSize().width, 0);
}

TEST_F(PLToastTest, RemovesItselfAfterItsDurationNotBefore) {
    auto shown = PLToast::create("Waiting for more stories", 10, 2);
    const std::weak_ptr<PLToast> toast = shown;
    scene->addChild(std::move(shown), kOverlayZ);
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
    game.advance(3);
    scene->addChild(std::move(kept), kOverlayZ);
    game.advance(0.9);
    EXPECT_FALSE(toast.expired());
    game.advance(0.2);
    EXPECT_TRUE(toast.expired());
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
    assets.write("string_en.xml", "<plist><dict/></plist>");
    support::GameFixture::Options options;
    options.assetRoot = assets.path();
    support::GameFixture game(options);
    EXPECT_EQ(PLToast::create("hello", 10, 2), nullptr);
}

}  // namespace
}  // namespace pl
