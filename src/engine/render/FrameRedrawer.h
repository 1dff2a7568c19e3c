#pragma once

#include "engine/base/Color.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/PixelRect.h"

#include <functional>
#include <vector>

namespace engine {

class RedrawRegion;
class RenderDevice;

// Draws frames on a device that keeps its picture by drawing again only where the frame
// differs from the last one: what nodes draw is recorded, compared with the last frame's list,
// and only the commands that reach the changed rectangles are drawn there, clipped to them, over
// the rectangles cleared. The picture is the one a whole frame would give, pixel for pixel. A
// frame that changes in most places is drawn whole, as is every frame of a device that does not
// keep its picture (drawn straight onto it, unrecorded).
class FrameRedrawer {
public:
    // Past this share of the frame, a frame is drawn whole: one pass over the list is cheaper.
    static constexpr double kMostRedrawnShare = 0.5;

    // Draws the scene's nodes on the device it is given.
    using SceneDrawing = std::function<void(RenderDevice&)>;

    explicit FrameRedrawer(RenderDevice& device) : device_(device), recorder_(device) {}

    // Begins the frame, lets the scene draw, and ends the frame.
    void drawFrame(Color4B clear, const SceneDrawing& drawScene);

    // Off, every frame is drawn whole; on by default.
    void setOnlyChanges(bool onlyChanges) { onlyChanges_ = onlyChanges; }
    // The rectangles the last frame drew: the whole frame when it was drawn whole.
    const std::vector<PixelRect>& lastRedrawn() const { return lastRedrawn_; }

private:
    PixelRect wholeFrame() const;
    bool worthRedrawingPart(const RedrawRegion& changed) const;
    void drawWhole(bool overLast, Color4B clear, const std::vector<DrawCommand>& commands);
    void drawPart(const RedrawRegion& changed, Color4B clear,
                  const std::vector<DrawCommand>& commands);

    RenderDevice& device_;
    DrawRecorder recorder_;
    // What the device's picture shows: the last frame's commands over its clear colour.
    std::vector<DrawCommand> lastDrawn_;
    Color4B lastClear_;
    bool onlyChanges_ = true;
    std::vector<PixelRect> lastRedrawn_;
};

}  // namespace engine
