#pragma once

#include "engine/render/PixelRect.h"

#include <cstdint>
#include <vector>

namespace engine {

// The part of a frame to draw again: a few rectangles that do not overlap. Rectangles that
// overlap are merged into their common box, so that no pixel is drawn twice, and past a handful
// all are, so that a frame never walks its draw list more than a few times.
class RedrawRegion {
public:
    static constexpr std::size_t kMostRectangles = 8;

    void add(const PixelRect& rect);
    const std::vector<PixelRect>& rectangles() const { return rectangles_; }
    bool empty() const { return rectangles_.empty(); }
    std::int64_t area() const;

private:
    std::vector<PixelRect> rectangles_;
};

}  // namespace engine
