/*
 * Takes a node out of its tree in a single step of zero length.
 */
#include "engine/time/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<RemoveSelf> RemoveSelf::create() {
    return std::make_shared<RemoveSelf>();
}

RemoveSelf::RemoveSelf() : IntervalAction(0) {}

std::shared_ptr<Action> RemoveSelf::clone() const {
    return create();
}

void RemoveSelf::update(float) {
    // The node may have lost its parent before this step.
    if (target()->parent()) target()->removeFromParent();
}

}  // namespace engine
