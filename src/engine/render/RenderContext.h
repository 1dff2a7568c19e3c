#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class RenderDevice;

// What a node needs to draw itself in the current frame.
struct RenderContext {
    RenderDevice& device;
    AffineTransform worldToFrame;  // design points (y up) to frame pixels (y down)
    float pixelsPerPoint = 1;      // the window's pixel density: frame pixels per design point
};

}  // namespace engine
