#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/PixelRect.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace engine {

class Texture;

// One corner of a textured quad: where it lands in frame pixels (origin top-left, y down) and
// which texture pixel it shows.
struct TexturedVertex {
    Vec2 framePixel;
    Vec2 texturePixel;
};

// How a drawn pixel combines with what is below it.
enum class BlendMode {
    Alpha,     // source over: the usual transparency
    Additive,  // source added, for glowing particles
};

// Where nodes draw. The window and the offscreen backend implement it with the same code, so
// screenshots show what players see. The frame is the picture the game lays out and takes
// touches in; drawing positions are pixels of the frame as drawn, origin top-left, which are
// frame pixels times the frame's density.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    // Frame size in pixels. It stays what it was when the device was made.
    virtual int frameWidth() const = 0;
    virtual int frameHeight() const = 0;
    // Pixels drawn per frame pixel: more than 1 when a window larger than the frame draws it at
    // the window's own resolution, so that it stays sharp; it changes when the window does.
    virtual float frameDensity() const { return 1; }

    // Uploads pixels; returns null (with a log line) if the device cannot hold them.
    virtual std::shared_ptr<Texture> createTexture(const Image& image) = 0;
    // Where a texture's pixels can be had again (read and decoded anew, rasterised anew): null
    // when they cannot.
    using PixelSource = std::function<std::optional<Image>()>;
    // As createTexture, for a device that may lose its textures (a browser takes a page's GL
    // context away when the phone puts the game away): it uploads them again from the source.
    virtual std::shared_ptr<Texture> createRestorableTexture(const Image& image,
                                                             PixelSource /*source*/) {
        return createTexture(image);
    }

    virtual void beginFrame(Color4B clear) = 0;
    // Shows the frame (window) or keeps it for readPixels (offscreen).
    virtual void endFrame() = 0;

    // Whether the picture stays in the device from one frame to the next, so that a frame may
    // draw again only where it differs from the last. A device that does not keep it is given
    // whole frames.
    virtual bool keepsFrames() const { return false; }
    // For a device that keeps frames: begins a frame over the last one's picture, which stays
    // wherever nothing is drawn. False, with nothing begun, when there is no such picture (none
    // drawn yet, or a resized window's frame was made anew): then beginFrame is the way.
    virtual bool beginFrameOverLast() { return false; }
    // Within a frame begun over the last one: sets the pixels of the rectangle (of the frame as
    // drawn) to the colour, as beginFrame does for the whole frame. Such a frame draws only in
    // the rectangles it clears, so a window may show just those anew.
    virtual void clearRect(const PixelRect& /*framePixels*/, Color4B /*clear*/) {}

    // Draws a quad given by four corners in order top-left, top-right, bottom-right,
    // bottom-left of the picture as shown; tint multiplies the texture's colour, its alpha is
    // the opacity.
    virtual void drawTexturedQuad(const Texture& texture, const TexturedVertex (&corners)[4],
                                  Color4B tint, BlendMode blend = BlendMode::Alpha) = 0;

    // Fills a convex polygon (points in order, either winding).
    virtual void drawConvexPolygon(std::span<const Vec2> framePixels, Color4B fill) = 0;

    // Draws a line of the given width in pixels, as a filled quad.
    virtual void drawLine(Vec2 fromPixel, Vec2 toPixel, float widthPixels, Color4B colour) = 0;

    // Clipping to an axis-aligned pixel rectangle (x, y top-left); nested clips intersect.
    virtual void pushClip(const Rect& framePixelRect) = 0;
    virtual void popClip() = 0;

    // The last finished frame, for screenshots and pixel tests; nothing if the device cannot
    // read back.
    virtual std::optional<Image> readPixels() = 0;
};

}  // namespace engine
