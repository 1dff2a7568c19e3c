#include "support/FakeRenderDevice.h"

#include "support/FakeTexture.h"

#include <cassert>

namespace support {

FakeRenderDevice::FakeRenderDevice(int frameWidth, int frameHeight)
    : width_(frameWidth), height_(frameHeight) {}

void FakeRenderDevice::setFrameSize(int width, int height) {
    width_ = width;
    height_ = height;
}

std::shared_ptr<engine::Texture> FakeRenderDevice::createTexture(const engine::Image& image) {
    // An empty image gives no texture and is not counted.
    if (image.empty()) return nullptr;
    ++texturesCreated_;
    return std::make_shared<FakeTexture>(image.width, image.height);
}

std::shared_ptr<engine::Texture> FakeRenderDevice::createRestorableTexture(
    const engine::Image& image, PixelSource source) {
    lastSource_ = std::move(source);
    return createTexture(image);
}

void FakeRenderDevice::beginFrame(engine::Color4B clear) {
    clear_ = clear;
    drawing_.clear();
    clips_.clear();
    clipDepth_ = 0;
}

void FakeRenderDevice::endFrame() {
    assert(clipDepth_ == 0 && "every pushClip needs a popClip within the frame");
    // The swap hands the older frame's vectors back as working lists; beginFrame clears them
    // before they are filled again.
    drawing_.swap(lastFrame_);
    clips_.swap(lastClips_);
    ++finishedFrames_;
}

void FakeRenderDevice::drawTexturedQuad(const engine::Texture& texture,
                                        const engine::TexturedVertex (&corners)[4],
                                        engine::Color4B tint, engine::BlendMode blend) {
    DrawCall call;
    call.kind = DrawCall::Kind::TexturedQuad;
    // Not owned: a recorded call's texture may be followed only while that texture is alive.
    call.texture = &texture;
    for (int i = 0; i < 4; ++i) call.corners[i] = corners[i];
    call.colour = tint;
    call.blend = blend;
    call.clipDepth = clipDepth_;
    drawing_.push_back(std::move(call));
}

void FakeRenderDevice::drawConvexPolygon(std::span<const engine::Vec2> framePixels,
                                         engine::Color4B fill) {
    DrawCall call;
    call.kind = DrawCall::Kind::ConvexPolygon;
    call.points.assign(framePixels.begin(), framePixels.end());
    call.colour = fill;
    call.clipDepth = clipDepth_;
    drawing_.push_back(std::move(call));
}

void FakeRenderDevice::drawLine(engine::Vec2 fromPixel, engine::Vec2 toPixel, float widthPixels,
                                engine::Color4B colour) {
    DrawCall call;
    call.kind = DrawCall::Kind::Line;
    call.points = {fromPixel, toPixel};
    call.lineWidth = widthPixels;
    call.colour = colour;
    call.clipDepth = clipDepth_;
    drawing_.push_back(std::move(call));
}

void FakeRenderDevice::pushClip(const engine::Rect& framePixelRect) {
    // The rectangle stays listed after popClip, which lowers only the depth, so a finished frame
    // shows each clip that was pushed.
    clips_.push_back(framePixelRect);
    ++clipDepth_;
}

void FakeRenderDevice::popClip() {
    assert(clipDepth_ > 0 && "popClip without pushClip");
    --clipDepth_;
}

}  // namespace support
