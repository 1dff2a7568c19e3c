#pragma once

#include "engine/base/Color.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

namespace pl {

// How a button of the game shows that the finger rests on it: it and everything drawn on it
// darker, and back to the colours they had when the finger lifts or slides off.
class PressedLook {
public:
    // The look lives no longer than the button (the button's own listener holds it).
    explicit PressedLook(engine::Node& button) : button_(button) {}

    void show(bool pressed);

    // What a press listener calls to show `button` pressed or at rest; nothing for no button.
    static std::function<void(bool pressed)> of(engine::Node* button);

private:
    void darken(engine::Node& node);

    engine::Node& button_;
    std::vector<std::pair<std::weak_ptr<engine::Node>, engine::Color3B>> restColours_;
};

}  // namespace pl
