#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// What a node's own content is drawn in: its colour, with its opacity as alpha.
inline Color4B tintOf(const Node& node) {
    const Color3B colour = node.color();
    return {colour.r, colour.g, colour.b, node.opacity()};
}

}  // namespace engine
