#pragma once

#include "engine/base/Geometry.h"

namespace pl {

// The part of the design area the screen shows, in design points: origin (ox, oy), size
// (w, h). Every scene lays itself out from it.
struct VisibleArea {
    float ox = 0;
    float oy = 0;
    float w = 0;
    float h = 0;

    // The visible rectangle of the running director.
    static VisibleArea current();
    // The window (design) size.
    static engine::Size windowSize();

    engine::Vec2 origin() const { return {ox, oy}; }
    engine::Size size() const { return {w, h}; }
    engine::Vec2 centre() const { return {ox + w / 2, oy + h / 2}; }
};

}  // namespace pl
