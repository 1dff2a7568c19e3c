#pragma once

#include "engine/base/Color.h"

namespace pl {

// Every label of the game is drawn with this font, in both languages.
inline constexpr const char* kGameFont = "fonts/HYE3GJM_0.TTF";
// The colour of most texts on the light scenes.
inline constexpr engine::Color3B kTextColour{73, 91, 100};
// Guide overlays and toasts go above everything else of their scene.
inline constexpr int kOverlayZ = 1000;

}  // namespace pl
