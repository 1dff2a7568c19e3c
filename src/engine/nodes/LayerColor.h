#pragma once

#include "engine/scene/Node.h"

#include <memory>

namespace engine {

// A filled rectangle, usually the backdrop of a screen or a dimming veil. Its bottom-left
// corner sits at its position (it ignores its anchor for positioning); the colour's alpha is
// its opacity.
class LayerColor : public Node {
public:
    // Covers the window (the design size).
    static std::shared_ptr<LayerColor> create(Color4B colour);
    static std::shared_ptr<LayerColor> create(Color4B colour, float width, float height);

    LayerColor();

    void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;
};

}  // namespace engine
