#pragma once

#include "engine/base/Geometry.h"

#include <vector>

namespace pl {

// The outline of a rectangle with round corners, as a convex polygon for a PolygonNode: each
// corner a quarter circle of a few straight steps.
std::vector<engine::Vec2> roundedRect(const engine::Rect& r, float radius);

}  // namespace pl
