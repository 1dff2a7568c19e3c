/*
 * Converts between scene points and grid cells, with cell sizes taken from the visible area at
 * each call.
 */
#include "game/catch/CatchGrid.h"

#include "game/shell/VisibleArea.h"

namespace pl {

namespace {

float columnWidth(const VisibleArea& area) {
    return area.w / CatchGridCell::kColumns;
}
float rowHeight(const VisibleArea& area) {
    return area.h / CatchGridCell::kRows;
}

}  // namespace

CatchGridCell CatchGridCell::at(const VisibleArea& area, engine::Vec2 point) {
    // The cast drops the fraction: in an area 400 wide starting at 0, x = 250 gives 250 / 100 =
    // 2.5, so column 2.
    return {static_cast<int>((point.x - area.ox) / columnWidth(area)),
            static_cast<int>((point.y - area.oy) / rowHeight(area))};
}

std::array<engine::Vec2, 4> CatchGridCell::corners(const VisibleArea& area) const {
    const float left = area.ox + column * columnWidth(area);
    const float right = area.ox + (column + 1) * columnWidth(area);
    const float bottom = area.oy + row * rowHeight(area);
    const float top = area.oy + (row + 1) * rowHeight(area);
    return {engine::Vec2{left, bottom}, {left, top}, {right, top}, {right, bottom}};
}

}  // namespace pl
