#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// Where a frame of fixed proportions lands in a drawable of any size (a resized window, a
// browser page, a turned phone): as large as fits, centred, never stretched, with bars on the
// two sides that are left over. Sizes and positions in pixels, origin top-left.
class Letterbox {
public:
    // A drawable of the frame's own size: no bars, one drawable pixel per frame pixel.
    explicit Letterbox(Size frame);
    // A frame or a drawable without area shows nothing: the viewport is empty.
    Letterbox(Size frame, Size drawable);

    Size frame() const { return frame_; }
    Size drawable() const { return drawable_; }
    // The frame's picture in the drawable, in whole pixels.
    Rect viewport() const { return viewport_; }
    // Drawable pixels per frame pixel, the same both ways.
    float scale() const { return scale_; }

    // True when the drawable pixel shows the frame, false in a bar.
    bool showsFrame(Vec2 drawablePixel) const;
    // The frame pixel under a drawable pixel; outside the frame for a point in a bar.
    Vec2 toFrame(Vec2 drawablePixel) const;

    bool operator==(const Letterbox&) const = default;

private:
    Size frame_;
    Size drawable_;
    Rect viewport_;
    float scale_ = 0;
};

}  // namespace engine
