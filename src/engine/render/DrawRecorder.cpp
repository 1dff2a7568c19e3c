#include "engine/render/DrawRecorder.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Edges are drawn with smoothing by some devices and sampled with filtering by all: a pixel
// beyond the shape's box keeps a share of it.
constexpr int kEdgePixels = 1;

}  // namespace

void DrawRecorder::start(const PixelRect& frame) {
    frame_ = frame;
    clips_.clear();
    commands_.clear();
}

std::vector<DrawCommand> DrawRecorder::finish() {
    assert(clips_.empty() && "every pushClip needs its popClip before the frame ends");
    clips_.clear();
    return std::move(commands_);
}

void DrawRecorder::record(DrawCommand command, const Rect& shapeBox) {
    command.clip = clips_.empty() ? frame_ : clips_.back();
    command.bounds = PixelRect::covering(shapeBox).grown(kEdgePixels).intersection(command.clip);
    // Nothing of it can show: it changes no pixel whether drawn or not.
    if (command.bounds.empty()) return;
    commands_.push_back(std::move(command));
}

void DrawRecorder::drawTexturedQuad(const Texture& texture, const TexturedVertex (&corners)[4],
                                    Color4B tint, BlendMode blend) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::TexturedQuad;
    command.texture = &texture;
    command.textureSerial = texture.serial();
    const Vec2 framePixels[4] = {corners[0].framePixel, corners[1].framePixel,
                                 corners[2].framePixel, corners[3].framePixel};
    std::copy(std::begin(corners), std::end(corners), command.corners.begin());
    command.blend = blend;
    command.colour = tint;
    record(std::move(command), boundingBox(framePixels));
}

void DrawRecorder::drawConvexPolygon(std::span<const Vec2> framePixels, Color4B fill) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::ConvexPolygon;
    command.points.assign(framePixels.begin(), framePixels.end());
    command.colour = fill;
    record(std::move(command), boundingBox(framePixels));
}

void DrawRecorder::drawLine(Vec2 fromPixel, Vec2 toPixel, float widthPixels, Color4B colour) {
    DrawCommand command;
    command.kind = DrawCommand::Kind::Line;
    command.points = {fromPixel, toPixel};
    command.lineWidth = widthPixels;
    command.colour = colour;
    const Rect ends = boundingBox(command.points);
    const float half = widthPixels / 2;
    record(std::move(command), {ends.minX() - half, ends.minY() - half, ends.size.width + 2 * half,
                                ends.size.height + 2 * half});
}

void DrawRecorder::pushClip(const Rect& framePixelRect) {
    const PixelRect outer = clips_.empty() ? frame_ : clips_.back();
    clips_.push_back(PixelRect::covering(framePixelRect).intersection(outer));
}

void DrawRecorder::popClip() {
    assert(!clips_.empty() && "popClip needs a pushClip before it");
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
