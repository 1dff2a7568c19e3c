#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace pl {

// Every label of the game is drawn with this font, in both languages.
inline constexpr const char* kGameFont = "fonts/HYE3GJM_0.TTF";
// The colour of most texts on the light scenes.
inline constexpr engine::Color3B kTextColour{73, 91, 100};
// Guide overlays go above everything else of their scene but its toast.
inline constexpr int kOverlayZ = 1000;
// A toast goes above the guides too, so that a message said while a guide shows is read.
inline constexpr int kToastZ = kOverlayZ + 1;
// A result panel takes no tap this long after it shows: the taps of a frantic catch, or of the
// cook button, go on for a moment after the player sees it.
inline constexpr double kResultPanelQuietSeconds = 0.8;
// The smallest area a finger presses a button by, in points: a 390 x 844 phone shows the
// garden's 320 points in 844 CSS pixels, so 18 points are 47 of them, above the 44 a fingertip
// needs. Smaller pictures keep their size; their touch area grows to this.
inline constexpr engine::Size kMinimumTouchSize{18, 18};

}  // namespace pl
