#include "engine/render/LineBreaker.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// Widths come from sums of glyph advances; a line that is wider by rounding alone still fits.
constexpr float kWidthTolerance = 1e-4f;

}  // namespace

LineBreaker::LineBreaker(std::u32string_view text, const std::vector<BreakChance>& chances,
                         Measure measure, float maxWidth)
    : text_(text), measure_(std::move(measure)), maxWidth_(maxWidth) {
    for (std::size_t i = 1; i < text.size() && i < chances.size(); ++i) {
        if (chances[i] == BreakChance::Allowed) allowed_.push_back(i);
        if (chances[i] != BreakChance::Forbidden) notForbidden_.push_back(i);
    }
    allowed_.push_back(text.size());
    notForbidden_.push_back(text.size());
}

LineBreaker::Result LineBreaker::breakLines() {
    fits_ = true;
    std::vector<LineRange> lines;
    const std::size_t end = text_.size();
    if (maxWidth_ <= 0 || end == 0) {
        lines.push_back({0, withoutTrailingSpaces(0, end)});
        return {std::move(lines), true};
    }
    // Spaces that begin the paragraph are kept; those at a break go with it.
    std::size_t begin = 0;
    do {
        const std::size_t cut = nextBreak(begin);
        lines.push_back({begin, withoutTrailingSpaces(begin, cut)});
        begin = pastSpaces(cut);
    } while (begin < end);
    keepLastLineFromStandingAlone(lines);
    return {std::move(lines), fits_};
}

std::size_t LineBreaker::nextBreak(std::size_t begin) {
    const std::size_t limit = reach(begin);
    if (limit == text_.size()) return limit;
    if (const auto cut = lastWithin(allowed_, begin, limit)) return *cut;
    // The first word alone is too wide: a word kept together gives way first, then anything.
    if (const auto cut = lastWithin(notForbidden_, begin, limit)) return *cut;
    fits_ = false;
    return std::max(limit, begin + 1);
}

std::size_t LineBreaker::reach(std::size_t begin) const {
    // Doubling, then halving: no measure is much longer than the line it finds.
    const std::size_t end = text_.size();
    std::size_t fitting = begin;
    std::size_t step = 1;
    while (fitting < end) {
        const std::size_t probe = std::min(end, fitting + step);
        if (!fitsOneLine(begin, probe)) break;
        fitting = probe;
        step *= 2;
    }
    std::size_t tooFar = std::min(end, fitting + step);
    if (fitting == end) return end;
    while (tooFar - fitting > 1) {
        const std::size_t middle = fitting + (tooFar - fitting) / 2;
        if (fitsOneLine(begin, middle)) {
            fitting = middle;
        } else {
            tooFar = middle;
        }
    }
    return fitting;
}

std::optional<std::size_t> LineBreaker::lastWithin(const std::vector<std::size_t>& positions,
                                                   std::size_t begin, std::size_t limit) {
    const auto after = std::upper_bound(positions.begin(), positions.end(), limit);
    if (after == positions.begin() || *std::prev(after) <= begin) return std::nullopt;
    return *std::prev(after);
}

// A last line of one character (and the punctuation after it) takes characters from the line
// before, at the latest place the rules allow that leaves it more than one.
void LineBreaker::keepLastLineFromStandingAlone(std::vector<LineRange>& lines) const {
    if (lines.size() < 2) return;
    LineRange& last = lines.back();
    LineRange& previous = lines[lines.size() - 2];
    if (!standsAlone(last.begin, last.end)) return;
    const std::size_t end = text_.size();
    auto candidate = std::lower_bound(allowed_.begin(), allowed_.end(), last.begin);
    while (candidate != allowed_.begin()) {
        const std::size_t cut = *--candidate;
        if (cut <= previous.begin || standsAlone(previous.begin, cut)) return;
        if (standsAlone(cut, end)) continue;
        if (!fitsOneLine(cut, end)) return;
        previous.end = withoutTrailingSpaces(previous.begin, cut);
        last.begin = cut;
        return;
    }
}

bool LineBreaker::fitsOneLine(std::size_t begin, std::size_t end) const {
    const std::size_t trimmed = withoutTrailingSpaces(begin, end);
    if (trimmed == begin) return true;
    return measure_(begin, trimmed) <= maxWidth_ * (1 + kWidthTolerance);
}

bool LineBreaker::standsAlone(std::size_t begin, std::size_t end) const {
    int characters = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const char32_t c = text_[i];
        if (!LineBreakRules::isSpace(c) && !LineBreakRules::closesPhrase(c)) ++characters;
    }
    return characters == 1;
}

std::size_t LineBreaker::withoutTrailingSpaces(std::size_t begin, std::size_t end) const {
    while (end > begin && LineBreakRules::isSpace(text_[end - 1])) --end;
    return end;
}

std::size_t LineBreaker::pastSpaces(std::size_t position) const {
    while (position < text_.size() && LineBreakRules::isSpace(text_[position])) ++position;
    return position;
}

}  // namespace engine
