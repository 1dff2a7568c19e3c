/*
 * Converts the middle of a node's content box from its own coordinates to world space.
 */
#include "game/support/WorldCentre.h"

#include "engine/scene/Node.h"

namespace support {

engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace support
