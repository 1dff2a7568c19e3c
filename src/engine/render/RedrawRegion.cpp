#include "engine/render/RedrawRegion.h"

namespace engine {

void RedrawRegion::add(const PixelRect& rect) {
    if (rect.empty()) return;
    PixelRect merged = rect;
    // A merged box may reach rectangles the new one did not: look again until none overlaps.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = rectangles_.begin(); it != rectangles_.end();) {
            if (it->overlaps(merged)) {
                merged = merged.united(*it);
                it = rectangles_.erase(it);
                grew = true;
            } else {
                ++it;
            }
        }
    }
    rectangles_.push_back(merged);
    if (rectangles_.size() > kMostRectangles) {
        PixelRect all;
        for (const PixelRect& r : rectangles_) all = all.united(r);
        rectangles_ = {all};
    }
}

std::int64_t RedrawRegion::area() const {
    std::int64_t total = 0;
    for (const PixelRect& r : rectangles_) total += r.area();
    return total;
}

}  // namespace engine
