#pragma once

#include "engine/base/Geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A rectangle of whole pixels of the frame as drawn: x, y top-left, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    // The pixels a rectangle of fractional pixels touches.
    static PixelRect covering(const Rect& r) {
        const int left = static_cast<int>(std::floor(r.minX()));
        const int top = static_cast<int>(std::floor(r.minY()));
        const int right = static_cast<int>(std::ceil(r.maxX()));
        const int bottom = static_cast<int>(std::ceil(r.maxY()));
        return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }

    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr std::int64_t area() const {
        return empty() ? 0 : static_cast<std::int64_t>(w) * static_cast<std::int64_t>(h);
    }
    constexpr int right() const { return x + w; }
    constexpr int bottom() const { return y + h; }

    // True when the two share at least one pixel.
    constexpr bool overlaps(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() &&
               o.y < bottom();
    }
    constexpr PixelRect intersection(const PixelRect& o) const {
        const int left = std::max(x, o.x);
        const int top = std::max(y, o.y);
        return {left, top, std::max(0, std::min(right(), o.right()) - left),
                std::max(0, std::min(bottom(), o.bottom()) - top)};
    }
    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr PixelRect united(const PixelRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        const int left = std::min(x, o.x);
        const int top = std::min(y, o.y);
        return {left, top, std::max(right(), o.right()) - left,
                std::max(bottom(), o.bottom()) - top};
    }
    constexpr PixelRect movedBy(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
    constexpr PixelRect grown(int pixels) const {
        return {x - pixels, y - pixels, w + 2 * pixels, h + 2 * pixels};
    }
    Rect toRect() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                static_cast<float>(h)};
    }
    constexpr bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
