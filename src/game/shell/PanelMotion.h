#pragma once

#include <functional>
#include <string>

namespace engine {
class Label;
class Node;
}  // namespace engine

// How the game's panels and numbers come on: a small bounce as a panel appears, a number that
// counts to its value. All of it is drawing only: the panel takes its touches and the setting
// holds its value from the first frame.
namespace pl::motion {

// How long a panel takes to bounce into place.
inline constexpr float kPopInSeconds = 0.26f;

// The node grows from a little smaller, overshoots a touch and settles at its scale, about its
// anchor: give it its anchor in the middle.
void popIn(engine::Node& node, float delay = 0);

// The label counts from `from` to `to` (up or down) over `seconds` after `delay`, showing each
// value as prefix + number; it keeps its left edge where it is, so a number that grows stays
// beside what lies on its left. `shown`, when given, runs after each value is shown (to fit the
// label to its room, say).
void countUp(engine::Label& label, int from, int to, float delay, float seconds,
             const std::string& prefix = {}, std::function<void()> shown = {});

}  // namespace pl::motion
