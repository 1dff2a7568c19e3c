#pragma once

#include <functional>

namespace engine {
class Node;
}  // namespace engine

namespace pl {

// Makes `button` something the player presses: a touch that begins on it (its box, grown to
// the minimum touch size) is its alone, it shows darker while the finger rests on it, and
// onPress runs, after the button sound, when the finger lifts there; a finger that slides off
// first does nothing.
// onPress may remove the button or pop its scene.
void makePressable(engine::Node& button, std::function<void()> onPress);

}  // namespace pl
