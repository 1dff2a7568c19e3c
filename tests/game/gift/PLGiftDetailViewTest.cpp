/*
 * Checks what the story view builds for an id with a picture, an id without one and no id, and
 * that its close button goes back. The fixture writes one generated picture into a partial asset
 * tree, starts the game on that tree and remembers the scene at the bottom. Each test then calls
 * open(), which fills the view before pushing it, and searches the node tree for what was built.
 */
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/gift/PLGiftDetailView.h"
#include "game/shell/VisibleArea.h"
#include "game/support/GameFixture.h"
#include "game/support/PartialAssetTree.h"
#include "game/support/WorldCentre.h"
#include "support/NodeSearch.h"
#include "support/PngEncoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace pl {
namespace {

using support::GameFixture;

// A story picture twice as tall as it is wide, PNG bytes under the .jpg name the game asks for.
class GiftDetailViewTest : public ::testing::Test {
protected:
    // The picture must be in the tree before the game starts on it. At 64 x 128 it has to grow by
    // 360 / 64 = 5.625 to fill the width, which makes it 128 * 5.625 = 720 high.
    GiftDetailViewTest() : assets_{"fonts", "pet"} {
        assets_.write("story/story9.jpg",
                      support::encodePng(support::solidImage(64, 128, {200, 120, 60, 255})));
        GameFixture::Options options;
        options.assetRoot = assets_.root();
        // 1080 x 960 pixels show a visible rectangle 360 points wide.
        options.frameWidth = 1080;
        options.frameHeight = 960;
        game_ = std::make_unique<GameFixture>(options);
        below_ = game_->engine().runScene().get();
    }

    // Uses EXPECT because the ASSERT macros need a function returning void. The view is stored in
    // view_ before the local pointer is moved away, so the returned reference stays valid even
    // after the scene is popped.
    PLGiftDetailView& open(std::optional<std::string> id) {
        auto view = PLGiftDetailView::create();
        EXPECT_NE(view, nullptr);
        view->initDetailViewWithGid(std::move(id));
        view_ = view;
        game_->director().pushScene(std::move(view));
        game_->step();
        return *view_;
    }

    // Declared before game_, so it is destroyed after it and the asset tree outlasts the game
    // reading from it.
    support::PartialAssetTree assets_;
    std::unique_ptr<GameFixture> game_;
    engine::Node* below_ = nullptr;
    std::shared_ptr<PLGiftDetailView> view_;
};

TEST_F(GiftDetailViewTest, APictureFillsTheWidthAndScrollsOverItsScaledHeight) {
    open("9");
    const VisibleArea area = VisibleArea::current();
    ASSERT_FLOAT_EQ(area.w, 360);

    auto* scroller = support::find<engine::ScrollView>(*view_);
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->localZOrder(), 20);
    EXPECT_EQ(scroller->contentSize(), area.size());
    EXPECT_FLOAT_EQ(scroller->innerContainerSize().width, 360);
    EXPECT_FLOAT_EQ(scroller->innerContainerSize().height, 720);

    auto* picture = support::find<engine::Sprite>(scroller->innerContainer());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pictureName(), "story/story9.jpg");
    const engine::Rect box = picture->boundingBox();
    EXPECT_FLOAT_EQ(box.minX(), 0);
    EXPECT_FLOAT_EQ(box.minY(), area.oy);
    EXPECT_NEAR(box.size.width, 360, 1e-3);
    EXPECT_NEAR(box.size.height, 720, 1e-3);
    // With a picture present, the waiting text must not be built as well.
    EXPECT_EQ(support::find<engine::Label>(*view_), nullptr);
}

TEST_F(GiftDetailViewTest, AnIdWithoutPictureShowsTheWaitingText) {
    open("2");
    EXPECT_EQ(support::find<engine::ScrollView>(*view_), nullptr);
    auto* label = support::find<engine::Label>(*view_);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->string(), "will update soon...");
    const VisibleArea area = VisibleArea::current();
    const engine::Rect box = label->boundingBox();
    EXPECT_FLOAT_EQ(box.midX(), area.centre().x);
    EXPECT_FLOAT_EQ(box.midY(), area.centre().y);
    // The close button is there without a picture too, so the player can still leave.
    EXPECT_NE(support::find<engine::MenuItemImage>(*view_), nullptr);
}

TEST_F(GiftDetailViewTest, NoIdBuildsOnlyTheWhiteBackground) {
    open(std::nullopt);
    // A count of one also rules out a close button, a scroller and a label.
    ASSERT_EQ(view_->children().size(), 1u);
    EXPECT_NE(dynamic_cast<engine::LayerColor*>(view_->children().front().get()), nullptr);
}

TEST_F(GiftDetailViewTest, TheCloseButtonReturnsToTheSceneBelow) {
    open("9");
    auto* close = support::find<engine::MenuItemImage>(*view_);
    ASSERT_NE(close, nullptr);
    const engine::Rect box = close->boundingBox();
    const engine::Vec2 centre = support::worldCentre(*close);
    const VisibleArea area = VisibleArea::current();
    // The button keeps 3 points from the left and top edges of the visible area, whose origin need
    // not be zero.
    EXPECT_FLOAT_EQ(box.minX(), area.ox + 3);
    EXPECT_FLOAT_EQ(box.maxY(), area.oy + area.h - 3);
    game_->tap(centre.x, centre.y);
    EXPECT_EQ(game_->topScene(), below_);
}

}  // namespace
}  // namespace pl
