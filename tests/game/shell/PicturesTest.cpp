/*
 * Checks that placing a picture stretches it to the given size, anchors it on the given point and
 * hands it to the parent, and that a missing picture leaves the parent as it was. Position, size
 * and anchor are judged together through the bounding box.
 */
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"
#include "game/shell/Pictures.h"
#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

namespace pl {
namespace {

class PicturesTest : public testing::Test {
protected:
    support::GameFixture game;
    std::shared_ptr<engine::Node> parent = engine::Node::create();
};

TEST_F(PicturesTest, PlacedPictureIsStretchedAnchoredAndAddedAtItsZ) {
    engine::Sprite* centred = placePicture(*parent, "catch/catchCoin.png", {30, 40}, {12, 12}, 50);
    engine::Sprite* cornered =
        placePicture(*parent, "catch/catchClock.png", {5, 6}, {20, 30}, 10, {0, 0});
    ASSERT_NE(centred, nullptr);
    ASSERT_NE(cornered, nullptr);
    ASSERT_EQ(parent->children().size(), 2u);

    EXPECT_EQ(centred->parent(), parent.get());
    EXPECT_EQ(centred->pictureName(), "catch/catchCoin.png");
    EXPECT_EQ(centred->localZOrder(), 50);
    // Without an anchor argument the point is the centre: 30 - 12 / 2 = 24 and 40 - 12 / 2 = 34.
    // The other picture passes {0, 0}, so its box starts at the point itself.
    EXPECT_EQ(centred->boundingBox(), engine::Rect(24, 34, 12, 12));

    EXPECT_EQ(cornered->parent(), parent.get());
    EXPECT_EQ(cornered->localZOrder(), 10);
    EXPECT_EQ(cornered->boundingBox(), engine::Rect(5, 6, 20, 30));
}

TEST_F(PicturesTest, AMissingPictureAddsNothing) {
    EXPECT_EQ(placePicture(*parent, "catch/no_such_picture.png", {0, 0}, {10, 10}), nullptr);
    EXPECT_TRUE(parent->children().empty());
}

}  // namespace
}  // namespace pl
