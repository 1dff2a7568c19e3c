#pragma once

#include "engine/base/Utf8.h"
#include "engine/render/LineBreakRules.h"
#include "engine/render/LineBreaker.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// One line of a text without its line breaks, with the places its lines may break, measured
// with one font at one size: each piece is measured once however often the paragraph is broken
// into lines (at each size a text tries while it shrinks to fit).
class MeasuredParagraph {
public:
    // The font must outlive the paragraph, and the text too.
    MeasuredParagraph(TTF_Font* font, std::string_view utf8, const LineBreakRules& rules);

    // The characters [begin, end) as UTF-8.
    std::string slice(std::size_t begin, std::size_t end) const;
    // The width of the characters [begin, end) in the font's pixels.
    float width(std::size_t begin, std::size_t end);
    // Its lines no wider than maxWidth pixels of the font.
    LineBreaker::Result breakLines(float maxWidth);

private:
    TTF_Font* font_;
    std::string_view utf8_;
    std::vector<CodePoint> characters_;
    std::u32string text_;
    std::vector<BreakChance> chances_;
    std::map<std::pair<std::size_t, std::size_t>, float> widths_;
};

}  // namespace engine
