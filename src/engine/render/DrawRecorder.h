#pragma once

#include "engine/render/DrawCommand.h"
#include "engine/render/PixelRect.h"
#include "engine/render/RenderDevice.h"

#include <vector>

namespace engine {

// A render device that keeps what nodes draw as a list of commands instead of drawing it, so
// that a frame can be compared with the last one and drawn again where it differs. Sizes and
// textures are the target device's.
class DrawRecorder final : public RenderDevice {
public:
    explicit DrawRecorder(RenderDevice& target) : target_(target) {}

    // Starts a new list for a frame of these pixels as drawn.
    void start(const PixelRect& frame);
    // The commands drawn since start, in order; the recorder is empty afterwards.
    std::vector<DrawCommand> finish();

    int frameWidth() const override { return target_.frameWidth(); }
    int frameHeight() const override { return target_.frameHeight(); }
    float frameDensity() const override { return target_.frameDensity(); }
    std::shared_ptr<Texture> createTexture(const Image& image) override {
        return target_.createTexture(image);
    }
    std::shared_ptr<Texture> createRestorableTexture(const Image& image,
                                                     PixelSource source) override {
        return target_.createRestorableTexture(image, std::move(source));
    }
    // Whoever records begins and ends the target's frame; nodes never do.
    void beginFrame(Color4B /*clear*/) override {}
    void endFrame() override {}
    void drawTexturedQuad(const Texture& texture, const TexturedVertex (&corners)[4], Color4B tint,
                          BlendMode blend = BlendMode::Alpha) override;
    void drawConvexPolygon(std::span<const Vec2> framePixels, Color4B fill) override;
    void drawLine(Vec2 fromPixel, Vec2 toPixel, float widthPixels, Color4B colour) override;
    void pushClip(const Rect& framePixelRect) override;
    void popClip() override;
    std::optional<Image> readPixels() override { return target_.readPixels(); }

private:
    // Keeps the command with the pixels of its shape's box that lie within the clip.
    void record(DrawCommand command, const Rect& shapeBox);

    RenderDevice& target_;
    PixelRect frame_;
    std::vector<PixelRect> clips_;
    std::vector<DrawCommand> commands_;
};

}  // namespace engine
