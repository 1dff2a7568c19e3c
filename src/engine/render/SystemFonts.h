#pragma once

#include <string_view>

namespace engine {

// A font of the asset tree that stands in for a system font name. The game ships every face it
// draws with, so that text looks the same on every machine, including those without any
// installed fonts (a browser).
struct SystemFont {
    std::string_view name;
    std::string_view file;  // in the asset tree
    bool boldFace = false;  // the face is bold itself: bold text is not made bolder
};

inline constexpr SystemFont kSystemFonts[] = {
    {"Helvetica", "fonts/SansBold.ttf", true},
};

// The font that stands in for any other system font name: the game's own.
inline constexpr std::string_view kFallbackFontFile = "fonts/HYE3GJM_0.TTF";

}  // namespace engine
