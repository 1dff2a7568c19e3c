#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox::Letterbox(Size frame) : Letterbox(frame, frame) {}

Letterbox::Letterbox(Size frame, Size drawable) : frame_(frame), drawable_(drawable) {
    if (frame.width <= 0 || frame.height <= 0 || drawable.width <= 0 || drawable.height <= 0) {
        return;
    }
    scale_ = std::min(drawable.width / frame.width, drawable.height / frame.height);
    // Whole pixels, so that a frame drawn at the viewport's size is copied pixel for pixel.
    const float width = std::min(drawable.width, std::round(frame.width * scale_));
    const float height = std::min(drawable.height, std::round(frame.height * scale_));
    viewport_ = {std::floor((drawable.width - width) / 2),
                 std::floor((drawable.height - height) / 2), width, height};
}

// Edges count as the frame's: a finger on the very edge of a window without bars reports the
// window's full width.
bool Letterbox::showsFrame(Vec2 drawablePixel) const {
    return scale_ > 0 && viewport_.containsPoint(drawablePixel);
}

Vec2 Letterbox::toFrame(Vec2 drawablePixel) const {
    if (scale_ <= 0) return {-1, -1};
    return (drawablePixel - viewport_.origin) / scale_;
}

}  // namespace engine
