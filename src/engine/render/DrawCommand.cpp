#include "engine/render/DrawCommand.h"

namespace engine {

namespace {

bool sameVertices(const std::array<TexturedVertex, 4>& a, const std::array<TexturedVertex, 4>& b) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].framePixel != b[i].framePixel || a[i].texturePixel != b[i].texturePixel) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool DrawCommand::operator==(const DrawCommand& other) const {
    if (kind != other.kind || colour != other.colour || clip != other.clip) return false;
    if (kind == Kind::ConvexPolygon) return points == other.points;
    if (kind == Kind::Line) return points == other.points && lineWidth == other.lineWidth;
    return textureSerial == other.textureSerial && blend == other.blend &&
           sameVertices(corners, other.corners);
}

void DrawCommand::replay(RenderDevice& device) const {
    device.pushClip(clip.toRect());
    switch (kind) {
        case Kind::TexturedQuad: {
            const TexturedVertex quad[4] = {corners[0], corners[1], corners[2], corners[3]};
            device.drawTexturedQuad(*texture, quad, colour, blend);
            break;
        }
        case Kind::ConvexPolygon:
            device.drawConvexPolygon(points, colour);
            break;
        case Kind::Line:
            device.drawLine(points[0], points[1], lineWidth, colour);
            break;
    }
    device.popClip();
}

}  // namespace engine
