#pragma once

#include "engine/render/RenderDevice.h"

#include <array>
#include <vector>

namespace support {

// One thing a node asked the device to draw, in frame pixels.
struct DrawCall {
    enum class Kind { TexturedQuad, ConvexPolygon, Line };
    Kind kind = Kind::TexturedQuad;
    const engine::Texture* texture = nullptr;         // textured quads
    std::array<engine::TexturedVertex, 4> corners{};  // textured quads
    std::vector<engine::Vec2> points;                 // polygons; lines: from, to
    float lineWidth = 0;
    engine::Color4B colour;  // tint, fill or line colour
    engine::BlendMode blend = engine::BlendMode::Alpha;
    int clipDepth = 0;  // clips in force when drawn
};

// A render device that draws nothing and remembers every call, for tests of what nodes draw.
// Textures are fakes of the image's pixel size.
class FakeRenderDevice : public engine::RenderDevice {
public:
    explicit FakeRenderDevice(int frameWidth = 540, int frameHeight = 960);

    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    void setFrameSize(int width, int height);
    float frameDensity() const override { return density_; }
    // As a window larger than the frame draws it at its own resolution.
    void setFrameDensity(float density) { density_ = density; }

    std::shared_ptr<engine::Texture> createTexture(const engine::Image& image) override;
    std::shared_ptr<engine::Texture> createRestorableTexture(const engine::Image& image,
                                                             PixelSource source) override;
    void beginFrame(engine::Color4B clear) override;
    void endFrame() override;
    void drawTexturedQuad(const engine::Texture& texture,
                          const engine::TexturedVertex (&corners)[4], engine::Color4B tint,
                          engine::BlendMode blend) override;
    void drawConvexPolygon(std::span<const engine::Vec2> framePixels,
                           engine::Color4B fill) override;
    void drawLine(engine::Vec2 fromPixel, engine::Vec2 toPixel, float widthPixels,
                  engine::Color4B colour) override;
    void pushClip(const engine::Rect& framePixelRect) override;
    void popClip() override;
    std::optional<engine::Image> readPixels() override { return std::nullopt; }

    // The calls of the last finished frame, in the order they were made.
    const std::vector<DrawCall>& lastFrame() const { return lastFrame_; }
    int finishedFrames() const { return finishedFrames_; }
    int texturesCreated() const { return texturesCreated_; }
    // Where the pixels of the last restorable texture can be had again.
    const PixelSource& lastPixelSource() const { return lastSource_; }
    engine::Color4B lastClearColour() const { return clear_; }
    // Clip rectangles pushed during the last frame.
    const std::vector<engine::Rect>& lastFrameClips() const { return lastClips_; }

private:
    PixelSource lastSource_;
    int width_;
    int height_;
    float density_ = 1;
    engine::Color4B clear_;
    std::vector<DrawCall> drawing_;
    std::vector<DrawCall> lastFrame_;
    std::vector<engine::Rect> clips_;
    std::vector<engine::Rect> lastClips_;
    int clipDepth_ = 0;
    int finishedFrames_ = 0;
    int texturesCreated_ = 0;
};

}  // namespace support
