#include "engine/nodes/PolygonNode.h"

#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

Color4B toBytes(Color4F colour) {
    return {toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a)};
}

// A zero vector stays zero instead of dividing by zero, so two equal neighbouring points give an
// empty normal.
Vec2 normalised(Vec2 v) {
    const float length = v.length();
    return length > 0 ? v / length : Vec2{};
}

// Positive for counter-clockwise points with y up: the unit square from (0, 0) through (1, 0)
// gives 1. The border needs only the sign.
float signedArea(const std::vector<Vec2>& points) {
    float twiceArea = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    return twiceArea / 2;
}

// A very sharp corner would push its mitre far out; beyond this many half widths it is cut.
constexpr float kMitreLimit = 4;

}  // namespace

std::shared_ptr<PolygonNode> PolygonNode::create() {
    return std::make_shared<PolygonNode>();
}

void PolygonNode::drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth,
                              Color4F borderColour) {
    assert(points.size() >= 3 && "a polygon needs at least three points");
    // Still needed where NDEBUG removes the assert: the shape is then ignored.
    if (points.size() < 3) return;
    polygons_.push_back(
        {{points.begin(), points.end()}, toBytes(fill), borderWidth, toBytes(borderColour)});
    Director::requestRedraw();
}

void PolygonNode::clear() {
    polygons_.clear();
    Director::requestRedraw();
}

void PolygonNode::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
    if (opacity() == 0) return;
    const AffineTransform toFrame = context.worldToFrame.after(nodeToWorld);
    std::vector<Vec2> framePoints;
    for (const Polygon& polygon : polygons_) {
        const Color4B fill = faded(polygon.fill);
        if (fill.a > 0) {
            framePoints.clear();
            for (const Vec2& p : polygon.points) framePoints.push_back(toFrame.apply(p));
            context.device.drawConvexPolygon(framePoints, fill);
        }
        drawBorder(context, toFrame, polygon);
    }
}

// The border is one quad per edge between the inner and outer mitred corners, so that the
// corners close without gaps or overlaps.
void PolygonNode::drawBorder(RenderContext& context, const AffineTransform& toFrame,
                             const Polygon& polygon) const {
    const Color4B colour = faded(polygon.border);
    if (colour.a == 0 || polygon.borderWidth <= 0) return;
    const std::vector<Vec2>& p = polygon.points;
    const std::size_t n = p.size();
    const float half = polygon.borderWidth / 2;
    // Outward normal of the edge from a to b, for the polygon's winding.
    const float outwardSign = signedArea(p) >= 0 ? 1.0f : -1.0f;
    // A counter-clockwise bottom edge runs along (1, 0) and gives (0, -1), pointing down and out;
    // the sign flips this for clockwise points.
    const auto outward = [outwardSign](Vec2 a, Vec2 b) {
        const Vec2 edge = normalised(b - a);
        return Vec2{edge.y, -edge.x} * outwardSign;
    };
    std::vector<Vec2> outer(n);
    std::vector<Vec2> inner(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 before = outward(p[(i + n - 1) % n], p[i]);
        const Vec2 after = outward(p[i], p[(i + 1) % n]);
        const Vec2 mitre = normalised(before + after);
        const float cosine = mitre.x * after.x + mitre.y * after.y;
        // Moving along the mitre by half over the cosine keeps both edges at the full width. For
        // width 2 at a square corner, 1 / 0.707 gives 1.414, which is one unit out on each axis.
        // The floor on the cosine caps the reach at kMitreLimit half widths and avoids dividing by
        // zero.
        const float reach = half / std::max(cosine, 1.0f / kMitreLimit);
        // Offsets are added before the transform, so the border width scales with the node.
        outer[i] = toFrame.apply(p[i] + mitre * reach);
        inner[i] = toFrame.apply(p[i] - mitre * reach);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n;
        const Vec2 quad[4] = {inner[i], outer[i], outer[next], inner[next]};
        context.device.drawConvexPolygon(quad, colour);
    }
}

Color4B PolygonNode::faded(Color4B colour) const {
    // Integer arithmetic that rounds down: alpha 128 at opacity 128 gives 64, and opacity 255
    // leaves the alpha unchanged.
    colour.a = static_cast<std::uint8_t>(colour.a * opacity() / 255);
    return colour;
}

}  // namespace engine
