#pragma once

#include "engine/render/PixelRect.h"
#include "engine/render/RenderDevice.h"

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// One drawing call of a frame, kept so that the next frame can tell what changed and draw it
// again. Two commands that compare equal put the same pixels in the same place.
struct DrawCommand {
    enum class Kind { TexturedQuad, ConvexPolygon, Line };

    Kind kind = Kind::TexturedQuad;
    // Textured quads. The pointer is good only during the frame the command was recorded in;
    // the serial tells textures apart afterwards, when a freed texture's address may be reused.
    const Texture* texture = nullptr;
    std::uint64_t textureSerial = 0;
    std::array<TexturedVertex, 4> corners{};
    BlendMode blend = BlendMode::Alpha;
    // Polygons: their points in order; lines: from and to.
    std::vector<Vec2> points;
    float lineWidth = 0;
    Color4B colour;  // tint, fill or line colour
    // The clip in force when it was drawn: the whole frame when there was none.
    PixelRect clip;
    // The pixels it may touch: its shape's, within the clip.
    PixelRect bounds;

    // The same drawing: bounds follow from the rest.
    bool operator==(const DrawCommand& other) const;

    // Draws it again, clipped by whatever clip the device has in force and its own.
    void replay(RenderDevice& device) const;
};

}  // namespace engine
