#pragma once

#include "engine/base/Geometry.h"

#include <array>

namespace pl {

struct VisibleArea;

// The invisible 4 x 7 grid over the visible area that the catch game flashes and plays tones
// by. Cells count from the lower-left corner; a touch on the right or top edge lands in column
// 4 or row 7, just outside the grid.
struct CatchGridCell {
    static constexpr int kColumns = 4;
    static constexpr int kRows = 7;

    int column = 0;
    int row = 0;

    static CatchGridCell at(const VisibleArea& area, engine::Vec2 point);

    // Tones count down the columns: row + 4 x column.
    int toneIndex() const { return row + kColumns * column; }
    // The cell's corners in scene points: lower-left, upper-left, upper-right, lower-right.
    std::array<engine::Vec2, 4> corners(const VisibleArea& area) const;
};

}  // namespace pl
