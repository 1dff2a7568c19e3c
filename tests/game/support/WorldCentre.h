#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

namespace support {

// The centre of the node's box in world points: where a finger taps it.
engine::Vec2 worldCentre(const engine::Node& node);

}  // namespace support
