/*
 * Checks how affine transforms combine, invert and bound a rectangle, and that a rectangle
 * includes its edges, on numbers small enough to work by hand.
 */
#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AffineTransform, ComposesInOrderAndInverts) {
    const AffineTransform move{1, 0, 0, 1, 10, 20};
    const AffineTransform doubleSize{2, 0, 0, 2, 0, 0};
    // The argument of after() is applied first: (1, 1) moves to (11, 21) and doubles to (22, 42).
    // The other order would give (12, 22).
    const AffineTransform moveThenDouble = doubleSize.after(move);
    EXPECT_EQ(moveThenDouble.apply({1, 1}), Vec2(22, 42));
    const Vec2 back = moveThenDouble.inverse().apply({22, 42});
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
}

TEST(AffineTransform, BoundingBoxOfARotatedRectangle) {
    // A quarter turn clockwise (y up) maps (x, y) to (y, -x).
    const AffineTransform quarterTurn{0, -1, 1, 0, 0, 0};
    // The corners (4, 0), (0, 2) and (4, 2) land on (0, -4), (2, 0) and (2, -4), so the box starts
    // at y = -4 and its sides swap lengths.
    const Rect box = quarterTurn.applyToRect({0, 0, 4, 2});
    EXPECT_EQ(box, Rect(0, -4, 2, 4));
}

TEST(Rect, EdgesCountAsInside) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.containsPoint({0, 0}));
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
}

}  // namespace
}  // namespace engine
