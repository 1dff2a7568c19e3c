/*
 * Walks the scene tree from the root and lists the on-screen boxes that a finger can aim at. Each
 * node's box is turned into world coordinates and cut to the visible rectangle, and parents are
 * listed before their children. The list is built once in the constructor, so it has to be built
 * anew after the scene changes.
 */
#include "monkey/TouchTargets.h"

#include "engine/input/TouchListener.h"
#include "engine/nodes/MenuItem.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace monkey {

namespace {

// The overlap of two rectangles; empty (zero size) when they do not meet.
engine::Rect clipped(engine::Rect box, engine::Rect to) {
    const float left = std::max(box.minX(), to.minX());
    const float right = std::min(box.maxX(), to.maxX());
    const float bottom = std::max(box.minY(), to.minY());
    const float top = std::min(box.maxY(), to.maxY());
    // Boxes that merely share an edge count as apart, and collect drops the empty result by its
    // zero width.
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

// A bounding box is in the parent's coordinates, so the parent's transform is applied, not the
// node's own.
engine::Rect worldBox(const engine::Node& node) {
    if (!node.parent()) return node.boundingBox();
    return node.parent()->nodeToWorldTransform().applyToRect(node.boundingBox());
}

bool isCloseButton(const std::string& picture) {
    return picture.find("close") != std::string::npos ||
           picture.find("Close") != std::string::npos || picture.find("back") != std::string::npos;
}

}  // namespace

TouchTargets::TouchTargets(const engine::Node& scene, engine::Rect visible) {
    collect(scene, visible);
}

void TouchTargets::collect(const engine::Node& node, engine::Rect visible) {
    // A hidden node hides its whole subtree.
    if (!node.isVisible()) return;
    const auto* item = dynamic_cast<const engine::MenuItem*>(&node);
    const std::string picture = node.pictureName();
    const bool listens = std::any_of(node.touchListeners().begin(), node.touchListeners().end(),
                                     [](const auto& listener) { return listener->enabled; });
    if (listens || (item && item->isEnabled()) || !picture.empty()) {
        const engine::Rect box = clipped(worldBox(node), visible);
        if (box.size.width > 0) {
            targets_.push_back({box, node.typeName() + (picture.empty() ? "" : " " + picture),
                                listens || item, item && isCloseButton(picture)});
        }
    }
    for (const auto& child : node.children()) collect(*child, visible);
}

}  // namespace monkey
