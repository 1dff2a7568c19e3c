/*
 * Checks the pieces that secondary scenes share: backdrop, bell background, title, close button
 * and image button. Expected positions are computed from the visible area and from the size of the
 * loaded picture, so the tests hold for different picture sizes. The button tests add the menu to
 * the running scene and touch it through the engine, so layout, hit testing and callback are
 * exercised together.
 */
#include "engine/nodes/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/GameStyle.h"
#include "game/shell/SceneDecor.h"
#include "game/shell/VisibleArea.h"
#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pl {
namespace {

class SceneDecorTest : public testing::Test {
protected:
    support::GameFixture game;
    std::shared_ptr<engine::Scene> scene = game.engine().runScene();
    // Initialised last, after the game and its scene, so the rectangle is measured with the engine
    // already up.
    VisibleArea area = VisibleArea::current();
};

TEST_F(SceneDecorTest, WhiteBackdropCoversTheWindow) {
    auto backdrop = decor::whiteBackdrop();
    EXPECT_EQ(backdrop->contentSize(), VisibleArea::windowSize());
    EXPECT_EQ(backdrop->color(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(backdrop->opacity(), 255);
}

TEST_F(SceneDecorTest, BellBackgroundIsCentredOnTheWindowAndCoversTheVisibleRectangle) {
    auto background = decor::bellBackground();
    ASSERT_NE(background, nullptr);
    const engine::Size window = VisibleArea::windowSize();
    EXPECT_EQ(background->position(), (engine::Vec2{window.width / 2, window.height / 2}));
    const engine::Size picture = background->contentSize();
    // The larger ratio makes the picture cover both directions and overhang in one. For a 200 by
    // 100 picture and a 400 by 300 area the ratios are 2 and 3; 3 gives 600 by 300, while 2 would
    // leave a gap in height.
    EXPECT_FLOAT_EQ(background->scale(), std::max(area.w / picture.width, area.h / picture.height));
    const engine::Rect box = background->boundingBox();
    // The 0.01 allows for float rounding in the scaled edges.
    EXPECT_LE(box.minX(), area.ox + 0.01f);
    EXPECT_GE(box.maxX(), area.ox + area.w - 0.01f);
    EXPECT_LE(box.minY(), area.oy + 0.01f);
    EXPECT_GE(box.maxY(), area.oy + area.h - 0.01f);
}

TEST_F(SceneDecorTest, TitleSitsTwentyPointsBelowTheTop) {
    auto title = decor::sceneTitle("Kitchen");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), "Kitchen");
    EXPECT_EQ(title->style().font, kGameFont);
    EXPECT_EQ(title->style().size, 13);
    EXPECT_EQ(title->color(), kTextColour);
    EXPECT_EQ(title->position(), (engine::Vec2{area.ox + area.w / 2, area.oy + area.h - 20}));
}

TEST_F(SceneDecorTest, CloseButtonSitsInTheTopLeftCornerAndCallsBack) {
    int closed = 0;
    auto menu = decor::closeButton(decor::kCloseButtonPicture, {5, 8}, [&closed] { ++closed; });
    ASSERT_EQ(menu->children().size(), 1u);
    EXPECT_TRUE(decor::hasUsableButton(*menu));
    EXPECT_EQ(menu->position(), (engine::Vec2{0, 0}));
    engine::Node& button = *menu->children().front();
    EXPECT_EQ(button.pictureName(), "pet/closeButton.png");
    const engine::Size size = button.contentSize();
    // The position is the button's centre, so half its size comes on top of the margins of 5 and
    // 8. The menu stays at the origin, which lets the same numbers serve as the tap point below.
    EXPECT_EQ(button.position(),
              (engine::Vec2{area.ox + size.width / 2 + 5, area.oy + area.h - size.height / 2 - 8}));
    scene->addChild(menu);
    game.tap(button.position().x, button.position().y);
    EXPECT_EQ(closed, 1);
}

TEST_F(SceneDecorTest, ImageButtonIsCentredFromItsSizeAndShowsThePressedPictureWhileHeld) {
    int pressed = 0;
    engine::Size seen;
    auto menu = decor::imageButton(
        "cooking/cooking_reset.png", "cooking/cooking_reset_select.png",
        [&seen](engine::Size size) {
            seen = size;
            // The height goes into the answer so that a wrong or zero size passed to the callback
            // would show up in the button's position.
            return engine::Vec2{200, 100 + size.height};
        },
        [&pressed] { ++pressed; });
    ASSERT_EQ(menu->children().size(), 1u);
    EXPECT_EQ(menu->position(), (engine::Vec2{0, 0}));
    // A cast to a reference throws on a wrong type, so a child that is no menu item fails the test
    // here.
    auto& button = dynamic_cast<engine::MenuItem&>(*menu->children().front());
    EXPECT_EQ(seen, button.contentSize());
    EXPECT_EQ(button.position(), (engine::Vec2{200, 100 + seen.height}));
    EXPECT_FALSE(button.isPressedByBack()) << "only a close button answers the Back key";

    scene->addChild(menu);
    const engine::Vec2 centre = button.position();
    // Down and up are sent apart, with a frame after each, so the picture can be read while the
    // button is held. The count is read after the release: one whole press, one call.
    game.engine().touchDown(0, centre);
    game.step();
    EXPECT_EQ(button.pictureName(), "cooking/cooking_reset_select.png");
    game.engine().touchUp(0, centre);
    game.step();
    EXPECT_EQ(button.pictureName(), "cooking/cooking_reset.png");
    EXPECT_EQ(pressed, 1);
}

TEST_F(SceneDecorTest, ButtonsWithAMissingPictureAreEmptyMenus) {
    // Failure gives a menu without children, not null, so a scene can add the result unchecked and
    // ask hasUsableButton when it matters. In the second case only the normal picture is missing;
    // the pressed one exists.
    auto close = decor::closeButton("pet/no_such_button.png", {0, 0}, [] {});
    auto image = decor::imageButton(
        "pet/no_such_button.png", "pet/closeButton.png",
        [](engine::Size) { return engine::Vec2{}; }, [] {});
    for (const auto* menu : {&close, &image}) {
        ASSERT_NE(*menu, nullptr);
        EXPECT_TRUE((*menu)->children().empty());
        EXPECT_FALSE(decor::hasUsableButton(**menu));
    }
}

}  // namespace
}  // namespace pl
