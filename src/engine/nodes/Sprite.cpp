#include "engine/nodes/Sprite.h"

#include "engine/base/Log.h"
#include "engine/nodes/NodeTint.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

std::shared_ptr<const SpriteFrame> namedFrame(std::string_view frameName) {
    auto frame = Director::get().spriteFrameCache().spriteFrame(frameName);
    if (!frame) log("Sprite: no loaded sprite sheet has the frame " + std::string(frameName));
    return frame;
}

// Where the four corners of the picture as shown (top-left, top-right, bottom-right,
// bottom-left) are stored in the texture. A rotated frame is kept turned a quarter clockwise,
// so the picture's top edge runs down the right side of the stored rectangle.
void textureCorners(const SpriteFrame& frame, Vec2 (&corners)[4]) {
    const Rect& r = frame.rect;
    if (frame.rotated) {
        // A rotated frame's rect keeps the size of the picture as shown, so width and height trade
        // places in the texture. A rect at (10, 20) of size 30 x 50 covers 50 x 30 stored pixels,
        // and the shown top edge runs from (60, 20) down to (60, 50).
        corners[0] = {r.minX() + r.size.height, r.minY()};
        corners[1] = {r.minX() + r.size.height, r.minY() + r.size.width};
        corners[2] = {r.minX(), r.minY() + r.size.width};
        corners[3] = {r.minX(), r.minY()};
    } else {
        corners[0] = {r.minX(), r.minY()};
        corners[1] = {r.maxX(), r.minY()};
        corners[2] = {r.maxX(), r.maxY()};
        corners[3] = {r.minX(), r.maxY()};
    }
}

}  // namespace

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(std::string_view picturePath) {
    auto frame = pictureFrame(picturePath);
    if (!frame) return nullptr;
    return createWithSpriteFrame(std::move(frame));
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrameName(std::string_view frameName) {
    auto frame = namedFrame(frameName);
    if (!frame) return nullptr;
    return createWithSpriteFrame(std::move(frame));
}

std::shared_ptr<Sprite> Sprite::createWithSpriteFrame(std::shared_ptr<const SpriteFrame> frame) {
    if (!frame) {
        log("Sprite: cannot make a sprite without a frame");
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->setSpriteFrame(std::move(frame));
    return sprite;
}

std::shared_ptr<const SpriteFrame> Sprite::pictureFrame(std::string_view picturePath) {
    // The texture cache writes the log line naming the file.
    auto texture = Director::get().textureCache().texture(picturePath);
    if (!texture) return nullptr;
    auto frame = std::make_shared<SpriteFrame>();
    // Read before the move below, which leaves the local texture pointer empty.
    const Size pixels{static_cast<float>(texture->pixelWidth()),
                      static_cast<float>(texture->pixelHeight())};
    frame->texture = std::move(texture);
    frame->name = std::string(picturePath);
    // The rect equals the original size, so drawFrame finds no trimmed margin to add around a
    // whole file.
    frame->rect = {{0, 0}, pixels};
    frame->originalSize = pixels;
    return frame;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Sprite::~Sprite() = default;

void Sprite::setSpriteFrame(std::shared_ptr<const SpriteFrame> frame) {
    frame_ = std::move(frame);
    // A null frame only takes the picture away and leaves the content size as it was. With a scale
    // factor of 2, a frame of 200 x 100 pixels gives 100 x 50 points.
    if (frame_) setContentSize(frame_->originalSize / Director::get().contentScaleFactor());
}

bool Sprite::setSpriteFrame(std::string_view frameName) {
    auto frame = namedFrame(frameName);
    if (!frame) return false;
    setSpriteFrame(std::move(frame));
    return true;
}

std::string Sprite::pictureName() const {
    return frame_ ? frame_->name : std::string();
}

void Sprite::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
    if (!frame_) return;
    drawFrame(context, nodeToWorld, *frame_, contentSize(), tintOf(*this));
}

void Sprite::drawFrame(RenderContext& context, const AffineTransform& nodeToWorld,
                       const SpriteFrame& frame, Size contentSize, Color4B tint) {
    const Size full = frame.originalSize;
    // The size test also keeps the divisions below from dividing by zero.
    if (!frame.texture || full.width <= 0 || full.height <= 0 || tint.a == 0) return;
    // Node points per frame pixel: the stretch of a sprite whose content size was changed.
    const float stretchX = contentSize.width / full.width;
    const float stretchY = contentSize.height / full.height;
    const Size trimmed = frame.rect.size;
    // The offset moves the trimmed part away from the centre of the full picture. For a full width
    // of 100, a trimmed width of 60 and an offset of 5, left is 20 + 5 = 25 and the right edge 85;
    // at a content width of 50 they land at 12.5 and 42.5.
    const float left = (full.width - trimmed.width) / 2 + frame.offset.x;
    const float bottom = (full.height - trimmed.height) / 2 + frame.offset.y;
    const float minX = left * stretchX;
    const float maxX = (left + trimmed.width) * stretchX;
    const float minY = bottom * stretchY;
    const float maxY = (bottom + trimmed.height) * stretchY;
    // Same corner order as textureCorners, because the two arrays are paired by index. Node y
    // points up, so the top corners take maxY.
    const Vec2 shown[4] = {{minX, maxY}, {maxX, maxY}, {maxX, minY}, {minX, minY}};

    Vec2 stored[4];
    textureCorners(frame, stored);
    const AffineTransform toFrame = context.worldToFrame.after(nodeToWorld);
    TexturedVertex corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = {toFrame.apply(shown[i]), stored[i]};
    context.device.drawTexturedQuad(*frame.texture, corners, tint);
}

}  // namespace engine
