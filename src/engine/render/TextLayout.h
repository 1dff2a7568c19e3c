#pragma once

#include "engine/base/Geometry.h"

#include <string>
#include <vector>

namespace engine {

// A text laid out in points, the same at every pixel density: its lines, the size they are set
// at and the box they take.
struct TextLayout {
    struct Line {
        std::string text;  // UTF-8, without the spaces the line ended with
        float width = 0;   // points
        bool operator==(const Line&) const = default;
    };

    std::vector<Line> lines;
    // The style's size, or the smaller size the text shrank to in order to fit.
    float fontSize = 0;
    float lineSkip = 0;    // points from the top of one line to the top of the next
    float lineHeight = 0;  // points from the top of a line to its bottom
    // The laid-out text's box: the widest line by the lines' height, or the style's fixed
    // dimensions where it has them.
    Size size;
    // False when the text does not fit as the style asks even at the smallest size allowed: a
    // word had to break, or there are more lines than the style allows or its box holds.
    bool fits = true;

    float textHeight() const {
        return lines.empty() ? 0 : static_cast<float>(lines.size() - 1) * lineSkip + lineHeight;
    }
    bool operator==(const TextLayout&) const = default;
};

}  // namespace engine
