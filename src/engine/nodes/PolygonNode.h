#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

// Filled convex polygons with a border, drawn in the node's coordinates. Polygons pile up in
// the order they were added until clear().
class PolygonNode : public Node {
public:
    static std::shared_ptr<PolygonNode> create();

    // Points in order, either winding, in node points; the border is borderWidth points wide,
    // centred on the edges, and is not drawn when it is transparent or has no width.
    void drawPolygon(std::span<const Vec2> points, Color4F fill, float borderWidth,
                     Color4F borderColour);
    void clear();
    std::size_t polygonCount() const { return polygons_.size(); }

    void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;

private:
    struct Polygon {
        std::vector<Vec2> points;
        Color4B fill;
        float borderWidth = 0;
        Color4B border;
    };

    void drawBorder(RenderContext& context, const AffineTransform& toFrame,
                    const Polygon& polygon) const;
    Color4B faded(Color4B colour) const;

    std::vector<Polygon> polygons_;
};

}  // namespace engine
