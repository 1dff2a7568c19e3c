#pragma once

#include "engine/base/Geometry.h"

namespace engine {

// One finger (or the mouse) in design points, world coordinates.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

}  // namespace engine
