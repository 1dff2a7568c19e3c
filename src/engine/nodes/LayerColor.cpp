#include "engine/nodes/LayerColor.h"

#include "engine/nodes/NodeTint.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Director.h"

namespace engine {

std::shared_ptr<LayerColor> LayerColor::create(Color4B colour) {
    const Size window = Director::get().winSize();
    return create(colour, window.width, window.height);
}

std::shared_ptr<LayerColor> LayerColor::create(Color4B colour, float width, float height) {
    auto layer = std::make_shared<LayerColor>();
    layer->setColor({colour.r, colour.g, colour.b});
    layer->setOpacity(colour.a);
    layer->setContentSize({width, height});
    return layer;
}

LayerColor::LayerColor() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

void LayerColor::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
    const Size size = contentSize();
    if (opacity() == 0 || size.width <= 0 || size.height <= 0) return;
    const AffineTransform toFrame = context.worldToFrame.after(nodeToWorld);
    const Vec2 corners[4] = {toFrame.apply({0, 0}), toFrame.apply({size.width, 0}),
                             toFrame.apply({size.width, size.height}),
                             toFrame.apply({0, size.height})};
    context.device.drawConvexPolygon(corners, tintOf(*this));
}

}  // namespace engine
