#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// How a label lays out its text.
struct TextStyle {
    // A TTF file of the asset tree ("fonts/....TTF") or a system font name ("Helvetica"),
    // which stands for a font of the asset tree (SystemFonts.h).
    std::string font;
    float size = 12;  // in points
    bool bold = false;
    // Fixed box in points; (0, 0) lets the box fit the text.
    Size dimensions;
    // Wrap lines at this width in points; 0 = no wrapping (unless dimensions give a width). With
    // fixed dimensions too, lines wrap at the narrower of the two and align in the box: text
    // kept clear of something drawn over the box's edge.
    float maxLineWidth = 0;
    // The text may shrink, a quarter point at a time down to this size, until no word has to
    // break, it takes no more than maxLines lines and it fits the fixed box's height. 0 (or
    // the size itself) = it keeps its size.
    float minSize = 0;
    // The most lines the text may take before it shrinks; 0 = any number.
    int maxLines = 0;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;

    bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
