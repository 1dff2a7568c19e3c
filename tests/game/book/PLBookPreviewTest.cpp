/*
 * Opens the page preview on top of a running scene and checks the picture it shows and the way
 * back. The frame is chosen first, because the expected sizes follow from a visible width of 360
 * points. Each test calls open() before it reads preview_; that call pushes the new scene and runs
 * one step. Closing is judged by whether the scene that ran before the push is on top again.
 */
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/book/PLBookPreview.h"
#include "game/shell/VisibleArea.h"
#include "game/support/GameFixture.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pl {
namespace {

support::GameFixture::Options wideFrame() {
    support::GameFixture::Options options;
    // 1080 x 960 pixels show a visible rectangle 360 points wide.
    options.frameWidth = 1080;
    options.frameHeight = 960;
    return options;
}

class BookPreviewTest : public ::testing::Test {
protected:
    // A plain pointer that owns nothing. It is taken before any push, so it marks the scene the
    // close button must return to.
    BookPreviewTest() : game_(wideFrame()) { below_ = game_.engine().runScene().get(); }

    PLBookPreview& open(int page) {
        preview_ = PLBookPreview::create();
        EXPECT_NE(preview_, nullptr);
        EXPECT_TRUE(preview_->initWithIndex(page));
        game_.director().pushScene(preview_);
        game_.step();
        return *preview_;
    }

    support::GameFixture game_;
    engine::Node* below_ = nullptr;
    std::shared_ptr<PLBookPreview> preview_;
};

struct PageCase {
    int page;
    const char* picture;
};

class BookPreviewPageTest : public BookPreviewTest,
                            public ::testing::WithParamInterface<PageCase> {};

// The picture is stretched to the visible width at the book's page proportions, whatever its
// own size.
TEST_P(BookPreviewPageTest, ShowsThePagePictureAcrossTheVisibleWidth) {
    open(GetParam().page);
    const engine::Sprite* page = preview_->getPageSprite();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pictureName(), GetParam().picture);
    EXPECT_EQ(page->localZOrder(), 100);

    const VisibleArea area = VisibleArea::current();
    // The numbers below hold only for this width, so the test stops here if the frame gives
    // another.
    ASSERT_FLOAT_EQ(area.w, 360);
    const engine::Rect box = page->boundingBox();
    EXPECT_NEAR(box.size.width, 360, 1e-3);
    // 360 x 0.64125 = 230.85, the proportion the thumbnails in the book scene's tests have too.
    EXPECT_NEAR(box.size.height, 230.85, 1e-3);
    EXPECT_NEAR(box.midX(), area.centre().x, 1e-3);
    EXPECT_NEAR(box.midY(), area.centre().y, 1e-3);
}

// Pages 1 to 3 have their own pictures. Numbers outside that range, here 0 and 7, must show the
// picture of page 1.
INSTANTIATE_TEST_SUITE_P(Pages, BookPreviewPageTest,
                         ::testing::Values(PageCase{1, "catbook/catbookSceneA.jpg"},
                                           PageCase{2, "catbook/catbookSceneB.jpg"},
                                           PageCase{3, "catbook/catbookSceneC.jpg"},
                                           PageCase{0, "catbook/catbookSceneA.jpg"},
                                           PageCase{7, "catbook/catbookSceneA.jpg"}),
                         [](const auto& param) {
                             return "page" + std::to_string(param.param.page);
                         });

TEST_F(BookPreviewTest, TheCloseButtonReturnsToTheBook) {
    open(1);
    auto* close = support::find<engine::MenuItemImage>(*preview_);
    ASSERT_NE(close, nullptr);
    const engine::Rect box = close->boundingBox();
    const VisibleArea area = VisibleArea::current();
    // y grows upwards, so these two checks put the button's top left corner 3 points inside the
    // visible area's.
    EXPECT_FLOAT_EQ(box.minX(), area.ox + 3);
    EXPECT_FLOAT_EQ(box.maxY(), area.oy + area.h - 3);
    game_.tap(box.midX(), box.midY());
    EXPECT_EQ(game_.topScene(), below_);
}

}  // namespace
}  // namespace pl
