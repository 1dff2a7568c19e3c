#include "game/shell/RoundedRect.h"

#include <cmath>
#include <numbers>

namespace pl {
namespace {

constexpr int kCornerSegments = 5;

}  // namespace

std::vector<engine::Vec2> roundedRect(const engine::Rect& r, float radius) {
    const engine::Vec2 centres[] = {{r.maxX() - radius, r.minY() + radius},
                                    {r.maxX() - radius, r.maxY() - radius},
                                    {r.minX() + radius, r.maxY() - radius},
                                    {r.minX() + radius, r.minY() + radius}};
    std::vector<engine::Vec2> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= kCornerSegments; ++step) {
            const float angle = static_cast<float>(std::numbers::pi) / 2 *
                                (static_cast<float>(corner) - 1 +
                                 static_cast<float>(step) / static_cast<float>(kCornerSegments));
            points.push_back(centres[corner] +
                             engine::Vec2{std::cos(angle), std::sin(angle)} * radius);
        }
    }
    return points;
}

}  // namespace pl
