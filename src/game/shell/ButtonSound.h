#pragma once

#include <functional>

namespace pl {

// `action` with the button sound, a soft pop, played in front of it: what every button of the
// game does when the player presses it. The engine's buttons make no sound of their own. An
// empty action makes only the sound.
std::function<void()> withButtonSound(std::function<void()> action);

}  // namespace pl
