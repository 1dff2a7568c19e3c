#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <memory>

namespace engine {

class Node;
class TouchListener;

// What a thing pressed like a button tells its listener.
struct PressActions {
    // Where a press must begin, and end, in world points; asked at every event of the touch.
    std::function<Rect()> touchBox;
    // The press: the touch ended inside the touch box.
    std::function<void()> onPress;
    // Optional: shows the thing pressed (true) or at rest (false).
    std::function<void(bool pressed)> showPressed;
};

// A one-touch listener that presses like a button: it claims, and swallows, a touch that begins
// inside the touch box, shows the thing pressed while the finger stays inside it, and fires
// onPress when the touch ends inside it. A finger that slides off before lifting fires nothing
// (sliding back presses again); a cancelled touch fires nothing. Bind it with
// Node::addTouchListener; the actions may point back at the node that holds the listener.
std::shared_ptr<TouchListener> makePressListener(PressActions actions);

// The node's bounding box in world points, grown about its centre to at least `least`: the
// touch box of a small button.
Rect worldTouchBox(const Node& node, Size least = {});

}  // namespace engine
