#include "engine/render/MeasuredParagraph.h"

#include <SDL_ttf.h>

namespace engine {

MeasuredParagraph::MeasuredParagraph(TTF_Font* font, std::string_view utf8,
                                     const LineBreakRules& rules)
    : font_(font), utf8_(utf8), characters_(decodeUtf8(utf8)) {
    for (const CodePoint& c : characters_) text_.push_back(c.value);
    chances_ = rules.chances(text_);
}

std::string MeasuredParagraph::slice(std::size_t begin, std::size_t end) const {
    if (end <= begin) return {};
    return std::string(utf8_.substr(characters_[begin].begin,
                                    characters_[end - 1].end - characters_[begin].begin));
}

float MeasuredParagraph::width(std::size_t begin, std::size_t end) {
    const auto key = std::make_pair(begin, end);
    if (const auto known = widths_.find(key); known != widths_.end()) return known->second;
    const std::string text = slice(begin, end);
    int width = 0;
    int height = 0;
    if (text.empty() || TTF_SizeUTF8(font_, text.c_str(), &width, &height) != 0) width = 0;
    const auto measured = static_cast<float>(width);
    widths_.emplace(key, measured);
    return measured;
}

LineBreaker::Result MeasuredParagraph::breakLines(float maxWidth) {
    LineBreaker breaker(
        text_, chances_, [this](std::size_t begin, std::size_t end) { return width(begin, end); },
        maxWidth);
    return breaker.breakLines();
}

}  // namespace engine
