#include "engine/input/PressListener.h"

#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

// The listener's own state: whether the finger it claimed rests on the thing now.
struct Press {
    PressActions actions;
    bool pressed = false;

    bool inside(const Touch& touch) const {
        return actions.touchBox().containsPoint(touch.location);
    }
    void show(bool now) {
        if (now == pressed) return;
        pressed = now;
        if (actions.showPressed) actions.showPressed(now);
    }
};

}  // namespace

std::shared_ptr<TouchListener> makePressListener(PressActions actions) {
    auto press = std::make_shared<Press>(Press{std::move(actions)});
    auto listener = TouchListener::create();
    listener->swallowTouches = true;
    listener->onBegan = [press](const Touch& touch) {
        if (!press->inside(touch)) return false;
        press->show(true);
        return true;
    };
    listener->onMoved = [press](const Touch& touch) { press->show(press->inside(touch)); };
    listener->onEnded = [press](const Touch& touch) {
        const bool fires = press->inside(touch);
        press->show(false);
        if (fires && press->actions.onPress) press->actions.onPress();
    };
    listener->onCancelled = [press](const Touch&) { press->show(false); };
    return listener;
}

Rect worldTouchBox(const Node& node, Size least) {
    const Rect box = node.parent()
                         ? node.parent()->nodeToWorldTransform().applyToRect(node.boundingBox())
                         : node.boundingBox();
    return box.grownTo(least);
}

}  // namespace engine
