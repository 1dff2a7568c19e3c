/*
 * Checks the polygons a node draws: their fill, their border and how they build up. The fixture
 * places an empty node at (200, 100) in a running scene, so expected positions are node
 * coordinates plus that offset. A test adds polygons, frame() steps once and returns the draw
 * calls, and designBox() turns their points back into design points. In a bordered polygon the
 * fill comes first and the border pieces after it.
 */
#include "engine/nodes/PolygonNode.h"
#include "engine/scene/Scene.h"
#include "support/FakeRenderDevice.h"
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using engine::Color4F;
using engine::PolygonNode;
using engine::Rect;
using engine::Vec2;

const Color4F kRed{1, 0, 0, 1};
const Color4F kBlack{0, 0, 0, 1};
const Color4F kClear{0, 0, 0, 0};

class PolygonNodeTest : public ::testing::Test {
protected:
    PolygonNodeTest() {
        scene_ = engine_.runScene();
        node_ = PolygonNode::create();
        node_->setPosition({200, 100});
        scene_->addChild(node_);
    }

    const std::vector<support::DrawCall>& frame() {
        engine_.step();
        return engine_.fakeDevice()->lastFrame();
    }

    // The box around the calls' points, in design points.
    Rect designBox(const std::vector<support::DrawCall>& calls, std::size_t from) {
        // Undoes the frame mapping: 3 pixels make a point, and y is flipped because frame y grows
        // downwards.
        const Vec2 origin = engine_.framePixel({0, 0});
        // Starts inside out so that the first point sets all four limits. With no points at all
        // the box stays inverted, and the checks on it fail.
        float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
        for (std::size_t i = from; i < calls.size(); ++i) {
            for (const Vec2& p : calls[i].points) {
                const Vec2 design{(p.x - origin.x) / 3, (origin.y - p.y) / 3};
                minX = std::min(minX, design.x);
                maxX = std::max(maxX, design.x);
                minY = std::min(minY, design.y);
                maxY = std::max(maxY, design.y);
            }
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }

    support::HeadlessEngine engine_;
    std::shared_ptr<engine::Scene> scene_;
    std::shared_ptr<PolygonNode> node_;
};

TEST_F(PolygonNodeTest, FillsThePolygonInNodeCoordinates) {
    const Vec2 triangle[] = {{0, 0}, {40, 0}, {20, 30}};
    node_->drawPolygon(triangle, {1, 0.5f, 0, 0.5f}, 0, kBlack);
    const auto& calls = frame();
    ASSERT_EQ(calls.size(), 1u);
    // Half of 255 is 127.5, which rounds up to 128 for both green and alpha.
    EXPECT_EQ(calls[0].colour, (engine::Color4B{255, 128, 0, 128}));
    ASSERT_EQ(calls[0].points.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const Vec2 expected = engine_.framePixel(triangle[i] + Vec2{200, 100});
        EXPECT_NEAR(calls[0].points[i].x, expected.x, 1e-3);
        EXPECT_NEAR(calls[0].points[i].y, expected.y, 1e-3);
    }
}

TEST_F(PolygonNodeTest, BorderIsCentredOnTheEdgesWhicheverTheWinding) {
    const std::vector<Vec2> anticlockwise = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    const std::vector<Vec2> clockwise(anticlockwise.rbegin(), anticlockwise.rend());
    for (const auto& square : {anticlockwise, clockwise}) {
        // The node keeps its polygons between frames, so without this the second winding would be
        // drawn on top of the first.
        node_->clear();
        node_->drawPolygon(square, kRed, 2, kBlack);
        const auto& calls = frame();
        // One fill and a border piece for each of the four edges.
        ASSERT_EQ(calls.size(), 5u);
        EXPECT_EQ(calls[1].colour, (engine::Color4B{0, 0, 0, 255}));
        const Rect border = designBox(calls, 1);
        // Half of the 2-point border lies outside the shape: the left edge at 200 reaches 199, and
        // the right edge at 240 reaches 241.
        EXPECT_NEAR(border.minX(), 199, 1e-3);
        EXPECT_NEAR(border.minY(), 99, 1e-3);
        EXPECT_NEAR(border.maxX(), 241, 1e-3);
        EXPECT_NEAR(border.maxY(), 121, 1e-3);
    }
}

TEST_F(PolygonNodeTest, BorderWidthScalesWithTheNode) {
    const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    node_->drawPolygon(square, kRed, 2, kBlack);
    // Makes the scaling start from the node's origin, so the corner at (0, 0) stays at (200, 100).
    node_->setAnchorPoint({0, 0});
    node_->setScale(2);
    const Rect border = designBox(frame(), 1);
    // The border doubles with the node to 4 points, 2 of them outside: 200 - 2 = 198 on the left,
    // and 200 + 20 + 2 = 222 on the right.
    EXPECT_NEAR(border.minX(), 198, 1e-3);
    EXPECT_NEAR(border.maxX(), 222, 1e-3);
}

TEST_F(PolygonNodeTest, TransparentOrThinBorderDrawsNothing) {
    const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    node_->drawPolygon(square, kRed, 3, kClear);
    node_->drawPolygon(square, kRed, 0, kBlack);
    node_->drawPolygon(square, kClear, 3, kClear);
    // Only the fills of the first two remain: one has a clear border, the other a border of no
    // width, and the third is clear throughout.
    EXPECT_EQ(frame().size(), 2u);
}

TEST_F(PolygonNodeTest, PolygonsPileUpUntilCleared) {
    const Vec2 square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const Vec2 triangle[] = {{0, 0}, {10, 0}, {5, 5}};
    node_->drawPolygon(square, kRed, 0, kClear);
    node_->drawPolygon(triangle, kBlack, 0, kClear);
    const auto& calls = frame();
    ASSERT_EQ(calls.size(), 2u);
    // Polygons are drawn in the order they were added, so the square comes before the triangle.
    EXPECT_EQ(calls[0].points.size(), 4u);
    EXPECT_EQ(calls[1].points.size(), 3u);
    node_->clear();
    EXPECT_TRUE(frame().empty());
}

}  // namespace
