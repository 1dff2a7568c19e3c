#pragma once

#include "engine/input/Touch.h"

#include <functional>
#include <memory>

namespace engine {

// A one-touch listener, bound to a node with Node::addTouchListener. The listener of the node
// drawn on top is asked first. Returning true from onBegan claims the touch: only the claimer
// gets its moves and its end, wherever it ends. A swallowing listener that claims a touch hides
// it from every listener below. Nodes off stage, or in a covered scene, get nothing.
class TouchListener {
public:
    static std::shared_ptr<TouchListener> create() { return std::make_shared<TouchListener>(); }

    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallowTouches = false;
    bool enabled = true;
    // Asked just before the listeners of the node's descendants rather than in the node's
    // drawing order: a scroll view hears a touch on its content before the buttons in it do.
    bool askedBeforeDescendants = false;
};

}  // namespace engine
