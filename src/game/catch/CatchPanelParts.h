#pragma once

#include "engine/base/Geometry.h"

#include <functional>
#include <string_view>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Pieces the two result panels of the catch game share.
namespace pl::catchpanel {

inline constexpr float kFadeInSeconds = 0.5f;
inline constexpr float kNextButtonFadeSeconds = 1.5f;

// A picture centred at position, stretched to size; with fadeSeconds > 0 it starts fully
// transparent and fades in. Null (nothing added) when the picture cannot be loaded.
engine::Sprite* addPicture(engine::Node& parent, std::string_view picture, engine::Vec2 position,
                           engine::Size size, int z, float fadeSeconds);

// "catch/catchNextButton.png" at position, fading in over 1.5 s; onShown runs when the fade-in
// has finished. Without the picture the panel waits the same 1.5 s itself, so that it can still
// be left.
engine::Sprite* addNextButton(engine::Node& panel, engine::Vec2 position,
                              std::function<void()> onShown);

// The analytics event of a finished catch with its "hitCount".
void reportCatch(std::string_view event, int hitCount);

// Sets the panel's size and puts its centre on the centre of the visible area.
void placeInMiddle(engine::Node& panel, engine::Size size);

// One listener on the panel that presses like a button: a touch that begins inside touchBox
// (scene points) shows the next button pressed (when there is one), and pops the catch scene
// when the finger lifts there.
void installClosingTouch(engine::Node& panel, std::function<engine::Rect()> touchBox,
                         engine::Node* nextButton);

}  // namespace pl::catchpanel
