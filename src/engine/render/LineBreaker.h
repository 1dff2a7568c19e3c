#pragma once

#include "engine/render/LineBreakRules.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The characters [begin, end) of a paragraph that make one line, without the spaces at its end.
struct LineRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const LineRange&) const = default;
};

// Breaks one paragraph (a text without line breaks) into lines no wider than a width: each line
// takes as much as fits up to the last place the rules allow a break; a word kept together is
// split only where it alone is wider than a line, and any other run of characters without a
// break, a long Latin word, only as a last resort. The last line is not left with a single
// character when moving the break before it gives it one more and the lines still fit.
class LineBreaker {
public:
    // The width, in the unit of maxWidth, of the paragraph's characters [begin, end).
    using Measure = std::function<float(std::size_t begin, std::size_t end)>;

    struct Result {
        std::vector<LineRange> lines;
        // False when a line had to break where the rules forbid, or is wider than the width
        // even alone: the text does not fit the width at this size.
        bool fits = true;
    };

    // chances as LineBreakRules gives them for text; maxWidth 0 or less keeps the paragraph on
    // one line.
    LineBreaker(std::u32string_view text, const std::vector<BreakChance>& chances, Measure measure,
                float maxWidth);

    Result breakLines();

private:
    // Where the line that begins at `begin` ends.
    std::size_t nextBreak(std::size_t begin);
    // The furthest position after begin up to which the characters fit on one line; begin when
    // not even the first one does.
    std::size_t reach(std::size_t begin) const;
    // The last of the positions (ascending) in (begin, limit], if any.
    static std::optional<std::size_t> lastWithin(const std::vector<std::size_t>& positions,
                                                 std::size_t begin, std::size_t limit);
    void keepLastLineFromStandingAlone(std::vector<LineRange>& lines) const;
    bool fitsOneLine(std::size_t begin, std::size_t end) const;
    bool standsAlone(std::size_t begin, std::size_t end) const;
    std::size_t withoutTrailingSpaces(std::size_t begin, std::size_t end) const;
    std::size_t pastSpaces(std::size_t position) const;

    std::u32string_view text_;
    Measure measure_;
    float maxWidth_;
    // Ascending positions where a line may break: where the rules allow it, and those where
    // they only discourage it too; each list ends with the paragraph's end.
    std::vector<std::size_t> allowed_;
    std::vector<std::size_t> notForbidden_;
    bool fits_ = true;
};

}  // namespace engine
